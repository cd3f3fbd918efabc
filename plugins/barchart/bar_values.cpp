#include "plugins/barchart/bar_values.h"

#include <algorithm>
#include <cmath>

namespace barchart {

float largest_value(const float* values, int count) {
  count = std::clamp(count, 1, max_bars);
  // A value that is not a number is passed over wherever it stands, the first one too: as the
  // start it would make every comparison false and the maximum NaN on every bar.
  int first = 0;
  while (first + 1 < count && std::isnan(values[first])) ++first;
  float largest = values[first];
  for (int i = first + 1; i < count; ++i)
    if (values[i] > largest) largest = values[i];
  return largest;
}

float grow_factor(float anim, int index) {
  return std::clamp(anim - static_cast<float>(index), 0.0f, 1.0f);
}

float limited_anim(int num_bars, float anim) {
  const float bars = static_cast<float>(num_bars);
  return bars < anim ? bars : anim;
}

}  // namespace barchart
