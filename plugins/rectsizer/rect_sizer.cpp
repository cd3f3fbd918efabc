/*
 * Keeps the local container's rectangle geometry sized and placed to fit the bounding box of the
 * container just before it, adjusted by offsets and scaled by per-axis factors. init_function
 * stores both container ids in a state area after the parameter slots and copies the sibling's
 * scaling into the scale parameters. exec_per_field reads that state and returns early unless the
 * sibling's box differs from the last one seen. Otherwise it writes the rectangle's width and
 * height and the container's position. Parameters and state live in the host's data block and are
 * copied with memcpy at fixed offsets.
 */
#include "plugins/rectsizer/rect_sizer.h"

#include "sdk/container.h"
#include "sdk/geometry.h"
#include "sdk/plugin_parameter.h"
#include "sdk/scene.h"
#include "sdk/transformation.h"

#include <algorithm>
#include <cstring>

namespace rect_sizer {

namespace {

constexpr int function_plugin_type = 2;
constexpr float offset_limit = 1000;
constexpr float scale_default = 10, scale_max = 1000;

// Each parameter occupies zel_slot_size bytes, so index 3 starts at 3*zel_slot_size.
char* slot(void* data, int index) { return static_cast<char*>(data) + index * zel_slot_size; }

float get_float(void* data, int index) {
  float v;
  std::memcpy(&v, slot(data, index), sizeof v);
  return v;
}
void set_float(void* data, int index, float v) { std::memcpy(slot(data, index), &v, sizeof v); }
std::int32_t get_int(void* data, int index) {
  std::int32_t v;
  std::memcpy(&v, slot(data, index), sizeof v);
  return v;
}

state read_state(void* data) {
  state s;
  std::memcpy(&s, static_cast<char*>(data) + state_offset, sizeof s);
  return s;
}
void write_state(void* data, const state& s) {
  std::memcpy(static_cast<char*>(data) + state_offset, &s, sizeof s);
}

// Writes one field of the host's rectangle into the geometry.
void set_rectangle_field(const GEOMETRY& geometry, const char* field, float value) {
  // The record names the host rectangle and one of its fields, so only that field is set.
  PLUGIN_PARAMETER record(rect_sizer_names::rectangle, field);
  record.set_float(value);
  geometry.set_params(record);
}

}  // namespace

void register_plugin() {
  namespace n = rect_sizer_names;
  tkRegisterPlugin(n::plugin);
  tkRegisterPluginFolder(n::folder);
  tkRegisterPluginType(function_plugin_type);
  tkRegisterParameterFloat(n::offset_left, n::offset_left_label, 0, -offset_limit, offset_limit);
  tkRegisterParameterFloat(n::offset_right, n::offset_right_label, 0, -offset_limit, offset_limit);
  tkRegisterParameterFloat(n::offset_top, n::offset_top_label, 0, -offset_limit, offset_limit);
  tkRegisterParameterFloat(n::offset_bottom, n::offset_bottom_label, 0, -offset_limit,
                           offset_limit);
  // The index order must match the justify values that exec_per_field switches on; the default is
  // center.
  static const char* justifications[] = {"  LEFT  ", " CENTER ", "  RIGHT ", nullptr};
  tkRegisterParameterRadio(n::justify, n::justify_label, center, justifications);
  tkRegisterParameterFloat(n::scale_x, n::scale_x_label, scale_default, 0, scale_max);
  tkRegisterParameterFloat(n::scale_y, n::scale_y_label, scale_default, 0, scale_max);
  tkRegisterParameterBool(n::use_scale_x, n::use_scale_x_label, 1);
  tkRegisterParameterBool(n::use_scale_y, n::use_scale_y_label, 1);
  tkRegisterTotalSize(total_size);
}

void init_function(void* data) {
  state s{};
  s.sibling = -1;
  CONTAINER own;
  own.get_local();
  s.own = own.get_id();
  CONTAINER sibling = own;
  // The measured sibling is the previous container on the same level. Without one, sibling stays
  // -1 and exec_per_field returns at once.
  sibling.prev();
  if (sibling.valid()) {
    // The box is measured in the sibling's own units; its scaling makes them ours.
    SCALING scaling;
    sibling.get_scaling(scaling);
    float x = 0, y = 0, z = 0;
    if (scaling.get(&x, &y, &z)) {
      set_float(data, scale_x, x);
      set_float(data, scale_y, y);
    }
    s.sibling = sibling.get_id();
  }
  write_state(data, s);
}

void exec_per_field(void* data) {
  state s = read_state(data);
  CONTAINER sibling(s.sibling);
  float box[6] = {};
  if (!sibling.valid() ||
      !sibling.get_bounding_box(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5]))
    return;
  // Nothing is recomputed while the sibling's box equals the stored one.
  if (std::equal(box, box + 6, s.last_box)) return;
  std::copy(box, box + 6, s.last_box);
  // The new box is stored before the geometry is touched.
  write_state(data, s);

  const float l = get_float(data, offset_left), r = get_float(data, offset_right);
  const float t = get_float(data, offset_top), b = get_float(data, offset_bottom);
  const float sx = get_float(data, scale_x), sy = get_float(data, scale_y);
  const bool follow_x = get_int(data, use_scale_x) != 0;
  const bool follow_y = get_int(data, use_scale_y) != 0;
  const float w = box[3] - box[0], h = box[4] - box[1];

  CONTAINER own(s.own);
  GEOMETRY geometry;
  geometry.get_from_container(own);
  // Width grows with the right offset and shrinks with the left. A box 100 wide with left -10,
  // right 10 and scale 1 gives 120.
  if (follow_x) set_rectangle_field(geometry, rect_sizer_names::width, sx * (w - l + r));
  if (follow_y) set_rectangle_field(geometry, rect_sizer_names::height, sy * (h - b + t));

  POSITION position;
  position.get_from_container(own);
  float x = 0, y = 0, z = 0;
  position.get(&x, &y, &z);
  if (follow_x) {
    switch (get_int(data, justify)) {
      // For a box 100 wide with zero offsets and scale 1, left puts x at 50, right at -50, and
      // center at the scaled stored shift. Any other justify value keeps x.
      case left: x = sx * (w + l + r) / 2; break;
      case right: x = sx * (l + r - w) / 2; break;
      case center: x = sx * (l + r) / 2 + sx * s.center_shift; break;
      default: break;
    }
  }
  // For a box 40 high with zero offsets and scale 1, y becomes -20.
  if (follow_y) y = sy * (t + b - h) / 2;
  position.set(x, y, z);
  // Asks the scene to draw again with the new size and position.
  SCENE::redraw();
}

}  // namespace rect_sizer
