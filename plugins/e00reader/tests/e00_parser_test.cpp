/*
 * Tests e00::read_file by feeding it E00 text, built with the e00_files helpers, through an
 * in-memory stream. Each test then checks the arcs and states left in an e00_data record, the
 * listing of states returned and the problem lines reported. Every case starts from a fresh zeroed
 * record, which is released through the parser's own free functions, and most compare exact
 * problem texts or listings. Malformed and oversized inputs check that reading stops within its
 * tables and bounds, reports each loss and keeps what can still be read. One case reads a county
 * file from the test data folder instead.
 */
#include "plugins/e00reader/e00_parser.h"

#include "e00_test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace e00_files;

// Frees the arcs and states the parser allocated before deleting the record, so a test that stops
// at a failed ASSERT still releases them.
struct data_deleter {
  void operator()(e00_data* d) const {
    e00::free_arcs(*d);
    e00::free_states(*d);
    delete d;
  }
};
using data_ptr = std::unique_ptr<e00_data, data_deleter>;

// The value-initialized record starts with zero counts and null pointers, which the checks that
// the arc table is null after its last arc rely on.
data_ptr new_data() { return data_ptr(new e00_data()); }

// Copies the text into a writable buffer for fmemopen and reads from it. When given, bytes_read
// receives the stream position after the read, so a test can see how far the parser went.
e00::read_result read(const std::string& text, e00_data& data,
                      const e00::point_transform& transform = {},
                      std::size_t max_bytes = e00::default_max_bytes, long* bytes_read = nullptr) {
  std::string copy = text;
  std::FILE* f = fmemopen(copy.data(), copy.size(), "r");
  e00::read_result r = e00::read_file(f, data, transform, max_bytes);
  if (bytes_read) *bytes_read = std::ftell(f);
  std::fclose(f);
  return r;
}

// Ends every problem with a line break, so no problems give an empty string and one problem gives
// its text plus a newline, as the exact comparisons expect.
std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const auto& t : texts) out += t + "\n";
  return out;
}

// Arc 1 has three points and arc 2 has two, one of them with a negative fraction.
const std::string two_arcs = arc(1, 10, 2, 1, {{0, 0}, {10, 0}, {10, 10}}) +
                             arc(2, 20, 1, 2, {{10, 10}, {-2.5f, 4}});

TEST(e00_parser, reads_the_arcs_in_file_order_with_their_headers_and_points) {
  auto d = new_data();
  e00::read_result r = read(arc_section(two_arcs), *d);
  EXPECT_TRUE(r.problems.empty()) << joined(r.problems);
  EXPECT_FALSE(r.listed);  // no attribute table
  ASSERT_EQ(d->arc_count, 2);
  const e00_arc& a = *d->arcs[0];
  EXPECT_EQ(a.number, 1);
  EXPECT_EQ(a.user_id, 10);
  EXPECT_EQ(a.from_node, 1);
  EXPECT_EQ(a.to_node, 2);
  EXPECT_EQ(a.left_polygon, 2);
  EXPECT_EQ(a.right_polygon, 1);
  ASSERT_EQ(a.point_count, 3);
  // Points are stored flat as x, y pairs: three points give six floats.
  EXPECT_EQ(std::vector<float>(a.points, a.points + 6), (std::vector<float>{0, 0, 10, 0, 10, 10}));
  const e00_arc& b = *d->arcs[1];
  EXPECT_EQ(b.user_id, 20);
  EXPECT_EQ(std::vector<float>(b.points, b.points + 4), (std::vector<float>{10, 10, -2.5f, 4}));
  // The arc table holds null after its last arc.
  EXPECT_EQ(d->arcs[2], nullptr);
}

TEST(e00_parser, reads_two_points_a_line_in_a_single_precision_section) {
  auto d = new_data();
  // Odd and even point counts, and an arc after them, which must not be taken for points.
  e00::read_result r = read(arc_section(single_arc(1, 10, 2, 1, {{0, 0}, {10, 0}, {10, 10}}) +
                                            single_arc(2, 20, 1, 2, {{10, 10}, {-2.5f, -4}}) +
                                            single_arc(3, 30, 2, 3, {{-7, 1.5f}}),
                                        2) +
                                attribute_table({state(2, "Utah")}),
                            *d);
  EXPECT_TRUE(r.problems.empty()) << joined(r.problems);
  ASSERT_EQ(d->arc_count, 3);
  ASSERT_EQ(d->arcs[0]->point_count, 3);
  EXPECT_EQ(std::vector<float>(d->arcs[0]->points, d->arcs[0]->points + 6),
            (std::vector<float>{0, 0, 10, 0, 10, 10}));
  EXPECT_EQ(d->arcs[1]->user_id, 20);
  EXPECT_EQ(std::vector<float>(d->arcs[1]->points, d->arcs[1]->points + 4),
            (std::vector<float>{10, 10, -2.5f, -4}));
  EXPECT_EQ(d->arcs[2]->number, 3);
  EXPECT_EQ(std::vector<float>(d->arcs[2]->points, d->arcs[2]->points + 2),
            (std::vector<float>{-7, 1.5f}));
  // The listing gives each state's one-based index, its name and its polygon numbers in brackets.
  EXPECT_EQ(r.listing, " 1. Utah (2)\n");
}

