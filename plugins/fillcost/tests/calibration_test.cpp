/*
 * Tests that a calibration turns the fills it has learned into a factor on each estimate. Every
 * case learns its fills, in order, into a fresh calibration, then asks for the factor for a ring
 * of so many vertices at a given time, and for the price of a one-millisecond estimate. The
 * expected factors follow the median of took over estimate among the latest fills of the asked
 * ring's power-of-two size class. For example, 5.0, 5.5 and 4.8 ms against 16 ms give 0.3125,
 * 0.34375 and 0.3, whose median is 0.3125.
 */
#include "plugins/fillcost/calibration.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

using fill_cost::calibration;
using fill_cost::work;

// Work counts nanoseconds, so the cases' times in seconds are multiplied by this before they are
// learned or asked at.
constexpr work second = 1'000'000'000;

// A fill: a ring of so many vertices whose estimate was so much and which took so long, at a
// time in seconds.
struct fill {
  std::size_t vertices;
  // The estimate that the fill was priced at and the time it really took, both in nanoseconds.
  work estimate, took;
  double at = 0;
};

TEST(calibration, scales_each_estimate_by_what_the_latest_fills_of_its_size_took) {
  const struct {
    const char* what;
    std::vector<fill> fills;
    std::size_t asked;  // vertices of the ring priced
    double now;         // seconds
    // Expected took over estimate. In the outlier case the ratios 1, 1.1, 60, 0.9 and 1 have the
    // median 1. In the busy case the last five of seven ratios, 1, 1, 3, 3 and 3, have the median
    // 3.
    double factor;
  } cases[] = {
      {"nothing measured: the estimate as it is", {}, 1000, 0, 1},
      {"a quiet machine: large rings fill in a third of the table's time",
       {{40000, 16'000'000, 5'000'000}, {40000, 16'000'000, 5'500'000},
        {40000, 16'000'000, 4'800'000}},
       40000, 0, 0.3125},
      {"a loaded machine: four times the table's",
       {{3000, 1'000'000, 4'000'000}, {3000, 1'000'000, 4'400'000}, {3000, 1'000'000, 3'600'000}},
       2500, 0, 4},
      {"a large size never filled borrows from the nearest size below that was",
       {{1000, 1'000'000, 2'000'000}, {20000, 1'000'000, 500'000}},
       100000, 0, 0.5},
      {"and a small one from the nearest above",
       {{20000, 1'000'000, 500'000}, {100000, 1'000'000, 2'000'000}},
       100, 0, 0.5},
      {"of two as near, the larger size",
       {{256, 1'000'000, 500'000}, {1024, 1'000'000, 2'000'000}},
       512, 0, 2},
      {"the factor stays within its range: no quicker than a quarter",
       {{1000, 1'000'000, 1'000}}, 1000, 0, calibration::lowest},
      {"and no slower than eight times",
       {{1000, 1'000'000, 900'000'000}}, 1000, 0, calibration::highest},
      {"a fill estimated at nothing counts as the slowest",
       {{4, 0, 500}}, 4, 0, calibration::highest},
      {"one fill held up far beyond the others does not move the factor",
       {{1000, 1'000'000, 1'000'000}, {1000, 1'000'000, 1'100'000}, {1000, 1'000'000, 60'000'000},
        {1000, 1'000'000, 900'000}, {1000, 1'000'000, 1'000'000}},
       1000, 0, 1},
      {"the five latest count: the machine got busy",
       {{1000, 1'000'000, 1'000'000}, {1000, 1'000'000, 1'000'000}, {1000, 1'000'000, 1'000'000},
        {1000, 1'000'000, 1'000'000}, {1000, 1'000'000, 3'000'000},
        {1000, 1'000'000, 3'000'000}, {1000, 1'000'000, 3'000'000}},
       1000, 0, 3},
      {"measurements of long ago no longer count: borrowed from the recent ones",
       {{40000, 1'000'000, 5'000'000, 0}, {1000, 1'000'000, 2'000'000, 30}},
       40000, 31, 2},
      {"but with nothing recent, they still do",
       {{40000, 1'000'000, 5'000'000, 0}, {1000, 1'000'000, 2'000'000, 1}}, 40000, 31, 5},
      {"the size classes go by powers of two: 1,024 and 2,047 share one",
       {{2047, 1'000'000, 3'000'000}, {2048, 1'000'000, 500'000}}, 1024, 0, 3},
  };
  // Each case starts from an empty calibration, so no case's fills reach another's.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    calibration prices;
    for (const fill& f : c.fills)
      prices.learn(f.vertices, f.estimate, f.took, static_cast<work>(f.at * second));
    const work now = static_cast<work>(c.now * second);
    // The tolerance is relative, so the extreme factors calibration::lowest and
    // calibration::highest are checked as tightly as the factor 1.
    EXPECT_NEAR(prices.factor(c.asked, now), c.factor, 1e-6 * c.factor);
    // A price should be its estimate times the factor: 1,000,000 at a factor of 0.3125 should come
    // to 312,500, within a nanosecond.
    EXPECT_NEAR(double(prices.price(1'000'000, c.asked, now)), 1e6 * c.factor, 1);
  }
}

}  // namespace
