#include "control/xml_readers.h"

#include "control/xml_writer.h"
#include "host_test.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct row_record : writable_element {
  void set(const std::string& name, const std::string& value) override { values[name] = value; }
  std::map<std::string, std::string> values;
};

struct rows : element_indexer {
  writable_element* get_row(std::size_t index) override {
    while (list.size() <= index) list.push_back(std::make_unique<row_record>());
    return list[index].get();
  }
  std::vector<std::unique_ptr<row_record>> list;
};

// The rows the list reader fills from text, each a map of its values; read is its count.
std::vector<std::map<std::string, std::string>> read_rows(const std::string& text, int& read) {
  rows list;
  read = -1;
  xml_parser parser;
  parser.parse(new index_list_reader(list, &read), text);
  std::vector<std::map<std::string, std::string>> values;
  for (const auto& row : list.list) values.push_back(row->values);
  return values;
}

class xml_readers_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    h.config["MAIN*CONFIGURATION*FONT_CODE"] = "UTF_8";
  }
};

TEST_F(xml_readers_test, element_counter_counts_elements_of_the_entry_root) {
  const struct { const char* text; int count; } table[] = {
      {"", 0},
      {"<entry/>", 0},
      {"<entry><element/><element><element/></element><other><element/></other></entry>", 2},
      {"<entry><entry><element/></entry><element/></entry>", 2},
      {"<list><element/></list>", 0},
  };
  for (const auto& row : table) {
    int count = -1;
    xml_parser parser;
    parser.parse(new element_counter(&count), row.text);
    EXPECT_EQ(count, row.count) << row.text;
  }
}

TEST_F(xml_readers_test, index_list_reader_fills_rows_in_order) {
  int read = 0;
  const auto values = read_rows(
      "<entry>"
      "<element description=\"one\"><entry name=\"data\">"
      "<entry name=\"a\">1</entry><entry name=\"b\">x &amp; y</entry>"
      "<entry>no name</entry><other name=\"c\">3</other></entry></element>"
      "<element><note/></element>"  // no data: still the next row
      "<element><data><entry name=\"a\">\xC3\xA9</entry></data></element>"
      "</entry>",
      read);
  EXPECT_EQ(read, 3);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0], (std::map<std::string, std::string>{{"a", "1"}, {"b", "x & y"}}));
  EXPECT_TRUE(values[1].empty());
  EXPECT_EQ(values[2], (std::map<std::string, std::string>{{"a", "\xC3\xA9"}}));
}

// The readers below the list reader are kept and used again: nothing of one element, data or
// value may reach the next.
TEST_F(xml_readers_test, each_element_and_value_starts_afresh) {
  int read = 0;
  const auto values = read_rows(
      "<entry>\n"
      "<element><data><entry name=\"a\">1</entry>\n</data>"
      "<data><entry name=\"b\">2</entry><entry name=\"a\">x<skip>y</skip>z</entry></data>"
      "</element>\n"
      "<entry><element><entry name=\"data\"><entry name=\"c\"></entry></entry></element>"
      "</entry>"
      "<element><data><entry name=\"long name\">v</entry><entry>w</entry></data></element>"
      "</entry>",
      read);
  EXPECT_EQ(read, 3);
  ASSERT_EQ(values.size(), 3u);
  // A value whose text holds markup is refused, not cut to its text.
  EXPECT_EQ(values[0], (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
  EXPECT_EQ(values[1], (std::map<std::string, std::string>{{"c", ""}}));
  EXPECT_EQ(values[2], (std::map<std::string, std::string>{{"long name", "v"}}));
}

TEST_F(xml_readers_test, values_written_by_the_writer_read_back) {
  const std::string value = std::string("tab\t, nul\0, bell\x07, <&>\"' and :", 31);
  std::ostringstream out;
  xml_writer w(out);
  {
    xml_element_scope entry(w, "entry");
    xml_element_scope element(w, "element");
    xml_element_scope data(w, "entry");
    w.attribute("name");
    w.text("data");
    xml_element_scope field(w, "entry");
    w.attribute("name");
    w.text("v");
    out << '"';  // closes the attribute value: the text is the element's content
    w.state = 1;
    w.text(value);
  }
  int read = 0;
  const auto values = read_rows(out.str(), read);
  ASSERT_EQ(read, 1);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].at("v"), value) << out.str();
}

// Each row's value names are compared with the row before's, place by place: a name that
// reads the same only once unescaped, or that is a prefix or an extension of the one before,
// is read afresh, and so is every place past those the reader keeps.
TEST_F(xml_readers_test, value_names_are_read_afresh_where_rows_differ) {
  std::string first, second;
  std::map<std::string, std::string> first_values, second_values;
  for (int i = 0; i < 70; ++i) {
    const std::string n = "n" + std::to_string(i);
    first += "<entry name=\"" + n + "\">" + std::to_string(i) + "</entry>";
    second += "<entry name=\"" + n + "\">" + std::to_string(i + 100) + "</entry>";
    first_values[n] = std::to_string(i);
    second_values[n] = std::to_string(i + 100);
  }
  int read = 0;
  const auto values = read_rows(
      "<entry>"
      "<element><data><entry name=\"a\">1</entry><entry name=\"&#x10FF00;\">2</entry>"
      "<entry name=\"b&#x10FFF4;\">3</entry><entry name=\"title\">4</entry>"
      "<entry name=\"title\">5</entry></data></element>"
      "<element><data><entry name=\"&#x10FF61;\">6</entry><entry name=\"\">7</entry>"
      "<entry name=\"b&#x10FFF4;\">8</entry><entry name=\"tit\">9</entry>"
      "<entry name=\"titles\">10</entry></data></element>"
      "<element><data>" + first + "</data></element>"
      "<element><data>" + second + "</data></element>"
      "</entry>",
      read);
  ASSERT_EQ(read, 4);
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[0], (std::map<std::string, std::string>{
                           {"a", "1"}, {std::string(1, '\0'), "2"}, {"b\xF4", "3"}, {"title", "5"}}));
  EXPECT_EQ(values[1], (std::map<std::string, std::string>{
                           {"a", "6"}, {"", "7"}, {"b\xF4", "8"}, {"tit", "9"}, {"titles", "10"}}));
  EXPECT_EQ(values[2], first_values);
  EXPECT_EQ(values[3], second_values);
}

// A value's escaped bytes are read back wherever expat's pieces of the text end: here one
// escape lies across the end of the first 64 KiB the parser hands over.
TEST_F(xml_readers_test, escapes_read_back_across_the_parsers_pieces) {
  std::string head = "<entry><element><data>";
  while ((65536 - head.size() - 17) % 4 != 2) head += ' ';
  head += "<entry name=\"v\">x";  // 17 bytes
  std::string escaped;
  for (int i = 0; i < 20000; ++i) escaped += "\xF4\x8F\xBC\x81";
  int read = 0;
  const auto values = read_rows(head + escaped + "&amp;</entry></data></element></entry>", read);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].at("v"), "x" + std::string(20000, '\x01') + "&");
}

}  // namespace
