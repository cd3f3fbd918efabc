/*
 * Tests the speed factor that a list of ease points gives along the scroll. Around each point a
 * ramp runs from 1 down to a minimum of 0.01 over its out_length before the point, and back up
 * over its in_length after it. The list keeps previous and next indices that the factor moves only
 * forward until reset. at looks points up by index, repeating them every loop_length when one is
 * set, and find looks them up by name.
 */
#include "scroll/ease_points.h"

#include <gtest/gtest.h>

namespace {

using scroll::ease_point;
using scroll::ease_point_list;

// Every field except the name, position and the two ramp lengths keeps its default.
ease_point point(const char* name, float at, float out_length, float in_length) {
  ease_point p;
  p.name = name;
  p.scroll_position = at;
  p.out_length = out_length;
  p.in_length = in_length;
  return p;
}

TEST(ease_points, the_ramp_is_linear_between_its_ends) {
  struct row {
    float c, d, expected;
  };
  // c is the ramp length and d the distance into it: the result is 0.01 + 0.99 * d / c with d / c
  // clamped to 0..1, so 2.5 of 10 gives 0.2575, and a zero length gives the midpoint 0.505
  // whatever d is.
  const row table[] = {
      {0, 5, 0.505f},  {0, -5, 0.505f}, {10, 0, 0.01f},   {10, -1, 0.01f},
      {10, 10, 1.0f},  {10, 20, 1.0f},  {10, 5, 0.505f},  {10, 2.5f, 0.2575f},
  };
  for (const row& r : table) {
    SCOPED_TRACE(testing::Message() << r.c << " " << r.d);
    EXPECT_FLOAT_EQ(scroll::ease_ramp(0.01f, 1, r.c, r.d), r.expected);
  }
}

TEST(ease_points, the_factor_slows_before_a_point_and_regains_speed_after_it) {
  struct row {
    float x, expected;
  };
  // out_length 10 and in_length 20 at position 100.
  const row table[] = {{80, 1}, {90, 1}, {95, 0.505f}, {100, 0.01f},
                       {110, 0.505f}, {120, 1}, {150, 1}};
  // At 95 the point is 5 into an out_length of 10, and at 110 it is 10 into an in_length of 20, so
  // both give half speed.
  for (const row& r : table) {
    SCOPED_TRACE(r.x);
    ease_point_list list;
    list.points = {point("a/p", 100, 10, 20)};
    EXPECT_FLOAT_EQ(scroll::ease_factor(list, r.x), r.expected);
  }
}

TEST(ease_points, a_zero_length_gives_half_speed_on_its_side_until_the_next_point) {
  ease_point_list list;
  list.points = {point("a/p", 100, 10, 0), point("b/q", 200, 10, 0)};
  // The expected values match the lower of the two ramps: at 191 the second point's out-ramp gives
  // 0.901, so 0.505 stays, while at 198 it gives 0.208.
  EXPECT_FLOAT_EQ(scroll::ease_factor(list, 150), 0.505f);
  EXPECT_FLOAT_EQ(scroll::ease_factor(list, 191), 0.505f);
  EXPECT_FLOAT_EQ(scroll::ease_factor(list, 195), 0.505f);
  EXPECT_FLOAT_EQ(scroll::ease_factor(list, 198), 0.01f * 0.8f + 0.2f);
  EXPECT_EQ(list.previous, 0);
  EXPECT_EQ(list.next, 1);
}

TEST(ease_points, indices_move_forward_only_until_a_reset) {
  ease_point_list list;
  list.points = {point("a/p", 100, 10, 10), point("b/q", 200, 10, 10)};
  scroll::ease_factor(list, 250);
  EXPECT_EQ(list.previous, 1);
  EXPECT_EQ(list.next, 2);
  // Back before the first point the indices stay: only the second point's in-ramp counts.
  EXPECT_FLOAT_EQ(scroll::ease_factor(list, 50), 0.01f);
  list.reset(-1);
  EXPECT_EQ(list.previous, -1);
  EXPECT_EQ(list.next, 0);
  // The point at 100 is 50 ahead, beyond its out_length of 10, so full speed.
  EXPECT_FLOAT_EQ(scroll::ease_factor(list, 50), 1);
}

TEST(ease_points, looping_repeats_the_points_every_cycle) {
  ease_point_list list;
  list.points = {point("a/p", 10, 0, 0), point("b/q", 50, 0, 0)};
  ease_point p;
  EXPECT_FALSE(list.at(2, p));
  EXPECT_FALSE(list.at(-1, p));
  list.loop_length = 100;
  struct row {
    int i;
    float at;
    const char* name;
  };
  // Index i is point i % 2 moved on by i / 2 cycles of 100: index 5 is 50 + 2 * 100 = 250.
  const row table[] = {{0, 10, "a/p"}, {1, 50, "b/q"}, {2, 110, "a/p"}, {5, 250, "b/q"}};
  for (const row& r : table) {
    ASSERT_TRUE(list.at(r.i, p));
    EXPECT_EQ(p.scroll_position, r.at);
    EXPECT_EQ(p.name, r.name);
  }
  EXPECT_FALSE(list.at(-1, p));
  EXPECT_FALSE(ease_point_list().at(0, p));
}

TEST(ease_points, find_names_the_first_match_and_never_an_empty_name) {
  ease_point_list list;
  list.points = {point("a/p", 10, 0, 0), point("", 20, 0, 0), point("a/p", 30, 0, 0)};
  EXPECT_EQ(list.find("a/p"), 0);
  EXPECT_EQ(list.find(""), -1);
  EXPECT_EQ(list.find("a/q"), -1);
}

}  // namespace
