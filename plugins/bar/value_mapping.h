#pragma once
// The mapping that Bar and the pie slice Yelton share: a value measured against the span of
// [bar_min, bar_max] placed on [obj_min, obj_max]. Only the span counts; the value itself is
// not reduced by bar_min, so that a value of 60 on 10..110 onto 0..100 gives 60. Single
// precision, as the charts of stored scenes were built with; bar_max equal to bar_min divides
// by zero and gives what float division gives.
#include <cmath>
#include <cstdint>
#include <limits>

inline float map_value(float v, float bar_min, float bar_max, float obj_min, float obj_max) {
  return (obj_max - obj_min) * v / (bar_max - bar_min) + obj_min;
}

// v truncated toward zero, held to the range of an int (a value set by command is not held to
// the parameter's range); NaN gives 0.
inline int truncate_to_int(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
