/*
 * Tests map_value and truncate_to_int with tables of worked cases.
 */
#include "plugins/bar/value_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// 60 on 10..110 onto 0..100 gives 100*60/100+0 = 60. A falling range of 100 onto 100..0 gives
// -100*100/100+100 = 0.
TEST(value_mapping, maps_by_the_span_of_the_value_range_only) {
  const struct {
    float v, bar_min, bar_max, obj_min, obj_max, mapped;
  } table[] = {
      {60, 10, 110, 0, 100, 60},  // not 50: the value is not reduced by bar_min
      {50, 0, 100, 0, 100, 50},
      {50, 0, 100, 0, 360, 180},
      {25, 0, 50, 10, 20, 15},
      {-10, 0, 100, 0, 200, -20},
      {100, 0, 100, 100, 0, 0},  // a falling object range
      {0, 0, 100, 5, 10, 5},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.v);
    EXPECT_FLOAT_EQ(map_value(c.v, c.bar_min, c.bar_max, c.obj_min, c.obj_max), c.mapped);
  }
}

// A span of 0 divides: 5*100/0 is infinite, and 0*100/0 is NaN.
TEST(value_mapping, an_empty_value_range_gives_what_float_division_gives) {
  EXPECT_TRUE(std::isinf(map_value(5, 10, 10, 0, 100)));
  EXPECT_TRUE(std::isnan(map_value(0, 10, 10, 0, 100)));
}

// Values beyond an int are held to its limits, and NaN gives 0.
TEST(value_mapping, truncates_toward_zero_within_the_range_of_an_int) {
  const struct {
    float v;
    int n;
  } table[] = {{-2.7f, -2}, {2.7f, 2}, {0.5f, 0}, {-0.5f, 0}, {9999999, 9999999},
               {1e30f, std::numeric_limits<int>::max()},
               {-1e30f, std::numeric_limits<int>::min()},
               {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : table) EXPECT_EQ(truncate_to_int(c.v), c.n) << c.v;
}

}  // namespace