TEST(e00_parser, leaves_out_an_arc_section_of_another_precision_and_says_so) {
  const struct {
    std::string header;
    const char* problem;
  } cases[] = {
      {"ARC  4", "the arc section has precision 4, which is neither 2 (single) nor 3 (double)"},
      {"ARC", "the arc section gives no precision"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    auto d = new_data();
    // The end record of -1 and zeros closes the skipped section, so the reader still reaches the
    // attribute table behind it.
    e00::read_result r = read(c.header + "\n" + arc(1, 10, 2, 1, {{0, 0}, {1, 1}}) +
                                  "        -1         0\n" + attribute_table({state(2, "Utah")}),
                              *d);
    EXPECT_NE(joined(r.problems).find(c.problem), std::string::npos) << joined(r.problems);
    EXPECT_EQ(d->arc_count, 0);
    EXPECT_EQ(d->arcs[0], nullptr);
    EXPECT_EQ(r.listing, " 1. Utah (2)\n");  // the tables behind the section are still read
  }
}

TEST(e00_parser, finds_the_arc_section_past_a_path_that_holds_its_name) {
  auto d = new_data();
  // The fixture's own first line is cut off and replaced by one whose path holds ARC, so the
  // section can be found only by its own header line, not by the first ARC in the text.
  e00::read_result r =
      read("EXP  0 /MAPS/ARCTIC.E00\n" + arc_section(single_arc(1, 1, 2, 1, {{1, 2}, {3, 4}}), 2)
                                             .substr(std::string("EXP  0 /maps/test.e00\n").size()),
           *d);
  EXPECT_TRUE(r.problems.empty()) << joined(r.problems);
  ASSERT_EQ(d->arc_count, 1);
  EXPECT_EQ(d->arcs[0]->point_count, 2);
}

TEST(e00_parser, converts_every_point_as_it_is_read) {
  auto d = new_data();
  // The transform gets each point by reference: arc 2's (10, 10) becomes (20, 110) and (-2.5, 4)
  // becomes (8, 97.5).
  read(arc_section(two_arcs), *d, [](float& x, float& y) {
    float lon = x;
    x = y * 2;
    y = lon + 100;
  });
  ASSERT_EQ(d->arc_count, 2);
  EXPECT_EQ(std::vector<float>(d->arcs[1]->points, d->arcs[1]->points + 4),
            (std::vector<float>{20, 110, 8, 97.5f}));
}

TEST(e00_parser, lists_the_states_in_name_order_with_their_polygons_ascending) {
  auto d = new_data();
  // Utah and Texas each appear twice and out of order. The reader merges them per name, sorts the
  // names, numbers the states from 1 and sorts each state's polygons.
  e00::read_result r = read(arc_section(two_arcs) + attribute_table({state(2, "Utah"),
                                                                     state(7, "Texas"),
                                                                     state(3, "Utah"),
                                                                     state(4, "Texas")}),
                            *d);
  EXPECT_TRUE(r.problems.empty()) << joined(r.problems);
  ASSERT_TRUE(r.listed);
  EXPECT_EQ(r.listing, " 1. Texas (4,7)\n 2. Utah (2,3)\n");
  ASSERT_EQ(d->state_count, 2);
  const e00_state& texas = *d->states[0];
  EXPECT_STREQ(texas.name, "Texas");
  EXPECT_EQ(texas.index, 1);
  ASSERT_EQ(texas.polygon_count, 2);
  EXPECT_EQ(texas.polygons[0], 4);
  EXPECT_EQ(texas.polygons[1], 7);
  EXPECT_TRUE(texas.collected.empty());
  EXPECT_STREQ(d->states[1]->name, "Utah");
  EXPECT_EQ(d->states[1]->index, 2);
  EXPECT_EQ(d->arc_count, 2);
}

TEST(e00_parser, takes_names_from_the_record_lines_as_the_table_lays_them_out) {
  const struct {
    const char* what;
    record rec;
    const char* listing;
  } cases[] = {
      {"cover id run into the name", {2, "         2New", " Mexico   35"}, " 1. New Mexico (2)\n"},
      {"a token of digits: the name starts at the line's start",
       {2, "        12 Ohio", "x  39"},
       // the whole line and the continuation, cut to 49 bytes
       " 1.  1.0000000E+01 2.0000000E+01         2        12  (2)\n"},
      {"a long name is cut to 49 bytes",
       {2, "         2Abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789  9"},
       " 1. AbcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVW (2)\n"},
      {"carriage returns end the lines", {2, "         2Ida\r", "ho\r"}, " 1. Idaho (2)\n"},
  };
  // In the digits case the first line is 53 bytes: 28 of coordinates, 10 for the polygon and 15
  // more. Cut to 49 it ends in eight blanks, 12 and a blank, so neither Ohio nor the second line
  // reaches the listing. In the long case, 26 plus 23 letters make the 49.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = new_data();
    e00::read_result r = read(arc_section("") + attribute_table({c.rec}), *d);
    EXPECT_EQ(r.listing, c.listing);
  }
}

