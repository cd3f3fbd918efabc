/*
 * Checks the bar chart's three helpers against fixed tables, with no host: largest_value over a
 * clamped count that skips NaN, grow_factor's staggered share per bar, and limited_anim's cap at
 * the bar count.
 */
#include "plugins/barchart/bar_values.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using barchart::grow_factor;
using barchart::largest_value;
using barchart::limited_anim;
using barchart::max_bars;

TEST(bar_values, largest_of_the_shown_values) {
  float values[max_bars] = {3, 8, 5};
  for (int i = 3; i < max_bars; ++i) values[i] = 100;  // hidden bars do not count
  EXPECT_EQ(largest_value(values, 3), 8);
  EXPECT_EQ(largest_value(values, 1), 3);
  // A count of 4 takes in index 3, the first of the 100s, so hidden values count once the bar
  // count covers them.
  EXPECT_EQ(largest_value(values, 4), 100);
  // NumBars outside its range is held to it.
  EXPECT_EQ(largest_value(values, 0), 3);
  EXPECT_EQ(largest_value(values, -7), 3);
  // 1000 is held to max_bars, 25, so the 100s at indices 3 to 24 are seen; 0 and -7 above were
  // held to 1.
  EXPECT_EQ(largest_value(values, 1000), 100);
}

TEST(bar_values, the_first_value_stands_when_none_is_larger) {
  float values[max_bars] = {-4, -9, -4};
  EXPECT_EQ(largest_value(values, 3), -4);
}

TEST(bar_values, values_that_are_not_numbers_are_passed_over_the_first_one_too) {
  const float nan = std::nanf("");
  const struct {
    float values[3];
    float largest;
  } cases[] = {{{nan, 8, 5}, 8}, {{3, nan, 5}, 5}, {{nan, nan, -2}, -2}, {{4, 9, nan}, 9}};
  for (const auto& c : cases) {
    float values[max_bars] = {c.values[0], c.values[1], c.values[2]};
    EXPECT_EQ(largest_value(values, 3), c.largest) << c.values[0] << " " << c.values[1];
  }
  float none[max_bars] = {nan, nan};
  // With every counted value NaN there is nothing to pass over to, so the result is NaN.
  EXPECT_TRUE(std::isnan(largest_value(none, 2)));
}

TEST(bar_values, bars_grow_in_one_after_another) {
  const struct {
    float anim;
    int index;
    float factor;
  } table[] = {{1.5f, 0, 1}, {1.5f, 1, 0.5f}, {1.5f, 2, 0}, {0, 0, 0},   {24, 23, 1},
               {24, 24, 0},  {3, 2, 1},       {2.25f, 2, 0.25f}, {25, 30, 0}};
  // Traced: anim 1.5 at bar 1 gives 1.5 - 1 = 0.5; at bar 2 it gives -0.5, held to 0; anim 2.25 at
  // bar 2 gives 0.25.
  for (const auto& c : table)
    EXPECT_EQ(grow_factor(c.anim, c.index), c.factor) << c.anim << " bar " << c.index;
}

TEST(bar_values, the_animation_is_held_to_the_number_of_bars) {
  // 24 with 3 bars is held to 3; 1.5 and 3 lie at or under the count and pass unchanged.
  EXPECT_EQ(limited_anim(3, 24), 3);
  EXPECT_EQ(limited_anim(3, 1.5f), 1.5f);
  EXPECT_EQ(limited_anim(25, 24), 24);
  EXPECT_EQ(limited_anim(3, 3), 3);
}

}  // namespace
