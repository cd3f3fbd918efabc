/*
 * Checks the two number readers of the triplet fields against tables of texts, including blanks,
 * tabs, extra words and texts with no numbers.
 */
#include "controls/container/triplet_numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(parse_triplet, takes_three_whole_numbers_separated_by_blanks_or_tabs) {
  const struct {
    const char* value;
    bool ok;
    float x, y, z;
  } table[] = {
      {"1 2 3", true, 1, 2, 3},   {"  -1.5   2e2 0.25 and more", true, -1.5f, 200, 0.25f},
      {"1 2", false, 0, 0, 0},    {"1,2,3", false, 0, 0, 0},
      {"1 2 3x", false, 0, 0, 0}, {"", false, 0, 0, 0},
      {"   ", false, 0, 0, 0},
      // A tab separates as a blank does, as it does for the hub that holds the value first.
      {"1\t2 \t3", true, 1, 2, 3}, {"\t1\t2\t3\t", true, 1, 2, 3},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.value);
    const auto v = halvor::parse_triplet(row.value);
    ASSERT_EQ(v.has_value(), row.ok);
    if (!row.ok) continue;
    EXPECT_EQ((*v)[0], row.x);
    EXPECT_EQ((*v)[1], row.y);
    EXPECT_EQ((*v)[2], row.z);
  }
}

// "-3abc" stops reading at the first letter, and a text that begins with a word reads as 0.
TEST(leading_number, reads_what_a_stream_reads_and_zero_otherwise) {
  EXPECT_EQ(halvor::leading_number("  12.5 rest"), 12.5f);
  EXPECT_EQ(halvor::leading_number("-3abc"), -3.0f);
  EXPECT_EQ(halvor::leading_number("ERROR no key"), 0.0f);
  EXPECT_EQ(halvor::leading_number(""), 0.0f);
}

}  // namespace
