#include "scroll/ambrel.h"

#include "ambrel_fixture.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ambrel_testing {
namespace {

// Inputs that would hold the host or take an undefined turn: values that are not finite,
// far positions, content of no length, pauses beyond any count. Every case ends at once.
class limits_test : public two_elements_test {
 protected:
  // Where each copy stands along the axis in the scroll's coordinates, lowest first.
  std::vector<float> shown() {
    std::vector<float> out;
    const float group = position(scroll + "$active_elements").y;
    for (const std::string& name : children(scroll + "$active_elements"))
      out.push_back(group + position(scroll + "$active_elements$" + name).y);
    std::sort(out.begin(), out.end());
    return out;
  }
  size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(limits_test, a_speed_that_is_not_finite_is_refused_and_the_last_finite_kept) {
  roll({{"loop", "1"}, {"autostart", "1"}, {"speed", "2"}});
  float at = current();
  for (const char* speed : {"nan", "inf", "-inf"}) {
    SCOPED_TRACE(speed);
    log();
    param("speed", speed);
    fields(3);
    EXPECT_EQ(param("speed"), "2");
    EXPECT_EQ(current(), at + 6);
    at = current();
    EXPECT_EQ(count(log(), "Warning: scroll speed " + std::string(speed) +
                               " refused, keeping 2\n"), 1u);
  }
}

TEST_F(limits_test, a_start_position_or_wanted_time_that_is_not_finite_is_refused) {
  roll({{"autostart", "1"}, {"speed", "2"}});
  const std::string total = param("totalTime");
  ASSERT_EQ(total, "5.25");  // (150 + 375) / 2 fields, 50 fields a second
  struct refused {
    const char* parameter;
    const char* what;
  };
  for (const refused r : {refused{"startPos", "scroll start position"},
                          refused{"targetTime", "wanted total scroll time"}}) {
    for (const char* v : {"nan", "inf", "-inf"}) {
      SCOPED_TRACE(std::string(r.parameter) + " " + v);
      log();
      param(r.parameter, v);
      fields(2);
      EXPECT_EQ(param(r.parameter), "0");
      EXPECT_EQ(param("speed"), "2");
      EXPECT_EQ(param("totalTime"), total);
      EXPECT_EQ(count(log(), "Warning: " + std::string(r.what) + " " + v + " refused, keeping 0\n"),
                1u);
    }
  }
  // A wanted time cleared after the refusal leaves the speed as it was.
  param("targetTime", "0");
  fields(1);
  EXPECT_EQ(param("speed"), "2");
}

// A position from outside is held to the registered -100000..100000, as the start is: a far
// one stands where the range's end does (one line says so), one that is not a number is
// refused. A looping scroll run on past the end of the range goes back by whole cycles in one
// step.
TEST_F(limits_test, a_far_position_is_held_to_the_range_and_a_looping_one_wraps_in_one_step) {
  roll({{"loop", "1"}, {"autostart", "1"}, {"speed", "6"}});
  fields(158);
  ASSERT_EQ(current(), 954);  // every copy re-placed turn by turn on the way
  press("stop");
  const std::vector<float> by_turns = shown();
  param("currentPos", "100000");
  fields(1);
  const std::vector<float> at_the_end = shown();
  float largest = std::numeric_limits<float>::max();
  for (const auto& [far, end] : {std::pair<float, const char*>{1e12f, "100000"},
                                 std::pair<float, const char*>{largest, "100000"},
                                 std::pair<float, const char*>{-1e12f, "-100000"}}) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(far));
    SCOPED_TRACE(text);
    log();
    param("currentPos", text);
    EXPECT_EQ(count(log(), std::string("held to ") + end + "\n"), 1u);
    fields(1);
    if (far > 0) {
      EXPECT_EQ(current(), 100000);
      EXPECT_EQ(shown(), at_the_end);
    }
  }
  param("currentPos", "954");
  fields(1);
  EXPECT_EQ(shown(), by_turns);
  // A position that is not a number is refused: the scroll stays where it stood.
  log();
  param("currentPos", "nan");
  fields(2);
  EXPECT_EQ(current(), 954);
  EXPECT_EQ(shown(), by_turns);
  EXPECT_EQ(count(log(), "Warning: scroll position nan refused, keeping 954\n"), 1u);
  // Running on from the end of the range, the scroll goes back by whole cycles at once.
  param("currentPos", "99996");
  press("continue");
  fields(1);
  EXPECT_LT(current(), 100000);
  EXPECT_GT(current(), 0);
}

