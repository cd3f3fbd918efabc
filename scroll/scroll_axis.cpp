/*
 * Maps each scroll mode to the direction the content moves, the area's length along it and the
 * axis across it. It also places a copy from its offset, size, centre and alignment.
 */
#include "scroll/scroll_axis.h"

#include <cmath>

namespace scroll {

scroll_axis axis_of(int mode, float width, float height) {
  scroll_axis a;
  switch (mode) {
    case mode_up: a.direction = VECTOR3(0, 1, 0), a.area = height; break;
    case mode_down: a.direction = VECTOR3(0, -1, 0), a.area = height; break;
    case mode_left: a.direction = VECTOR3(-1, 0, 0), a.area = width; break;
    case mode_right: a.direction = VECTOR3(1, 0, 0), a.area = width; break;
    default: a.direction = VECTOR3(0, 0, 0), a.area = 0; break;
  }
  // Vertical modes, and an unknown mode, align across x; horizontal ones align across y.
  a.cross = a.direction.x == 0 ? VECTOR3(1, 0, 0) : VECTOR3(0, 1, 0);
  return a;
}

float along_axis(int mode, const VECTOR3& size) {
  switch (mode) {
    case mode_up:
    case mode_down: return size.y;
    case mode_left:
    case mode_right: return size.x;
    default: return 0;
  }
}

float element_factor(int mode, float value) {
  switch (mode) {
    case mode_up:
    // Up and right measure the element from the other end, so value 0.25 sits at 0.75.
    case mode_right: return 1.0f - value;
    case mode_down:
    case mode_left: return value;
    default: return 0;
  }
}

float screen_factor(int mode, float value) {
  switch (mode) {
    case mode_up:
    case mode_right: {
      // Twice through single precision, as the element factor's complement.
      const float g = 1.0f - value;
      return 1.0f - g;
    }
    case mode_down:
    case mode_left: return 1.0f - value;
    default: return 1;
  }
}

VECTOR3 component_product(const VECTOR3& a, const VECTOR3& b) {
  return VECTOR3(a.x * b.x, a.y * b.y, a.z * b.z);
}

VECTOR3 component_product_abs(const VECTOR3& a, const VECTOR3& b) {
  return VECTOR3(a.x * std::fabs(b.x), a.y * std::fabs(b.y), a.z * std::fabs(b.z));
}

float length(const VECTOR3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

VECTOR3 copy_position(const scroll_axis& axis, int alignment, float x, const VECTOR3& size,
                      const VECTOR3& centre, const VECTOR3& adjust) {
  // Example, mode up, x = 100, size (200, 50, 0), centre zero: n = (0, -1, 0) puts y at -100 - 25
  // = -125, so the copy's leading edge lies at -100.
  const VECTOR3 n = -axis.direction;
  VECTOR3 p = n * x + component_product(size * 0.5f, n) -
              component_product_abs(centre, axis.direction);
  // Left/bottom then adds size/2 - centre along c, x = 100 in that example; any other value leaves
  // the cross position alone.
  switch (alignment) {
    case align_left_bottom: p += component_product(size * 0.5f - centre, axis.cross); break;
    case align_center: p += component_product(size * 0.0f - centre, axis.cross); break;
    case align_right_top: p += component_product(size * -0.5f - centre, axis.cross); break;
    default: break;
  }
  return p + adjust;
}

}  // namespace scroll
