#pragma once
// Vanter: sizes the "Rectangle" geometry of its own container to the bounding box of the
// container right before it, plus edge offsets, times a scale, and places its container so that
// the rectangle is aligned left, centred or right and top-aligned behind that element.
//
// The plug-in keeps its own data in the block, behind its nine parameters (one slot each): the
// containers it works on and the last box it followed.
#include "sdk/original_abi.h"
#include "sdk/zelapi.h"

#include <cstdint>

namespace rect_sizer_names {
constexpr char plugin[] = "Vanter";
constexpr char folder[] = "Tools";
constexpr char offset_left[] = "OFFSET_LEFT";
constexpr char offset_left_label[] = "Offset left";
constexpr char offset_right[] = "OFFSET_RIGHT";
constexpr char offset_right_label[] = "Offset right";
constexpr char offset_top[] = "OFFSET_TOP";
constexpr char offset_top_label[] = "Offset top";
constexpr char offset_bottom[] = "OFFSET_BOTTOM";
constexpr char offset_bottom_label[] = "Offset bottom";
constexpr char justify[] = "JUSTIFY";
constexpr char justify_label[] = "Justify";
constexpr char scale_x[] = "SCALE_X";
constexpr char scale_x_label[] = "Scale x";
constexpr char scale_y[] = "SCALE_Y";
constexpr char scale_y_label[] = "Scale y";
constexpr char use_scale_x[] = "BSCALEX";
constexpr char use_scale_x_label[] = "Scale X";
constexpr char use_scale_y[] = "BSCALEY";
constexpr char use_scale_y_label[] = "Scale Y";
// The host's rectangle geometry and its fields.
constexpr char rectangle[] = "Rectangle";
constexpr char width[] = "width";
constexpr char height[] = "height";
}  // namespace rect_sizer_names

namespace rect_sizer {

// Parameter indices, in registration order; each parameter takes one slot.
enum parameter : int {
  offset_left,
  offset_right,
  offset_top,
  offset_bottom,
  justify,
  scale_x,
  scale_y,
  use_scale_x,
  use_scale_y,
  parameter_count
};
enum justification : int { left = 0, center = 1, right = 2 };

// The plug-in's own part of the block, behind the parameters.
struct state {
  // Shifts a centred rectangle by this many box units; nothing sets it, so it stays 0.
  float center_shift;
  std::int32_t sibling;  // the container followed, -1 when there is none
  std::int32_t own;
  // The sibling's box when the rectangle was last sized: minimum x, y, z, maximum x, y, z.
  float last_box[6];
};
constexpr int state_offset = parameter_count * zel_slot_size;
constexpr int total_size = state_offset + static_cast<int>(sizeof(state));
static_assert(!zel_original_abi || state_offset == parameter_count * 4,
              "the parameters at four bytes each");

void register_plugin();
void init_function(void* data);
void exec_per_field(void* data);

}  // namespace rect_sizer
