/*
 * Tests the reading of scroll element XML into an element_model and the merging of such models.
 * Each element takes its prototype from zel/front/scene and its hub data from data fields, while
 * groups typed ease_point or scroll_data fill that element's ease points and spacing. Bad values
 * are reported and skipped, while broken, wrongly coded or oversized documents fail whole. The
 * root tag sets whether a document is a full list, an update or an insert. merge_update and
 * merge_insert then apply such a parsed model to a live one, and move and remove edit the live
 * order directly.
 */
#include "scroll/element_xml.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {

using scroll::element_model;
using scroll::parse_outcome;

// Parses text into a fresh model, keeping the reports and the log stream's warnings.
struct parsed {
  // Record order goes to order and the records to a map reached through find.
  element_model model;
  // Each problem the parser passes to its report callback, in order.
  std::vector<std::string> reports;
  // Warnings written to std::clog during the parse, which are kept apart from the reports.
  std::string log;
  // ok, refused or malformed; the tests below show that reported problems alone still give ok.
  parse_outcome outcome;

  // std::clog is pointed at a local buffer only for the call and restored before the buffer goes
  // out of scope.
  explicit parsed(const std::string& text) {
    std::ostringstream captured;
    std::streambuf* old = std::clog.rdbuf(captured.rdbuf());
    outcome = scroll::parse_element_data(
        text, model, [this](const std::string& r) { reports.push_back(r); });
    std::clog.rdbuf(old);
    log = captured.str();
  }
};

// Two elements: title sets every kind of data, and cast is a plain entry with only a prototype.
// The entity and the padded pause_time test decoding and trimming of field text.
const char* const credits =
    "<entry>\n"
    "  <element name=\"title\">\n"
    "    <zel><front><scene>credits/title</scene></front></zel>\n"
    "    <data>\n"
    "      <entry name=\"text1\">Directed by</entry>\n"
    "      <entry name=\"text2\">A &amp; B</entry>\n"
    "      <entry name=\"stop\" type=\"ease_point\">\n"
    "        <entry name=\"out_length\">50</entry>\n"
    "        <entry name=\"pause_time\"> 2 </entry>\n"
    "      </entry>\n"
    "      <entry name=\"space\" type=\"scroll_data\">\n"
    "        <entry name=\"space_before\">10</entry>\n"
    "        <entry name=\"position_adjust\">1 -2 3.5</entry>\n"
    "      </entry>\n"
    "    </data>\n"
    "  </element>\n"
    "  <entry name=\"cast\"><zel><front><scene>credits/cast</scene></front></zel></entry>\n"
    "</entry>\n";

// The ease point's name is the element name and the group name joined by a slash. Fields the group
// leaves out keep their defaults: in_length 0 and both alignments 0.5. A record fresh from parsing
// is not ready and has no instance (-1).
TEST(element_xml, a_credit_list_gives_prototypes_hub_data_ease_points_and_spaces) {
  parsed p(credits);
  ASSERT_EQ(p.outcome, parse_outcome::ok);
  EXPECT_TRUE(p.reports.empty()) << p.reports.front();
  EXPECT_EQ(p.model.parse.mode, scroll::document_entry);
  EXPECT_EQ(p.model.order, (std::vector<std::string>{"title", "cast"}));
  const scroll::scroll_element& title = *p.model.find("title");
  EXPECT_EQ(title.prototype, "credits/title");
  EXPECT_EQ(title.data, (std::map<std::string, std::string>{{"text1", "Directed by"},
                                                            {"text2", "A & B"}}));
  ASSERT_EQ(title.ease_points.size(), 1u);
  const scroll::ease_point& stop = title.ease_points[0];
  EXPECT_EQ(stop.name, "title/stop");
  EXPECT_EQ(stop.out_length, 50);
  EXPECT_EQ(stop.pause_time, 2);
  EXPECT_EQ(stop.in_length, 0);
  EXPECT_EQ(stop.element_alignment, 0.5f);
  EXPECT_EQ(stop.screen_alignment, 0.5f);
  EXPECT_EQ(title.space_before, 10);
  EXPECT_EQ(title.space_after, 0);
  EXPECT_EQ(title.position_adjust, VECTOR3(1, -2, 3.5f));
  EXPECT_EQ(p.model.find("cast")->prototype, "credits/cast");
  EXPECT_FALSE(title.ready);
  EXPECT_EQ(title.instance, -1);
}

