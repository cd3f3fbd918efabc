/*
 * Tests progress_table, which turns a count of elapsed video fields into a scroll position and
 * time through evaluate, called on one fixture table with ease points, a progress_context and a
 * list of copies. The cases cover speed per field, interpolation between fields, pauses and stops,
 * copies' entry times and the lines written to std::clog, loop wrapping, and a bound on entries
 * when nothing moves.
 */
#include "scroll/progress_table.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {

using scroll::active_element;
using scroll::ease_point;
using scroll::ease_point_list;
using scroll::progress_context;
using scroll::progress_table;

// Fixes 50 fields per second: at speed 2 each field adds 2, so field 10 reads 20.
progress_context context(float speed, float laid_length, float length, bool loop = false) {
  progress_context c;
  c.speed = speed;
  c.laid_length = laid_length;
  c.length = length;
  c.field_rate = 50;
  c.loop = loop;
  return c;
}

// Ramps of 1e-6 keep the factor near constant around the point; a negative pause makes it a stop.
ease_point sharp_point(float at, float pause) {
  ease_point p;
  p.name = "a/p";
  p.scroll_position = at;
  p.out_length = p.in_length = 1e-6f;
  p.pause_time = pause;
  return p;
}

// What the table writes to the log stream while it runs.
class captured_log {
 public:
  // Redirects std::clog into the string stream until destruction, so the object must live across
  // the evaluate calls whose output is checked.
  captured_log() : old_(std::clog.rdbuf(text_.rdbuf())) {}
  ~captured_log() { std::clog.rdbuf(old_); }
  std::string text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::streambuf* old_;
};

struct table_fixture : testing::Test {
  progress_table table;
  std::vector<active_element> copies;
  float at(double fields, const ease_point_list& list, const progress_context& c) {
    // Entries persist in the table between calls, so later calls reuse what earlier ones built.
    return table.evaluate(fields, list, c, copies, static_cast<unsigned>(copies.size())).position;
  }
};

TEST_F(table_fixture, positions_follow_the_speed_field_by_field_and_interpolate_between) {
  ease_point_list none;
  const progress_context c = context(2, 1000, 1000);
  struct row {
    double fields;
    float position;
  };
  // Fractional fields interpolate: 2.5 fields at speed 2 lie halfway between 4 and 6, giving 5.
  const row table_rows[] = {{0, 0}, {10, 20}, {2.5, 5}, {7, 14}, {0.25, 0.5f}};
  for (const row& r : table_rows) EXPECT_FLOAT_EQ(at(r.fields, none, c), r.position);
  const auto p = table.evaluate(30, none, c, copies, 0);
  // 30 fields at 50 per second is 0.6 seconds.
  EXPECT_DOUBLE_EQ(p.time, 0.6);
  EXPECT_EQ(table.entries.size(), 32u);  // built to the asked field and two more
}

TEST_F(table_fixture, copies_learn_when_the_scroll_reaches_them) {
  ease_point_list none;
  copies.resize(3);
  copies[0].layout_offset = 0;
  copies[1].layout_offset = 100;
  copies[2].layout_offset = 101;
  captured_log log;
  at(60, none, context(2, 1000, 1000));
  EXPECT_EQ(copies[0].entry_time, 0);
  EXPECT_EQ(copies[1].entry_time, 1);  // field 50 runs from 100 to 102
  EXPECT_EQ(copies[2].entry_time, 1);
  EXPECT_NE(log.text().find("base offset for active element 1 : 1\n"), std::string::npos);
}

TEST_F(table_fixture, a_pause_holds_the_position_for_its_fields) {
  ease_point_list list;
  list.points = {sharp_point(10, 0.1f)};  // 5 fields
  const progress_context c = context(2, 1000, 1000);
  captured_log log;
  struct row {
    double fields;
    float position;
  };
  // A pause of 0.1 s is 5 fields: the position reaches 10 at field 5 and holds through field 10.
  const row rows[] = {{4, 8}, {5, 10}, {8, 10}, {10, 10}, {11, 10.02f}, {12, 12.02f}};
  for (const row& r : rows) EXPECT_FLOAT_EQ(at(r.fields, list, c), r.position) << r.fields;
  EXPECT_NE(
      log.text().find("******** progress passed ease point, pause time 0.1\npause fields 5\n"),
      std::string::npos);
}

TEST_F(table_fixture, a_stop_holds_for_ever_only_where_stops_hold) {
  ease_point_list list;
  list.points = {sharp_point(10, -1)};
  progress_context holding = context(2, 1000, 1000);
  holding.stops_hold = true;
  EXPECT_FLOAT_EQ(at(1000, list, holding), 10);
  table.reset();
  // Without stops_hold the stop is passed, so 1000 fields at speed 2 run past 1000.
  EXPECT_GT(at(1000, list, context(2, 1000, 1000)), 1000);
}

TEST_F(table_fixture, looping_measures_the_period_and_wraps_later_times_into_it) {
  ease_point_list none;
  // One cycle of 100 laid three times: the last cycle starts at 200 and ends at 300.
  const progress_context c = context(1, 300, 100, true);
  captured_log log;
  // 1000 fields is 20 s; past the loop start of 4 s, 16 s wraps by the 2 s period to 0, giving
  // 200; 1025 fields leave 0.5 s, or 25 units, giving 225.
  EXPECT_FLOAT_EQ(at(1000, none, c), 200);
  EXPECT_DOUBLE_EQ(table.loop_start, 4);
  EXPECT_DOUBLE_EQ(table.loop_size, 2);
  EXPECT_EQ(table.entries.size(), 302u);
  EXPECT_FLOAT_EQ(at(1025, none, c), 225);
  EXPECT_FLOAT_EQ(at(150, none, c), 150);  // inside the table: no wrap
  EXPECT_NE(log.text().find("****** progress loop starts at time: 4\n"), std::string::npos);
  EXPECT_NE(log.text().find("****** progress loop size in seconds: 2\n"), std::string::npos);
}

TEST_F(table_fixture, a_table_that_cannot_move_stays_bounded) {
  ease_point_list none;
  progress_context still = context(0, 100, 100);
  still.start_pos = 7;
  // At speed 0 the position stays at start_pos, and the table stops growing at max_entries.
  EXPECT_FLOAT_EQ(at(1e9, none, still), 7);
  EXPECT_LE(table.entries.size(), progress_table::max_entries);
}

}  // namespace
