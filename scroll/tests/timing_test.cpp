#include "scroll/timing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using scroll::ease_point;
using scroll::ease_point_list;
using scroll::timing_context;

timing_context context(float length, float area, float start = 0, bool loop = false) {
  timing_context c;
  c.length = length;
  c.area = area;
  c.start_pos = start;
  c.field_rate = 50;
  c.loop = loop;
  return c;
}

// A point at `at` whose ramps are too short to slow a whole-unit step.
ease_point sharp_point(float at, float pause) {
  ease_point p;
  p.name = "a/p";
  p.scroll_position = at;
  p.out_length = p.in_length = 1e-6f;
  p.pause_time = pause;
  return p;
}

TEST(timing, without_ease_points_the_time_is_distance_over_speed) {
  ease_point_list none;
  struct row {
    float length, area, start, speed, seconds;
  };
  const row table[] = {
      {150, 375, 0, 1, 10.5f}, {150, 375, 25, 2, 5}, {150, 375, 0, 0, 0}, {150, 375, 0, -1, 0},
  };
  for (const row& r : table)
    EXPECT_FLOAT_EQ(scroll::total_time(none, context(r.length, r.area, r.start), r.speed),
                    r.seconds);
}

TEST(timing, pauses_count_in_video_fields_and_a_stop_ends_the_count) {
  ease_point_list with_pause, without_pause, stop;
  with_pause.points = {sharp_point(100, 2)};
  without_pause.points = {sharp_point(100, 0)};
  stop.points = {sharp_point(100, -1)};
  const timing_context c = context(150, 375);
  const float paused = scroll::total_time(with_pause, c, 1);
  const float plain = scroll::total_time(without_pause, c, 1);
  EXPECT_FLOAT_EQ(paused - plain, 2);  // 100 fields at 50 per second
  // Whole steps reach the stop at 100 on the hundredth field.
  EXPECT_FLOAT_EQ(scroll::total_time(stop, c, 1), 2);
}

TEST(timing, the_estimate_leaves_the_list_reset_as_the_layout_left_it) {
  ease_point_list list;
  list.points = {sharp_point(100, 0)};
  list.previous = 0;
  list.next = 1;
  scroll::total_time(list, context(150, 375, 0, true), 1);
  EXPECT_EQ(list.previous, -1);
  EXPECT_EQ(list.next, 0);
  EXPECT_EQ(list.loop_length, 150);
  scroll::total_time(list, context(150, 375), 1);
  EXPECT_EQ(list.loop_length, -1);
}

TEST(timing, a_wanted_time_without_ease_points_divides_the_distance) {
  ease_point_list none;
  float total = 0;
  // (150 + 375 - 25) / (10 x 50)
  EXPECT_FLOAT_EQ(scroll::speed_for_time(none, context(150, 375, 25), 10, total), 1);
  EXPECT_EQ(total, 10);
  // Faster than the fastest speed can go: the fastest, with its own time.
  EXPECT_EQ(scroll::speed_for_time(none, context(150, 375), 0.05f, total), 100);
  EXPECT_FLOAT_EQ(total, 0.105f);
}

TEST(timing, a_wanted_time_with_ease_points_is_met_within_a_field) {
  ease_point_list list;
  ease_point p;
  p.name = "a/p";
  p.scroll_position = 200;
  p.out_length = 40;
  p.in_length = 60;
  p.pause_time = 1;
  list.points = {p};
  const timing_context c = context(300, 375);
  for (float wanted : {20.0f, 45.5f, 120.0f}) {
    SCOPED_TRACE(wanted);
    float total = 0;
    const float speed = scroll::speed_for_time(list, c, wanted, total);
    EXPECT_GT(speed, 0);
    EXPECT_LT(speed, 100);
    EXPECT_EQ(total, scroll::total_time(list, c, speed));
    EXPECT_NEAR(total, wanted, 1.0 / 50);
  }
}

TEST(timing, content_that_has_passed_before_it_starts_ends_the_search) {
  ease_point_list list;
  list.points = {sharp_point(100, 1)};
  float total = -1;
  EXPECT_EQ(scroll::speed_for_time(list, context(150, 375, 600), 10, total), 100);
  EXPECT_EQ(total, 0);
}

}  // namespace