TEST(e00_parser, records_of_one_line_make_no_states) {
  // Each record holds its name on the line of its numbers and has no second line; the table is
  // still recognized, but no state comes of it.
  const std::string table =
      "IFO  3\n"
      "TEST.BND                  XX   4   4  16         1\n"
      "TEST.PAT                  XX   3   3  54         3\n"
      "AREA              4-1  14-1  12 3 60-1  -1  -1-1                   1-\n"
      "PERIMETER         4-1  54-1  12 3 60-1  -1  -1-1                   2-\n"
      "NAME             30-1  94-1  30 20 -1  -1  -1-1                   3-\n"
      " 0.0000000E+00 0.0000000E+00         1         0\n"
      " 1.0000000E+01 2.0000000E+01         2         2Utah\n"
      " 1.0000000E+01 2.0000000E+01         3         3Iowa\n";
  auto d = new_data();
  e00::read_result r = read(arc_section("") + table, *d);
  EXPECT_TRUE(r.listed);
  EXPECT_EQ(r.listing, "");
  EXPECT_EQ(d->state_count, 0);
}

// A county map as such files are written: its attribute table has 7 items but 9 definition
// lines, as two items are defined again as parts of a third.
TEST(e00_parser, skips_as_many_item_definitions_as_the_table_header_says_follow) {
  // Read straight from the data folder with the default bound, not through the in-memory helper.
  std::FILE* f = std::fopen(E00_TEST_DATA "/three_counties.e00", "r");
  ASSERT_NE(f, nullptr);
  auto d = new_data();
  e00::read_result r = e00::read_file(f, *d, {});
  std::fclose(f);
  EXPECT_EQ(joined(r.problems), "");
  EXPECT_EQ(d->arc_count, 4);
  EXPECT_TRUE(r.listed);
  EXPECT_EQ(r.listing, " 1. Adams (2,4)\n 2. Brown (3)\n");
}

TEST(e00_parser, an_unusable_attribute_table_keeps_the_arcs_and_lists_nothing) {
  std::string good = attribute_table({state(2, "Utah")});
  std::string no_marker = good;
  // Blanks the XX marker after the table's name, which the reader needs to recognize the polygon
  // table.
  no_marker.replace(no_marker.find("TEST.PAT                  XX"), 28, "TEST.PAT                    ");
  std::string not_outside = good;
  // Changes the first record's polygon from 1 to 5, so the table no longer starts with polygon 1.
  not_outside.replace(not_outside.find("         1         0"), 20, "         5         0");
  // Either change leaves the table unlisted and without states, while the arcs read before it
  // stay.
  for (const std::string& table : {no_marker, not_outside}) {
    auto d = new_data();
    e00::read_result r = read(arc_section(two_arcs) + table, *d);
    EXPECT_FALSE(r.listed);
    EXPECT_EQ(d->arc_count, 2);
    EXPECT_EQ(d->state_count, 0);
  }
}

