#include "qvell/timer.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

using qvell::make_xtime;
using qvell::milliseconds;
using qvell::xtime;

const xtime start = make_xtime(1700000000, 0);

struct timer_fixture : testing::Test {
  boost::shared_ptr<qvell::manual_time_source> clock =
      boost::make_shared<qvell::manual_time_source>(start, milliseconds(10));
  qvell::timer timer{clock};
};

// Time passes a little with every counter reading, as it does on a real machine.
class creeping_time_source : public qvell::manual_time_source {
public:
  using manual_time_source::manual_time_source;
  std::int64_t counter() override {
    advance(make_xtime(0, 250000));
    return manual_time_source::counter();
  }
};

}  // namespace

namespace qvell {
void PrintTo(const xtime& t, std::ostream* out) { *out << t.sec << "s+" << t.nsec << "ns"; }
}  // namespace qvell

TEST_F(timer_fixture, calibration_takes_the_wall_clock_tick_as_max_lead) {
  EXPECT_EQ(timer.max_lead(), milliseconds(10));
  EXPECT_EQ(timer.corrections(), 0);
}

TEST_F(timer_fixture, precise_time_runs_between_wall_ticks_and_never_goes_back) {
  clock->advance(make_xtime(0, 3000000));
  const std::pair<xtime, xtime> a = timer.now();
  clock->advance(make_xtime(0, 4000000));
  const std::pair<xtime, xtime> b = timer.now();
  EXPECT_EQ(a.first, b.first);   // the wall clock did not tick
  EXPECT_LT(a.second, b.second);
  EXPECT_EQ(b.second - a.second, make_xtime(0, 4000000));
  EXPECT_GE(b.second, b.first);
  EXPECT_LE(b.second - b.first, timer.max_lead());
  for (int i = 0; i < 50; ++i) {
    const xtime before = timer.precise_now();
    clock->advance(make_xtime(0, 1700000));
    EXPECT_LE(before, timer.precise_now());
  }
  EXPECT_EQ(timer.corrections(), 0);
}

TEST_F(timer_fixture, re_anchors_and_counts_only_large_corrections) {
  struct { xtime wall_shift; bool counted; bool leads; } cases[] = {
      {make_xtime(60, 0), true, false},        // wall set forward a minute: lag
      {make_xtime(1, 0), false, false},         // lag of at most a second
      {make_xtime(1, 500000000), true, false},  // normalised, -1.5 s has -2 whole seconds
      {-make_xtime(5, 0), true, true},          // wall set back: the precise time leads
      {-make_xtime(0, 500000000), false, true},
  };
  int corrections = 0;
  for (const auto& c : cases) {
    clock->advance(milliseconds(20));
    timer.precise_now();
    clock->shift_wall(c.wall_shift);
    const std::pair<xtime, xtime> now = timer.now();
    corrections += c.counted ? 1 : 0;
    EXPECT_EQ(timer.corrections(), corrections) << c.wall_shift.sec;
    EXPECT_EQ(now.second, c.leads ? now.first + timer.max_lead() : now.first)
        << c.wall_shift.sec;
    // Time runs on from the corrected reading.
    clock->advance(make_xtime(0, 2000000));
    EXPECT_GE(timer.precise_now(), now.second);
  }
}

TEST(timer, count_polls_until_counts_readings_and_is_zero_for_a_past_time) {
  const boost::shared_ptr<creeping_time_source> clock =
      boost::make_shared<creeping_time_source>(start, milliseconds(10));
  qvell::timer timer(clock);
  timer.warm_up();
  EXPECT_EQ(timer.count_polls_until(timer.precise_now() - milliseconds(1)), 0);
  // Each precise reading moves the counter on by 0.25 ms.
  const int polls = timer.count_polls_until(timer.precise_now() + milliseconds(5));
  EXPECT_GE(polls, 18);
  EXPECT_LE(polls, 21);
}

TEST(timer, takes_the_current_time_source_when_given_none) {
  const boost::shared_ptr<qvell::manual_time_source> clock =
      boost::make_shared<qvell::manual_time_source>(start, milliseconds(16));
  qvell::scoped_time_source scope(clock);
  qvell::timer timer;
  EXPECT_EQ(timer.max_lead(), milliseconds(16));
  EXPECT_EQ(timer.now().first, start + make_xtime(0, 160000000));  // ten ticks of calibration
}

// A wall clock that moves with every reading never holds still across a counter reading: the
// timer must still answer.
class restless_time_source : public qvell::manual_time_source {
public:
  using manual_time_source::manual_time_source;
  xtime wall_time() override {
    advance(make_xtime(0, 100));
    return manual_time_source::wall_time();
  }
};

TEST(timer, answers_when_the_wall_clock_never_holds_still) {
  auto clock = boost::make_shared<restless_time_source>(start, xtime());
  qvell::timer timer{clock};
  const std::pair<xtime, xtime> now = timer.now();
  EXPECT_GE(now.second, now.first);
}

TEST(timer, answers_on_the_system_clock) {
  qvell::timer timer;
  const xtime a = timer.precise_now();
  EXPECT_LE(a, timer.precise_now());
}