// Group a spells its fields with dotted prefixes, b is an empty ease_point group, c uses the
// element tag for a group, and g is a group of an unknown type.
TEST(element_xml, group_fields_count_by_the_part_after_the_last_dot) {
  parsed p(
      "<entry><element name=\"e\"><zel><front><scene>p</scene></front></zel><data>"
      "<entry name=\"a\" type=\"ease_point\">"
      "<entry name=\"ease.in_length\">7</entry><entry name=\"x.y.screen_alignment\">1</entry>"
      "<entry name=\"element_alignment\">0</entry></entry>"
      "<entry name=\"b\" type=\"ease_point\"></entry>"
      "<element name=\"c\" type=\"ease_point\"><entry name=\"pause_time\">-1</entry></element>"
      "<entry name=\"g\" type=\"other\"><entry name=\"deep\">v</entry></entry>"
      "</data></element></entry>");
  ASSERT_EQ(p.outcome, parse_outcome::ok);
  const auto& e = *p.model.find("e");
  // The empty group b still gives an ease point, whose pause_time is -1 with no field set.
  ASSERT_EQ(e.ease_points.size(), 3u);
  EXPECT_EQ(e.ease_points[0].name, "e/a");
  EXPECT_EQ(e.ease_points[0].in_length, 7);
  EXPECT_EQ(e.ease_points[0].screen_alignment, 1);
  EXPECT_EQ(e.ease_points[0].element_alignment, 0);
  EXPECT_EQ(e.ease_points[1].name, "e/b");
  EXPECT_EQ(e.ease_points[1].pause_time, -1);
  EXPECT_EQ(e.ease_points[2].name, "e/c");
  // A field of a group of any other type is hub data; so is an empty group itself.
  EXPECT_EQ(e.data, (std::map<std::string, std::string>{{"b", ""}, {"deep", "v"}}));
}

// Each row holds exactly one bad field: an unknown name, text that is not a float, or the wrong
// count of floats for position_adjust.
TEST(element_xml, problems_inside_a_document_are_reported_and_skipped) {
  struct row {
    const char* data;  // inside <data> of element e
    const char* report;
  };
  const row table[] = {
      {"<entry name=\"p\" type=\"ease_point\"><entry name=\"speed\">1</entry></entry>",
       "unknown ease point value speed"},
      {"<entry name=\"p\" type=\"ease_point\"><entry name=\"in_length\">fast</entry></entry>",
       "expected float, got fast"},
      {"<entry name=\"s\" type=\"scroll_data\"><entry name=\"gap\">1</entry></entry>",
       "unknown scroll_data value gap"},
      {"<entry name=\"s\" type=\"scroll_data\"><entry name=\"position_adjust\">1 2</entry></entry>",
       "expected 3 floats, got 1 2"},
      {"<entry name=\"s\" type=\"scroll_data\"><entry name=\"space_after\">3px</entry></entry>",
       "expected float, got 3px"},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.data);
    parsed p(std::string("<entry><element name=\"e\"><zel><front><scene>p</scene></front></zel>"
                         "<data>") + r.data + "</data></element></entry>");
    // The element itself survives, and the field that failed leaves its value at the default
    // checked below.
    EXPECT_EQ(p.outcome, parse_outcome::ok);
    EXPECT_EQ(p.reports, std::vector<std::string>{r.report});
    const auto& e = *p.model.find("e");
    EXPECT_EQ(e.position_adjust, VECTOR3(0, 0, 0));
    EXPECT_EQ(e.space_after, 0);
    if (!e.ease_points.empty()) EXPECT_EQ(e.ease_points[0].in_length, 0);
  }
}