// The table header read by its fields: a coverage whose name holds the marker's letters.
TEST(e00_parser, finds_the_table_header_by_its_fields_whatever_the_coverage_is_named) {
  const std::string table = attribute_table({state(2, "Utah"), state(3, "Iowa")});
  const struct {
    const char* name;  // in place of TEST.PAT, 26 columns wide as the fixture lays it out
    bool listed;
  } cases[] = {
      {"FOXX.PAT                  ", true},
      {"XXXX.PAT                  ", true},
      {"ABCDEFGHIJKLMNOPQRSTUVW.PAT     ", true},  // the full 32 columns
      {"ABCDEFGHIJKLMNOPQRSTUVWXX.PATXX", false},  // 31 columns, no blank before its marker
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string t = table;
    // Each name replaces the fixture's 26 columns. Longer names push the rest of the header line
    // to the right, and the reader must still take its fields from there.
    t.replace(t.find("TEST.PAT                  "), 26, c.name);
    auto d = new_data();
    e00::read_result r = read(arc_section(two_arcs) + t, *d);
    EXPECT_EQ(r.listed, c.listed);
    EXPECT_EQ(d->state_count, c.listed ? 2 : 0);
    if (c.listed) EXPECT_EQ(r.listing, " 1. Iowa (3)\n 2. Utah (2)\n");
  }
}

TEST(e00_parser, a_second_read_replaces_the_first) {
  auto d = new_data();
  read(arc_section(two_arcs) + attribute_table({state(2, "Utah"), state(3, "Iowa")}), *d);
  ASSERT_EQ(d->state_count, 2);
  // The second read frees the first one's arcs and states; the arc table ends again right after
  // its one arc.
  read(arc_section(arc(5, 1, 2, 1, {{1, 1}})) + attribute_table({state(2, "Ohio")}), *d);
  ASSERT_EQ(d->arc_count, 1);
  EXPECT_EQ(d->arcs[0]->number, 5);
  EXPECT_EQ(d->arcs[1], nullptr);
  ASSERT_EQ(d->state_count, 1);
  EXPECT_STREQ(d->states[0]->name, "Ohio");
}

// Malformed files: the reader stops, stays within its tables and says what it mended.
TEST(e00_parser, mends_malformed_files_and_reports_them) {
  // The first six numbers of an arc header; each case appends its own point count, or none.
  const std::string header = "         1         1         1         2         2         1";
  const struct {
    const char* what;
    std::string text;
    int arcs;
    int points_of_last;  // -1: no arc
    const char* problem;
  } cases[] = {
      {"empty file", "", 0, -1, "no arc section"},
      {"no end record", "ARC  3\n" + arc(1, 1, 2, 1, {{0, 0}, {1, 1}}), 1, 2,
       "the file ends inside the arc section"},
      {"points cut short", "ARC  3\n" + header + "         5\n 1.0 2.0\n 3.0 4.0\n", 1, 2,
       "the file ends inside the points of arc 1"},
      {"single-precision points cut short",
       "ARC  2\n" + header + "         3\n 1.0 2.0 3.0 4.0\n", 1, 2,
       "the file ends inside the points of arc 1"},
      {"single-precision pair cut short",
       arc_section(header + "         3\n 1.0 2.0 3.0 4.0\n 5.0\n", 2), 1, 3,
       "unreadable point coordinates were taken as 0"},
      {"header of six numbers", "ARC  3\n" + header + "\n 1.0 2.0\n", 0, -1,
       "an unreadable arc header ends the arc section"},
      {"negative point count", arc_section(header + "        -4\n"), 1, 0,
       "arc 1 has a negative point count"},
      {"unreadable point", arc_section(header + "         2\n 1.0 2.0\n x y\n"), 1, 2,
       "unreadable point coordinates were taken as 0"},
      {"attribute table cut short",
       arc_section("") + attribute_table({state(2, "Utah"), state(3, "Iowa")}).substr(
                             0, attribute_table({state(2, "Utah"), state(3, "Iowa")}).find(
                                    " 1.0000000E+01 2.0000000E+01         3")),
       0, -1, "the attribute table ends after 2 of 3 records"},
  };
  // Points cut short: the header says 5 and two follow. In the single-precision pair case the last
  // line holds only an x, so three points are kept with y taken as 0. A negative count keeps the
  // arc with no points.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = new_data();
    e00::read_result r = read(c.text, *d);
    EXPECT_NE(joined(r.problems).find(c.problem), std::string::npos) << joined(r.problems);
    ASSERT_EQ(d->arc_count, c.arcs);
    // The arc table ends after the arcs that were kept, also when none were.
    EXPECT_EQ(d->arcs[c.arcs], nullptr);
    if (c.points_of_last >= 0) {
      EXPECT_EQ(d->arcs[c.arcs - 1]->point_count, c.points_of_last);
    }
  }
}

