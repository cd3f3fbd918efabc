#include "scroll/ambrel.h"

#include "ambrel_fixture.h"

#include <algorithm>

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

TEST_F(limits_test, a_far_position_while_looping_wraps_in_one_step) {
  roll({{"loop", "1"}, {"autostart", "1"}, {"speed", "6"}});
  fields(158);
  ASSERT_EQ(current(), 954);  // every copy re-placed turn by turn on the way
  press("stop");
  const std::vector<float> by_turns = shown();
  // 1e12 in single precision, less 6,666,666,639 cycles of 150 and the laid length of 900.
  param("currentPos", "1e12");
  fields(1);
  EXPECT_EQ(current(), 954);
  EXPECT_EQ(shown(), by_turns);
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
