#include "scroll/timing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

// The estimate as the running scroll goes: one field at a time, in single precision.
float field_by_field(ease_point_list& list, const timing_context& c, float speed) {
  float p = c.start_pos;
  const float end = c.length + c.area;
  list.reset(-1);
  unsigned n = 0;
  while (p <= end) {
    const float q = p;
    p = q + scroll::ease_factor(list, q) * speed;
    if (p <= q) return std::numeric_limits<float>::infinity();
    ++n;
    ease_point next;
    if (list.at(list.next, next) && q < next.scroll_position && next.scroll_position <= p) {
      if (next.pause_time < 0) break;
      if (next.pause_time > 0) n += static_cast<unsigned>(next.pause_time * c.field_rate);
    }
  }
  list.reset(c.loop ? c.length : -1.0f);
  return static_cast<float>(n / c.field_rate);
}

// Credits 2,000 long with three points: a plain one, one without ramps (its factor 0.505 on
// both sides) and one with a long slow-down.
ease_point_list credits() {
  ease_point_list list;
  const float at[] = {400, 900, 1500};
  const float out[] = {60, 0, 300};
  const float in[] = {40, 0, 20};
  for (int i = 0; i < 3; ++i) {
    ease_point p;
    p.name = "e/" + std::to_string(i);
    p.scroll_position = at[i];
    p.out_length = out[i];
    p.in_length = in[i];
    p.pause_time = 1.5f;
    list.points.push_back(p);
  }
  return list;
}

TEST(timing, runs_of_equal_steps_give_what_the_steps_one_by_one_give) {
  ease_point_list list = credits();
  for (float start : {0.0f, -250.0f, 3.3f}) {
    const timing_context c = context(2000, 375, start);
    for (float speed : {100.0f, 7.3f, 1.0f, 0.37f, 0.1f, 0.041f, 0.013f}) {
      SCOPED_TRACE(testing::Message() << "start " << start << ", speed " << speed);
      const float stepped = field_by_field(list, c, speed);
      EXPECT_EQ(scroll::total_time(list, c, speed), stepped);
    }
  }
}

TEST(timing, a_long_wanted_time_is_searched_with_bounded_work) {
  // The work of a search in turns of the estimate's loop, against the 180,000 fields that one
  // estimate of 3600 seconds walks one by one.
  struct row {
    float wanted;
    bool met;  // single precision reaches it
    unsigned long long most_turns;
  };
  for (const row r : {row{3600, true, 4 * 180000}, row{100000, false, 24 * 180000}}) {
    SCOPED_TRACE(r.wanted);
    ease_point_list list = credits();
    unsigned long long turns = 0;
    timing_context c = context(2000, 375);
    c.turns = &turns;
    float total = 0;
    const float speed = scroll::speed_for_time(list, c, r.wanted, total);
    EXPECT_GT(speed, 0);
    EXPECT_EQ(total, scroll::total_time(list, context(2000, 375), speed));
    if (r.met)
      EXPECT_NEAR(total, r.wanted, 1.0 / 50);
    else
      EXPECT_LT(total, r.wanted / 2);
    EXPECT_LT(turns, r.most_turns);
  }
}

TEST(timing, the_speeds_tried_beside_a_bracket_cost_no_more_than_the_search) {
  // Six lines 20 high, each with a point left by a speed-up of 600: the whole count walks
  // ramps one field at a time. 60,000 s (3,000,000 fields) lies two fields beyond what the
  // speeds around it give, so the speeds beside the bracket are tried and none meets it.
  ease_point_list list;
  for (int i = 0; i < 6; ++i) {
    ease_point p;
    p.name = "l" + std::to_string(i) + "/p";
    p.scroll_position = 197.5f + 20 * i;
    p.out_length = 0;
    p.in_length = 600;
    p.pause_time = 0;
    list.points.push_back(p);
  }
  unsigned long long turns = 0;
  timing_context c = context(120, 375);
  c.turns = &turns;
  float total = 0;
  const float speed = scroll::speed_for_time(list, c, 60000, total);
  EXPECT_EQ(total, scroll::total_time(list, context(120, 375), speed));
  EXPECT_TRUE(scroll::misses_time(total, 60000, 50));
  // The search itself walks about 27,500,000 fields; 64 more estimates would be 200,000,000.
  EXPECT_LT(turns, 24ull * 3000000);
}

TEST(timing, pauses_of_any_length_stay_within_the_count) {
  ease_point_list list;
  list.points = {sharp_point(100, 1e30f), sharp_point(120, std::nanf(""))};
  const float t = scroll::total_time(list, context(150, 375), 1);
  // The count stops at the most it can say, far past the longest time shown.
  EXPECT_EQ(t, scroll::longest_time);
}

TEST(timing, the_refresh_rate_answer_is_a_period_below_one_and_a_rate_otherwise) {
  struct row {
    float answer;
    double rate;
  };
  const row table[] = {{50, 50}, {59.94f, 59.94f}, {1, 1}, {0.02f, 50}, {1.0f / 60, 60},
                       {0, 25}, {-50, 25}, {std::nanf(""), 25},
                       {std::numeric_limits<float>::infinity(), 25}};
  for (const row& r : table)
    EXPECT_NEAR(scroll::refresh_rate_of(r.answer, 25), r.rate, 1e-4) << r.answer;
}

TEST(timing, whole_fields_are_held_to_the_range_of_their_count) {
  EXPECT_EQ(scroll::whole_fields<unsigned>(100.7), 100u);
  EXPECT_EQ(scroll::whole_fields<unsigned>(1e30), std::numeric_limits<unsigned>::max());
  EXPECT_EQ(scroll::whole_fields<int>(1e30), std::numeric_limits<int>::max());
  EXPECT_EQ(scroll::whole_fields<int>(-5), 0);
  EXPECT_EQ(scroll::whole_fields<int>(std::nan("")), 0);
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

TEST(timing, a_total_one_field_off_is_no_miss_counted_in_fields) {
  struct row {
    float total, target;
    bool missed;
  } rows[] = {
      {425.92f, 425.9f, false},  // one field, though 0.0200195 s in single precision
      {425.9f, 425.92f, false},
      {425.9f, 425.9f, false},
      {305.72f, 305.6f, true},  // six fields
      {0.105f, 0.05f, true},
      {std::numeric_limits<float>::infinity(), 10, true},
      {std::numeric_limits<float>::quiet_NaN(), 10, true},
  };
  for (const row& r : rows)
    EXPECT_EQ(scroll::misses_time(r.total, r.target, 50), r.missed) << r.total << " " << r.target;
}

TEST(timing, content_that_has_passed_before_it_starts_ends_the_search) {
  ease_point_list list;
  list.points = {sharp_point(100, 1)};
  float total = -1;
  EXPECT_EQ(scroll::speed_for_time(list, context(150, 375, 600), 10, total), 100);
  EXPECT_EQ(total, 0);
}

}  // namespace