// Level 50 lies within the refusal bound of 64 tested later, so this document is parsed rather
// than refused. Only one report is given for the whole deep run. Element f after it still reads,
// which shows that the skip ends at the matching close tag.
TEST(element_xml, nesting_deeper_than_the_format_is_skipped_with_its_text) {
  // 50 levels below a data field: within the bound, the levels below the format are skipped.
  std::string deep;
  for (int i = 0; i < 50; ++i) deep += "<entry name=\"in_length\">";
  deep += "7";
  for (int i = 0; i < 50; ++i) deep += "</entry>";
  parsed p("<entry><element name=\"e\"><zel><front><scene>p</scene></front></zel><data>"
           "<entry name=\"stop\" type=\"ease_point\"><entry name=\"out_length\">5</entry>"
           "</entry><entry name=\"deep\">" + deep + "</entry><entry name=\"text\">kept</entry>"
           "</data></element><element name=\"f\"><zel><front><scene>q</scene></front></zel>"
           "</element></entry>");
  ASSERT_EQ(p.outcome, parse_outcome::ok);
  // The report carries the format's depth of 5, not the depth actually found.
  EXPECT_EQ(p.reports, std::vector<std::string>{
                           "element data nested deeper than 5 levels, the deeper elements are "
                           "skipped"});
  const auto& e = *p.model.find("e");
  ASSERT_EQ(e.ease_points.size(), 1u);
  EXPECT_EQ(e.ease_points[0].out_length, 5);
  // The first level below "deep" is a field still; the text inside the skipped ones is not.
  EXPECT_EQ(e.data, (std::map<std::string, std::string>{{"in_length", ""}, {"text", "kept"}}));
  EXPECT_EQ(p.model.find("f")->prototype, "q");
}

// One document carries a bounded number of elements and levels; beyond that it is refused
// whole, as soon as the bound is passed, so the cost of one request stays small.
TEST(element_xml, a_document_beyond_the_bounds_is_refused_whole) {
  // Concatenates n copies of text, for building documents past the size bounds.
  auto repeated = [](const std::string& text, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += text;
    return out;
  };
  // A list of n bare elements with distinct names and no prototype.
  auto elements = [&](size_t n) {
    std::string out = "<entry>";
    for (size_t i = 0; i < n; ++i) out += "<element name=\"e" + std::to_string(i) + "\"/>";
    return out + "</entry>";
  };
  // 40,000 fields under one element exceed the 32,768 XML element bound, even though the list
  // holds only one scroll element.
  const std::string data_fields = "<entry><element name=\"e\"><data>" +
                                  repeated("<entry name=\"f\">v</entry>", 40000) +
                                  "</data></element></entry>";
  // The <a> tags sit inside a single data field, so the depth bound counts all tags, not only
  // entry tags.
  const std::string nested = "<entry><element name=\"e\"><data><entry name=\"f\">" +
                             repeated("<a>", 20000) + repeated("</a>", 20000) +
                             "</entry></data></element></entry>";
  struct refused_case {
    const char* what;
    std::string text;
    std::string report;
  } cases[] = {
      {"9,000 empty elements", elements(9000), "element data holds more than 1000 elements, refused"},
      {"one element of 40,000 fields", data_fields,
       "element data holds more than 32768 XML elements, refused"},
      {"20,000 levels", nested, "element data nested deeper than 64 levels, refused"},
  };
  for (const refused_case& c : cases) {
    SCOPED_TRACE(c.what);
    parsed p(c.text);
    EXPECT_EQ(p.outcome, parse_outcome::refused);
    // The refusal is the only report; the missing-prototype reports that the bare elements would
    // give do not come before it.
    EXPECT_EQ(p.reports, std::vector<std::string>{c.report});
  }
  // A list of exactly max_document_elements elements is accepted and kept in full, so the bound is
  // inclusive.
  parsed at_bound(elements(scroll::max_document_elements));
  EXPECT_EQ(at_bound.outcome, parse_outcome::ok);
  EXPECT_EQ(at_bound.model.size(), scroll::max_document_elements);
}

