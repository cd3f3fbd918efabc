/*
 * Tests parse_entries, which turns the hub's entries text into a property_table keyed by the text
 * before the first colon, and parse_entry_line, which splits one descriptor into key, location and
 * the rest. A line without a line end, a comment line, a line with fewer than two colons and a
 * line with an empty location give no entry. A later parse replaces the table.
 */
#include "hub/elmora/entries_text.h"

#include <gtest/gtest.h>

namespace elmora {
namespace {

// The help text registered with the hub's `entries` parameter.
const char help_text[] =
    "# Format:\n"
    "#   key:location:type:min:max:maxchar:description:aux field\n"
    "# E.g.:\n"
    "#   votes:$top$label*GEOM*TEXT:integer:0:100:8:Prosentage of votes\n"
    "#   name:$bottom$name*GEOM*TEXT::::Name of person\n"
    "\n";

TEST(entries_text, splits_key_location_and_keeps_the_spec_whole) {
  property_table table;
  // The line is split at its first two colons: key "a", location "$x*GEOM*TEXT", and details
  // everything after, colons included.
  parse_entries("a:$x*GEOM*TEXT:text:::20:Title\n", table);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table.begin()->first, "a");
  EXPECT_EQ(table.begin()->second.location, "$x*GEOM*TEXT");
  EXPECT_EQ(table.begin()->second.details, "text:::20:Title");
  EXPECT_EQ(table.begin()->second.entry_id, 0);
}

TEST(entries_text, skips_what_gives_no_field) {
  struct {
    const char* text;
    size_t entries;
  } cases[] = {
      {"a:$x*GEOM*TEXT:text:::20:Title", 0},  // no line end: not read
      {help_text, 0},
      {"b:c\n:loc:x\nd::float\n", 1},  // one colon, empty key (kept), empty location
      {"\n\n#x:y:z\n", 0},
  };
  for (const auto& c : cases) {
    property_table table;
    parse_entries(c.text, table);
    EXPECT_EQ(table.size(), c.entries) << c.text;
  }
  property_table table;
  parse_entries("b:c\n:loc:x\nd::float\n", table);
  // The entry kept is the one with the empty key, which sorts first.
  EXPECT_EQ(table.begin()->first, "");
  EXPECT_EQ(table.begin()->second.location, "loc");
}

TEST(entries_text, keeps_a_carriage_return_and_orders_by_key_then_text) {
  property_table table;
  // Both z entries are kept, after b, with l1 before l3. Only "\n" ends a line, so the "\r" stays
  // at the end of the first details.
  parse_entries("z:l1:s1\r\nb:l2:s2\nz:l3:s3\n", table);
  ASSERT_EQ(table.size(), 3u);
  auto it = table.begin();
  EXPECT_EQ(it->first, "b");
  ++it;
  EXPECT_EQ(it->second.location, "l1");
  EXPECT_EQ(it->second.details, "s1\r");
  ++it;
  EXPECT_EQ(it->second.location, "l3");
}

TEST(entries_text, parse_replaces_the_table) {
  property_table table;
  parse_entries("a:l:s\n", table);
  parse_entries("b:l:s\n", table);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table.begin()->first, "b");
}

TEST(entries_text, line_parse_refuses_comments_and_short_descriptors) {
  entry_line line;
  // "x::float" is refused for its empty location, just as parse_entries skips it.
  for (const char* refused : {"x", "x:", "x:loc", "#x:loc:float", "x::float", ""})
    EXPECT_FALSE(parse_entry_line(refused, line)) << refused;
  // A "#" inside the location is accepted; only a key starting with "#" makes the line a comment.
  ASSERT_TRUE(parse_entry_line("x:#12*FUNCTION*P*input:float:0:1::", line));
  EXPECT_EQ(line.key, "x");
  EXPECT_EQ(line.location, "#12*FUNCTION*P*input");
  EXPECT_EQ(line.details, "float:0:1::");
}

}  // namespace
}  // namespace elmora
