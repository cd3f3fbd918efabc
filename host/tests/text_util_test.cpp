/*
 * Pins down the text helpers the host uses for scripts and command paths. split and join keep
 * every empty piece, so a path can be rebuilt from any index. words drops runs of blanks, number
 * accepts only text that is wholly a number, and number_text prints seven significant digits.
 */
#include "zelhost/text_util.h"

#include <gtest/gtest.h>

namespace {

using strings = std::vector<std::string>;

// Command paths keep the place of every word, so empty pieces must survive the split.
TEST(text_util_test, split_keeps_empty_pieces) {
  EXPECT_EQ(zelhost::split("", '*'), strings{""});
  EXPECT_EQ(zelhost::split("A*B", '*'), (strings{"A", "B"}));
  EXPECT_EQ(zelhost::split("A*", '*'), (strings{"A", ""}));
  // A leading separator and a doubled separator each give an empty piece, so four pieces result.
  EXPECT_EQ(zelhost::split("*A**B", '*'), (strings{"", "A", "", "B"}));
}

TEST(text_util_test, join_from_an_index_undoes_split) {
  strings p = zelhost::split("#3*FUNCTION*Alpha*VALUE", '*');
  EXPECT_EQ(zelhost::join(p, 0, '*'), "#3*FUNCTION*Alpha*VALUE");
  EXPECT_EQ(zelhost::join(p, 2, '*'), "Alpha*VALUE");
  // An index at or past the number of pieces gives an empty string instead of failing.
  EXPECT_EQ(zelhost::join(p, 4, '*'), "");
  EXPECT_EQ(zelhost::join(p, 9, '*'), "");
}

TEST(text_util_test, words_drop_runs_of_blanks) {
  EXPECT_EQ(zelhost::words("  1.5   STOP "), (strings{"1.5", "STOP"}));
  EXPECT_TRUE(zelhost::words("").empty());
}

TEST(text_util_test, number_takes_the_whole_text_only) {
  double v = -1;
  EXPECT_TRUE(zelhost::number("2.5", v));
  EXPECT_EQ(v, 2.5);
  EXPECT_FALSE(zelhost::number("", v));
  EXPECT_FALSE(zelhost::number("2.5s", v));
  EXPECT_FALSE(zelhost::number("x", v));
}

TEST(text_util_test, number_text_writes_seven_digits) {
  EXPECT_EQ(zelhost::number_text(2), "2");
  EXPECT_EQ(zelhost::number_text(1.0 / 3), "0.3333333");
  // Seven significant digits leave no room for the fraction, so 1234567.8 rounds to 1234568.
  EXPECT_EQ(zelhost::number_text(1234567.8), "1234568");
}

}  // namespace