TEST(element_xml, the_prototype_path_is_read_whatever_the_components_spell_it) {
  // A name attribute holding a "/" spells two components of the path in one.
  parsed p("<entry><element name=\"e\"><entry name=\"zel/front\"><scene>p</scene></entry>"
           "</element><element name=\"f\"><zel><front><scene><x/>q</scene></front></zel>"
           "</element></entry>");
  // Element e reaches scene through a single entry whose name attribute covers zel and front.
  EXPECT_EQ(p.model.find("e")->prototype, "p");
  // The empty <x/> child inside scene is passed over and only the text q becomes the prototype.
  EXPECT_EQ(p.model.find("f")->prototype, "q");
}

TEST(element_xml, names_come_from_the_name_attribute_or_the_tag) {
  parsed p(
      "<list><entry name=\"a\"><zel><front><scene>p</scene></front></zel></entry>"
      "<line name=\"b\"><zel><front><scene>p</scene></front></zel></line>"
      "<element><zel><front><scene>p</scene></front></zel></element>"
      "<entry name=\"a\"><zel><front><scene>q</scene></front></zel></entry>"
      "<entry name=\"bare\"/></list>");
  // A wrong root tag or element tag only warns on the log; it does not fail the parse or change
  // the mode.
  ASSERT_EQ(p.outcome, parse_outcome::ok);
  // Only entry and element take their name from the attribute; a duplicate keeps its place
  // and the later record.
  EXPECT_EQ(p.model.order, (std::vector<std::string>{"a", "line", "element", "bare"}));
  EXPECT_EQ(p.model.find("a")->prototype, "q");
  EXPECT_EQ(p.reports,
            (std::vector<std::string>{"Duplicate element identificator a",
                                      "Missing zel/front/scene for scroll element bare"}));
  EXPECT_EQ(p.log,
            "Warning: base XML element named 'list', expected 'entry', 'update' or 'insert'\n"
            "Warning: XML scroll element named 'line', should be 'entry' or 'element'\n");
  EXPECT_EQ(p.model.parse.mode, scroll::document_entry);
}

TEST(element_xml, update_and_insert_documents_say_what_they_are) {
  // The root tag alone picks the mode, even when the document holds no elements.
  EXPECT_EQ(parsed("<update/>").model.parse.mode, scroll::document_update);
  parsed at("<insert index=\"2\"/>");
  EXPECT_EQ(at.model.parse.mode, scroll::document_insert);
  EXPECT_EQ(at.model.parse.insert_index, 2);
  // A missing index stays -1 without a report; an index that is not an integer also gives -1, but
  // is reported.
  EXPECT_EQ(parsed("<insert/>").model.parse.insert_index, -1);
  parsed bad("<insert index=\"2x\"/>");
  EXPECT_EQ(bad.model.parse.insert_index, -1);
  EXPECT_EQ(bad.reports, std::vector<std::string>{"expected integer index, got 2x"});
}

TEST(element_xml, malformed_or_wrongly_coded_text_fails_the_parse) {
  // An unclosed element, empty text and a byte that is not valid UTF-8 with no declaration all
  // fail the whole parse.
  EXPECT_EQ(parsed("<entry><element name=\"a\"></entry>").outcome, parse_outcome::malformed);
  EXPECT_EQ(parsed("").outcome, parse_outcome::malformed);
  EXPECT_EQ(parsed("<entry>\xE9</entry>").outcome, parse_outcome::malformed);
  // A well-formed root with no elements is ok and gives an empty order.
  EXPECT_EQ(parsed("<entry></entry>").outcome, parse_outcome::ok);
  EXPECT_TRUE(parsed("<entry></entry>").model.order.empty());
}

TEST(element_xml, latin1_data_reads_by_the_declaration_put_in_front_of_it) {
  const std::string latin1 =
      "<entry><element name=\"caf\xE9\"><zel><front><scene>p</scene></front></zel>"
      "<data><entry name=\"t\">\xC5se</entry></data></element></entry>";
  // With true, the ISO-8859-1 declaration is put in front so that the parser reads the bytes as
  // Latin-1. The name and the text then come back as UTF-8 bytes.
  const std::string declared = scroll::with_declaration(latin1, true);
  EXPECT_EQ(declared, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + latin1);
  parsed p(declared);
  ASSERT_EQ(p.outcome, parse_outcome::ok);
  ASSERT_NE(p.model.find("caf\xC3\xA9"), nullptr);
  EXPECT_EQ(p.model.find("caf\xC3\xA9")->data.at("t"), "\xC3\x85se");
  // UTF-8 hosts, and data with a declaration of its own, are left alone.
  EXPECT_EQ(scroll::with_declaration(latin1, false), latin1);
  const std::string own = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><entry/>";
  EXPECT_EQ(scroll::with_declaration(own, true), own);
}

