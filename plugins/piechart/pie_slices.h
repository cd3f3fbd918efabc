#pragma once
// How the pie chart divides its values into slices.
namespace piechart {

constexpr int max_slices = 20;

// The total the pie shows while its animation stands at `slice` (a count of slices, with a
// fraction for the one growing in): the values of the slices passed in full plus that fraction
// of the next, at most max_value. `slice` 2.5 gives values[0] + values[1] + 0.5 * values[2].
float animated_total(const float* values, float slice, float max_value);

struct slice_layout {
  float start[max_slices];
  float size[max_slices];
};

// Starts and sizes of the slices: each starts where the one before ends, the first at
// `min_value`. The slice that would start beyond `total` starts at total with size 0 and cuts
// the one before it to end there; every later slice starts at total with size 0. A slice that
// starts exactly at total is not cut.
slice_layout lay_out_slices(const float* values, float min_value, float total);

}  // namespace piechart