TEST_F(limits_test, looping_content_of_no_length_passes_its_ease_point) {
  const int empty = h.add_container(-1, "empty", pool_scene);
  zelhost::object_pool::get().save("empty", empty);
  make_scroll({{"loop", "1"}, {"autostart", "1"}, {"startPos", "200"}});
  deliver(element("z", "empty", data_of(ease("p", value("out_length", "10")))));
  fields(4);
  EXPECT_GT(current(), 200);
}

TEST_F(limits_test, looping_content_of_a_tiny_cycle_makes_few_copies_and_says_so_once) {
  pool_block("line", 300, 20);
  make_scroll({{"loop", "1"}, {"autostart", "1"}, {"spacing", "-19.9"}});
  deliver(element("z", "line"));  // a cycle of 0.1
  fields(3);
  EXPECT_LE(children(scroll + "$active_elements").size(), 60u);
  fields(50);
  param("width", "400");  // laid out again: the same cycle is not reported again
  fields(2);
  const std::vector<std::string> errors = gui_errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("is too short to fill the area"), std::string::npos) << errors[0];
  EXPECT_GT(current(), 0);
}

TEST_F(limits_test, a_pause_beyond_any_count_holds_the_scroll_as_long_as_the_count_can) {
  const std::string point =
      data_of(ease("stop", value("out_length", "0.000001") + value("in_length", "0.000001") +
                               value("pause_time", "1e30")));
  roll({{"autostart", "1"}, {"speed", "2.5"}}, point);
  fields(94);
  ASSERT_EQ(current(), 237.5f);
  fields(200);
  EXPECT_EQ(current(), 237.5f);
}

TEST_F(limits_test, the_refresh_rate_answer_is_read_as_a_period_below_one) {
  roll({{"autostart", "1"}, {"speed", "1.2"}});
  for (float answer : {60.0f, 1.0f / 60}) {
    SCOPED_TRACE(answer);
    zelhost::view_store::get().system.refresh_rate = answer;
    press("init");  // the host is asked again
    fields(2);
    const float from = current();
    fields(59);
    EXPECT_NEAR(current() - from, 59, 1e-3);  // 1.2 x 50 / 60 per rendered field
  }
}

// The wanted time is held to its registered 0..100000 wherever it is read: a finite time past
// it neither gives the fastest speed nor a speed of 0.
TEST_F(limits_test, a_wanted_time_past_its_range_is_held_to_it_and_never_gives_speed_zero) {
  roll({{"autostart", "1"}, {"targetTime", "100000"}});
  const std::string speed = param("speed"), total = param("totalTime");
  ASSERT_NE(fparam("speed"), 0);
  for (const char* wanted : {"1e30", "3.4e38"}) {
    SCOPED_TRACE(wanted);
    param("targetTime", wanted);
    fields(1);
    EXPECT_EQ(fparam("targetTime"), 100000);
    EXPECT_EQ(param("speed"), speed);
    EXPECT_EQ(param("totalTime"), total);
  }
}

// Beyond the times single precision can step through, the slowest speed that still moves the
// scroll to its end, reported with its time.
TEST_F(limits_test, a_wanted_time_no_moving_speed_meets_takes_the_slowest_that_finishes) {
  // From 500 to 525 (150 + 375) in 100000 s: 5e-6 a field, which 500 + 5e-6 loses.
  roll({{"autostart", "1"}, {"startPos", "500"}, {"targetTime", "100000"}});
  EXPECT_EQ(fparam("speed"), std::nextafter(525.0f, 1e9f) - 525.0f);
  EXPECT_EQ(param("totalTime"), "8192");  // 25 / (2^-14 x 50)
  const std::vector<std::string> errors = gui_errors();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("wanted total time 100000 s cannot be met, nearest reachable "
                               "time 8192 s"),
            std::string::npos)
      << errors.back();
  const float from = current();
  fields(2);
  EXPECT_GT(current(), from);
}

// The speed is held to its registered 0..100: a looping scroll never runs backwards off the
// area, nor faster than the fastest speed.
TEST_F(limits_test, a_speed_past_its_range_is_held_to_it) {
  roll({{"loop", "1"}, {"autostart", "1"}, {"speed", "2"}});
  const float at = current();
  for (const auto& [set, held] : {std::pair<const char*, const char*>{"-3", "0"},
                                  std::pair<const char*, const char*>{"500", "100"}}) {
    SCOPED_TRACE(set);
    param("speed", set);
    const float from = current();
    fields(1);
    EXPECT_EQ(param("speed"), held);
    EXPECT_GE(current(), from);
    EXPECT_LE(current(), from + 100);
  }
  EXPECT_GE(current(), at);
}