TEST(e00_parser, keeps_the_arcs_that_fit_the_table_and_reads_past_the_rest) {
  std::string arcs;
  // Two arcs more than the table holds, each with one point at x = i.
  for (int i = 1; i <= e00::arc_capacity + 2; ++i) arcs += arc(i, i, 2, 1, {{float(i), 0}});
  auto d = new_data();
  e00::read_result r = read(arc_section(arcs) + attribute_table({state(2, "Utah")}), *d);
  // Only max_arcs are kept, the last of them numbered max_arcs, and the reader reads past the rest
  // to reach the table.
  ASSERT_EQ(d->arc_count, e00::max_arcs);
  EXPECT_EQ(d->arcs[e00::max_arcs - 1]->number, e00::max_arcs);
  EXPECT_EQ(d->arcs[e00::max_arcs], nullptr);
  EXPECT_EQ(joined(r.problems), "more than 9999 arcs; the arcs beyond them are left out\n");
  EXPECT_EQ(r.listing, " 1. Utah (2)\n");  // the table behind them is still read
}

// Every loss a broken file causes is said, and what can still be read is kept.
TEST(e00_parser, says_each_loss_of_a_broken_file) {
  std::string eight;
  // Eight arcs of three points each, so a loss in one shows against the others.
  for (int i = 1; i <= 8; ++i)
    eight += arc(i, i, 2, 1, {{float(i), 0}, {float(i), 1}, {float(i) + 0.5f, 2}});
  // The third arc's header says four points and three follow.
  std::string short_arc = eight;
  const std::string third = arc(3, 3, 2, 1, {{3, 0}, {3, 1}, {3.5f, 2}});
  // Keeps the first 60 columns, the six leading numbers, and sets the count to 4. The three point
  // lines stay, so arc 4's header follows where a fourth point should be.
  short_arc.replace(short_arc.find(third), third.size(),
                    third.substr(0, third.find('\n')).substr(0, 60) + "         4" +
                        third.substr(third.find('\n')));
  const std::string table = attribute_table({state(2, "Utah"), state(3, "Iowa"), state(4, "Ohio")});
  const std::string claimed = [&] {
    std::string t = table;
    // Replaces the item count with 99999, far more definitions than the file holds.
    t.replace(t.find("TEST.PAT                  XX   3   3"), 36,
              "TEST.PAT                  XX   3 99999");
    return t;
  }();
  const struct {
    const char* what;
    std::string text;
    int arcs;
    const char* problem;
  } cases[] = {
      {"an arc with one point fewer than its header", arc_section(short_arc), 8,
       "arc 3 holds 3 point(s), not the 4 its header says"},
      {"the file ends inside a record", arc_section(eight) + table.substr(0, table.rfind("Ohi")),
       8, "the attribute table ends inside record 4 of 4"},
      {"the file ends inside the item definitions",
       arc_section(eight) + table.substr(0, table.find("NAME ")), 8,
       "the file ends inside the attribute table, after 2 of the 3 item definitions its header "
       "claims; its states are left out"},
      {"99,999 item definitions claimed", arc_section(eight) + claimed, 8,
       "of the 99999 item definitions its header claims; its states are left out"},
  };
  // The rfind cut stops the text right after the cover id of the Ohio record, inside the fourth
  // record when the outside record is counted. The find cut stops before the NAME definition,
  // after two of the three definitions.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = new_data();
    e00::read_result r = read(c.text, *d);
    EXPECT_NE(joined(r.problems).find(c.problem), std::string::npos) << joined(r.problems);
    EXPECT_EQ(d->arc_count, c.arcs);
  }
}

// A file whose first bytes are no text is refused there; of any other, no more than the bound
// is read in one load.
TEST(e00_parser, refuses_a_file_without_text_at_once_and_reads_no_more_than_its_bound) {
  auto d = new_data();
  long bytes = 0;
  // One MiB of NUL bytes; the reader must refuse it after reading no more than 64 KiB.
  const std::string zeros(1 << 20, '\0');
  e00::read_result r = read(zeros, *d, {}, e00::default_max_bytes, &bytes);
  EXPECT_EQ(joined(r.problems), "the file holds no E00 text; it is not read\n");
  EXPECT_LE(bytes, 1 << 16);

  // A MiB of text with no line break after the first line; with a bound of 100000 bytes, at most
  // one byte beyond the bound may be read.
  const std::string endless = "EXP  0 /maps/huge.e00\n" + std::string(1 << 20, 'a');
  r = read(endless, *d, {}, 100000, &bytes);
  EXPECT_LE(bytes, 100001);
  EXPECT_NE(joined(r.problems).find("the file is larger than 100000 bytes; what follows them is "
                                    "not read"),
            std::string::npos)
      << joined(r.problems);

  // A file within the bound is read whole and says nothing of it.
  r = read(arc_section(two_arcs), *d, {}, arc_section(two_arcs).size());
  EXPECT_TRUE(r.problems.empty()) << joined(r.problems);
  EXPECT_EQ(d->arc_count, 2);
}

}  // namespace
