/*
 * Turns the chart's values into an animated total and into slice starts and sizes that are cut off
 * at a total. Each call reads up to max_slices entries of `values`.
 */
#include "plugins/piechart/pie_slices.h"

namespace piechart {

float animated_total(const float* values, float slice, float max_value) {
  float sum = 0;
  for (int i = 0; i < max_slices; ++i) {
    if (static_cast<float>(i + 1) < slice) {
      sum += values[i];
      continue;
    }
    // This is the first slice not passed in full: it adds its fraction and ends the sum. A `slice`
    // of 0 adds 0 * values[0], so the total is 0. Above max_slices, the loop runs out first and
    // every value counts.
    sum += (slice - static_cast<float>(i)) * values[i];
    break;
  }
  return max_value <= sum ? max_value : sum;
}

slice_layout lay_out_slices(const float* values, float min_value, float total) {
  slice_layout l;
  l.start[0] = min_value;
  l.size[0] = values[0];
  for (int k = 1; k < max_slices; ++k) {
    l.size[k] = values[k];
    l.start[k] = l.start[k - 1] + l.size[k - 1];
    if (l.start[k] > total) {
      l.start[k] = total;
      l.size[k - 1] = total - l.start[k - 1];
      l.size[k] = 0;
      for (int j = k + 1; j < max_slices; ++j) {
        l.start[j] = total;
        l.size[j] = 0;
      }
      break;
    }
  }
  return l;
}

}  // namespace piechart
