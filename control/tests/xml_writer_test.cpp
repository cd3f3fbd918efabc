/*
 * Checks xml_writer's escaping and element output by writing into a string stream and comparing
 * the exact text. The table covers markup characters, control bytes as numeric references, whole
 * UTF-8 sequences and bytes XML cannot hold. The writer tests show when a start tag closes with
 * ">" or "/>", and that scopes close their elements in reverse order at the end of a block.
 */
#include "control/xml_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string escaped(const std::string& text) {
  std::ostringstream out;
  write_escaped_text(out, text);
  return out.str();
}

TEST(xml_escape, characters_of_the_markup_and_controls) {
  // The zero byte gives 1113856, so byte b gives 1113856 + b: 0x1F gives 1113887 and 0xE9 (233)
  // gives 1114089.
  const struct { std::string in, out; } table[] = {
      {"<", "&lt;"},
      {">", "&gt;"},
      {"&", "&amp;"},
      {"\"", "&quot;"},
      {"'", "&apos;"},
      {":", "&#58;"},
      {"\t", "&#9;"},
      {"\n", "&#10;"},
      {"\r", "&#13;"},
      {"plain text 42", "plain text 42"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},    // UTF-8 passes as it is
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},               // three bytes
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},       // four bytes
      // Bytes XML cannot carry become the private-use character U+10FF00 + byte.
      {std::string(1, '\0'), "&#1113856;"},
      {"\x01", "&#1113857;"},
      {"\x1F", "&#1113887;"},
      {"\xE9", "&#1114089;"},                          // a Latin-1 byte on its own
      {"\xC3", "&#1114051;"},                          // a sequence cut short
      {"\xEF\xBF\xBF", "&#1114095;&#1114047;&#1114047;"},  // U+FFFF
      {"\xF4\x8F\xBC\x80", "&#1114100;&#1113999;&#1114044;&#1113984;"},  // U+10FF00
  };
  for (const auto& row : table) EXPECT_EQ(escaped(row.in), row.out) << row.in;
}

TEST(xml_writer, start_tags_attributes_and_content_close_as_the_state_requires) {
  std::ostringstream out;
  xml_writer w(out);
  w.start_element("field");
  // Text after an attribute becomes its quoted, escaped value, and the next attribute call closes
  // that value.
  w.attribute("name");
  w.text("a<b&\"c\"");
  w.attribute("type");
  w.text("list");
  // A child's start closes the open start tag with ">".
  w.start_element("count");
  w << 3;
  w.end_element("count");
  // An element ended with nothing after its start closes as "<empty/>", and so does one that holds
  // only attributes.
  w.start_element("empty");
  w.end_element("empty");
  w.start_element("attr_only");
  w.attribute("k");
  w.text("v:w");
  w.end_element("attr_only");
  w.end_element("field");
  EXPECT_EQ(out.str(),
            "<field name=\"a&lt;b&amp;&quot;c&quot;\" type=\"list\"><count>3</count><empty/>"
            "<attr_only k=\"v&#58;w\"/></field>");
}

TEST(xml_writer, scopes_nest_and_integer_elements_hold_their_number) {
  std::ostringstream out;
  xml_writer w(out);
  {
    xml_element_scope entry(w, "entry");
    write_int_element(w, "mincount", 0);
    write_int_element(w, "maxcount", -65536);
    // Made last, so it ends first: schema closes as "<schema/>" before entry closes.
    xml_element_scope inner(w, "schema");
  }
  EXPECT_EQ(out.str(),
            "<entry><mincount>0</mincount><maxcount>-65536</maxcount><schema/></entry>");
}

}  // namespace
