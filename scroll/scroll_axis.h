#pragma once
// The geometry of a scroll along one axis: which way the content moves for each mode, how long
// the scroll area is along that way, the axis across it, and where a shown copy of an element
// is put for a scroll offset. Plain arithmetic on three-float vectors, single precision.
#include "sdk/math/vector.h"

namespace scroll {

// The `mode` radio of the scroll plug-in.
enum scroll_mode { mode_up = 0, mode_down = 1, mode_left = 2, mode_right = 3 };

// The `alignment` radio: where a copy sits across the axis.
enum cross_alignment {
  align_none = 0,
  align_left_bottom = 1,
  align_center = 2,
  align_right_top = 3
};

struct scroll_axis {
  VECTOR3 direction;  // d: the way the content moves; (0, 0, 0) for an unknown mode
  float area = 0;     // A: the scroll area's extent along d, in scene units
  VECTOR3 cross;      // c: the axis used for alignment across d
};

scroll_axis axis_of(int mode, float width, float height);

// The largest extent a layout takes from outside: a space, a spacing or an element's size. Ten
// thousand elements at this much each still add up to a finite length.
constexpr float max_layout_extent = 100000;

// v held to lo..hi; a value that is not a number gives lo.
inline float held(float v, float lo, float hi) { return v >= lo ? (v <= hi ? v : hi) : lo; }

// The extent of a size along the axis: y in the vertical modes, x in the horizontal ones,
// 0 for an unknown mode.
float along_axis(int mode, const VECTOR3& size);

// Where on the element (g) and where in the area (s) an ease point's alignment value puts the
// point, as fractions of the element's and the area's length along the layout.
float element_factor(int mode, float value);
float screen_factor(int mode, float value);

VECTOR3 component_product(const VECTOR3& a, const VECTOR3& b);
// a times the absolute values of b, component by component.
VECTOR3 component_product_abs(const VECTOR3& a, const VECTOR3& b);
float length(const VECTOR3& v);

// The position of a copy's container inside the active-elements group when the copy's leading
// edge lies at distance x behind the group's origin along -d, aligned across the axis.
VECTOR3 copy_position(const scroll_axis& axis, int alignment, float x, const VECTOR3& size,
                      const VECTOR3& centre, const VECTOR3& adjust);

}  // namespace scroll