// A looping position below the start (inside the registered range) shows the cycle as the
// same place after whole rounds does: the area is filled, from either side of the start.
TEST_F(limits_test, a_looping_position_below_the_start_wraps_into_the_cycle) {
  roll({{"loop", "1"}, {"speed", "0"}});
  // The cycle is 150 long: -5000 is the same place as 100 (and as 100 + the laid length).
  param("currentPos", "-5000");
  fields(1);
  const float laid = 900;  // 6 copies of the 150 cycle fill 2.1 areas (787.5)
  EXPECT_EQ(current(), 100 + laid);
  std::vector<float> below = shown();
  param("currentPos", "1000");
  fields(1);
  EXPECT_EQ(shown(), below);
  // Every copy within one laid length behind the position, so the area (half of 375 either
  // side of the group's centre line) is covered.
  const float area = 375;
  float lowest = 1e9f, highest = -1e9f;
  for (float y : below) {
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
  }
  EXPECT_LE(lowest, -area / 2);
  EXPECT_GE(highest, area / 2);
  // From a start position below zero the running scroll starts inside the cycle too.
  param("startPos", "-5000");
  param("speed", "3");
  press("start");
  fields(1);
  EXPECT_GT(current(), laid);
  EXPECT_LT(current(), laid + 150 + 3);
}

// Whatever feeds the layout is held to finite sizes: a spacing past its registered -1000..1000
// (or an element's space given as 1e30) gives a finite length and time.
TEST_F(limits_test, layout_inputs_past_their_range_keep_the_total_time_finite) {
  roll({{"speed", "2"}, {"spacing", "1e30"}},
       data_of(scroll_data(value("space_before", "1e30"))));
  // (150 + 2 x 1000 spacing + 100000 space + 375) / (2 x 50)
  EXPECT_EQ(param("totalTime"), "1025.25");
}

// The total time is a time the parameter holds, whatever the speed and the start: a speed
// within range too slow for the scroll to finish within the longest time (or to move at all in
// single precision) shows the longest, and a start past the end of the content shows none,
// with ease points or without, and for a wanted time too.
TEST_F(limits_test, the_total_time_stays_within_its_range_for_every_speed_and_start) {
  struct row {
    const char* speed;
    const char* start;
    const char* target;
    const char* total;
  };
  const row table[] = {
      {"2", "0", "0", nullptr},  // as the list takes (sanity)
      {"1e-38", "0", "0", "1e+05"}, {"1e-30", "0", "0", "1e+05"},
      {"1e-7", "0", "0", "1e+05"},   {"2", "10000", "0", "0"},
      {"2", "600", "0", "0"},        {"2", "10000", "30", "0"},
      {"2", "100000", "100000", "0"},
  };
  roll({{"speed", "2"}});
  for (bool eased : {false, true}) {
    if (eased) {
      deliver(element("a", "tall",
                      data_of(ease("p", value("pause_time", "1") + value("out_length", "10")))) +
              element("b", "short"));
      fields(2);
    }
    for (const row& r : table) {
      SCOPED_TRACE(std::string(eased ? "eased, " : "") + "speed " + r.speed + ", start " +
                   r.start + ", target " + r.target);
      param("targetTime", "0");
      param("startPos", r.start);
      param("speed", r.speed);
      param("targetTime", r.target);
      fields(2);
      const std::string total = param("totalTime");
      if (r.total) EXPECT_EQ(total, r.total);
      const float t = std::stof(total);
      EXPECT_TRUE(t >= 0 && t <= 100000) << total;
    }
  }
}

// The ease points of a layout go to the standard output once: laying the same list out again
// (every start, every relayout) writes nothing more, and a list whose points moved is
// described anew, once.
TEST_F(limits_test, each_layout_of_ease_points_is_described_once) {
  const std::string line = "ease point screen alignment";
  ::testing::internal::CaptureStdout();
  roll({{"speed", "2"}}, data_of(ease("p", value("pause_time", "1"))));
  for (int i = 0; i < 5; ++i) {
    press("start");
    fields(1);
  }
  param("spacing", "0");
  fields(2);
  EXPECT_EQ(count(::testing::internal::GetCapturedStdout(), line), 1u);
  ::testing::internal::CaptureStdout();
  param("height", "400");  // the point's place in the area moves
  fields(2);
  press("start");
  fields(3);
  EXPECT_EQ(count(::testing::internal::GetCapturedStdout(), line), 1u);
}

}  // namespace
}  // namespace ambrel_testing
