/*
 * Turns a slice's rotation and angle into its outward direction, and its value into label text.
 */
#include "plugins/pieslice/slice_math.h"

#include "plugins/bar/value_mapping.h"

#include <cstdio>

namespace pieslice {

namespace {

constexpr float pi = 3.1415927f;
constexpr float quarter_turn = 1.5707964f;
constexpr float degrees_per_half_turn = 180;

}  // namespace

float slice_direction(float rotation, float angle) {
  return (angle * 0.5f + rotation) * pi / degrees_per_half_turn + quarter_turn;
}

std::string slice_text(text_kind kind, float value) {
  char buffer[64] = "";
  switch (kind) {
    case text_integer: {
      // Adding 0.5 before truncating rounds 2.5 up to 3. A value of 0.4 gives 0, which the n > 0
      // test turns into no text.
      const int n = truncate_to_int(value + 0.5f);
      if (n > 0) std::snprintf(buffer, sizeof buffer, "%d", n);
      break;
    }
    case text_float:
    case text_formatted:
      if (value > 0) std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
      break;
    default:
      break;
  }
  return buffer;
}

}  // namespace pieslice