// Gives every record the prototype old/ plus its name, so the tests can tell untouched records
// from replaced ones.
element_model model_of(const std::vector<std::string>& names) {
  element_model m;
  for (const auto& n : names) {
    scroll::scroll_element e;
    e.name = n;
    e.prototype = "old/" + n;
    m.elements[n] = e;
    m.order.push_back(n);
  }
  return m;
}

std::vector<std::string> no_reports;

// The update names c, an unknown x, and a with no prototype.
TEST(element_xml, an_update_replaces_known_records_and_keeps_the_order) {
  element_model live = model_of({"a", "b", "c"});
  parsed update("<update><entry name=\"c\"><zel><front><scene>new/c</scene></front></zel>"
                "</entry><entry name=\"x\"/><entry name=\"a\"/></update>");
  std::vector<std::string> reports;
  scroll::merge_update(live, update.model, [&](const std::string& r) { reports.push_back(r); });
  // Order is kept and records are replaced whole, not field by field: a loses its old prototype
  // and becomes empty. Unknown names are reported and not added.
  EXPECT_EQ(live.order, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(live.find("c")->prototype, "new/c");
  EXPECT_EQ(live.find("a")->prototype, "");
  EXPECT_EQ(live.find("b")->prototype, "old/b");
  EXPECT_EQ(reports, std::vector<std::string>{"scroll element 'x' not found, cannot update"});
}

TEST(element_xml, an_insert_puts_new_elements_at_its_index_in_document_order) {
  struct row {
    const char* index;
    std::vector<std::string> order;
  };
  // x and y go in at the index in the order they appear. An index past the end, a missing index
  // (-1) and a negative index all append them. The existing b is reported and left as it was in
  // every row.
  const row table[] = {
      {" index=\"0\"", {"x", "y", "a", "b", "c"}},
      {" index=\"1\"", {"a", "x", "y", "b", "c"}},
      {" index=\"99\"", {"a", "b", "c", "x", "y"}},
      {"", {"a", "b", "c", "x", "y"}},
      {" index=\"-3\"", {"a", "b", "c", "x", "y"}},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.index);
    element_model live = model_of({"a", "b", "c"});
    parsed insert(std::string("<insert") + r.index +
                  "><entry name=\"x\"/><entry name=\"b\"/><entry name=\"y\"/></insert>");
    std::vector<std::string> reports;
    scroll::merge_insert(live, insert.model, [&](const std::string& e) { reports.push_back(e); });
    EXPECT_EQ(live.order, r.order);
    EXPECT_EQ(live.find("b")->prototype, "old/b");
    EXPECT_EQ(reports, std::vector<std::string>{"cannot add element 'b', already exists"});
  }
}

TEST(element_model, moving_past_the_end_puts_an_element_last_and_unknown_names_fail) {
  element_model m = model_of({"a", "b", "c"});
  // An index past the end clamps to the last place: b, c, a.
  EXPECT_TRUE(m.move("a", 99));
  EXPECT_EQ(m.order, (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_TRUE(m.move("a", 0));
  // c is already at index 2, so the order stays a, b, c and the move still succeeds.
  EXPECT_TRUE(m.move("c", 2));
  EXPECT_EQ(m.order, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(m.move("z", 0));
  // remove drops the name from both order and the record map, and fails a second time.
  EXPECT_TRUE(m.remove("b"));
  EXPECT_EQ(m.order, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(m.find("b"), nullptr);
  EXPECT_FALSE(m.remove("b"));
  EXPECT_EQ(m.index_of("c"), 1);
  EXPECT_EQ(m.index_of("b"), -1);
}

}  // namespace
