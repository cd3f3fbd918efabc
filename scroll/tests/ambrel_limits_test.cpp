#include "scroll/ambrel.h"

#include "ambrel_fixture.h"

#include <algorithm>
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

TEST_F(limits_test, a_far_position_while_looping_wraps_in_one_step) {
  roll({{"loop", "1"}, {"autostart", "1"}, {"speed", "6"}});
  fields(158);
  ASSERT_EQ(current(), 954);  // every copy re-placed turn by turn on the way
  press("stop");
  const std::vector<float> by_turns = shown();
  // Far positions 54 past a whole number of cycles of 150: 1e12 in single precision, and
  // the largest such float, where a product of the cycles is many units off.
  float largest = std::numeric_limits<float>::max();
  while (std::fmod(static_cast<double>(largest), 150.0) != 54)
    largest = std::nextafter(largest, 0.0f);
  for (const float far : {1e12f, largest}) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(far));
    SCOPED_TRACE(text);
    param("currentPos", text);
    fields(1);
    EXPECT_EQ(current(), 954);
    EXPECT_EQ(shown(), by_turns);
  }
  // A position that is not a number is refused: the scroll stays where it stood.
  log();
  param("currentPos", "nan");
  fields(2);
  EXPECT_EQ(current(), 954);
  EXPECT_EQ(shown(), by_turns);
  EXPECT_EQ(count(log(), "Warning: scroll position nan refused, keeping 954\n"), 1u);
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

}  // namespace
}  // namespace ambrel_testing
