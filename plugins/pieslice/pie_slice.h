#pragma once
// Yelton: one slice of a pie chart managed by Aldous. The slice's container carries a cylinder
// sector as its geometry; the slice maps its start and size onto the geometry's "rotation" and
// "angle", moves the container out from the pie's centre along the slice's middle, and can
// write its value into a text geometry on its first sub-container.
#include "plugins/bar/instance_block.h"
#include "plugins/pieslice/slice_math.h"
#include "sdk/container.h"
#include "sdk/original_abi.h"
#include "sdk/plugin_parameter.h"

#include <cstddef>

namespace pieslice {

constexpr const char* plugin_name = "Yelton";

// Parameter names: Aldous and the chart controls address them by name.
constexpr const char* p_bar_min = "BarMin";
constexpr const char* p_bar_max = "BarMax";
constexpr const char* p_value1 = "value1";
constexpr const char* p_value2 = "value2";
constexpr const char* p_cont_from = "ContFrom";
constexpr const char* p_cont_to = "ContTo";
constexpr const char* p_offset = "Offset";
constexpr const char* p_text_offset = "TextOfftse";
constexpr const char* p_text_kind = "Fennick";

enum param_index : int {
  i_bar_min, i_bar_max, i_value1, i_value2, i_cont_from, i_cont_to, i_offset, i_text_offset,
  i_text_kind, param_count
};

constexpr int initialise_button = 1;

// The sector geometry's parameters, bound under the geometry's own type name.
constexpr const char* angle_field = "angle";
constexpr const char* rotation_field = "rotation";
// The text of the first sub-container: the host's text geometry, or the outside formatter.
constexpr const char* text_geometry_type = "TEXT";
constexpr const char* text_plugin = "Text";
constexpr const char* text_field = "text";
constexpr const char* formatter_plugin = "trombel";
constexpr const char* formatter_input = "m_chTextIn";

// The private state of one instance, built in place in its data block.
class pie_slice {
 public:
  explicit pie_slice(param_slot* params) : params_(params) {}

  // The host created the instance: the first field initialises it.
  void created() { init_pending_ = true; }
  void initialise();
  void per_field();
  void exec_action(int id);

  bool ready() const { return ready_; }

 private:
  float number(param_index i) const { return params_[i].number(); }
  float mapped(param_index i) const;
  void write_text(const CONTAINER& label, const GEOMETRY& geometry);

  param_slot* params_;
  bool ready_ = false;
  bool init_pending_ = false;
  PLUGIN_PARAMETER angle_;
  PLUGIN_PARAMETER rotation_;
  PLUGIN_PARAMETER text_;
  PLUGIN_PARAMETER formatted_;
};

using block = instance_block<param_count, pie_slice>;
static_assert(!zel_original_abi ||
                  (offsetof(block, params) == 0 && sizeof(block::params) == param_count * 4),
              "the parameters at four bytes each, from the start of the block");

// Registers the plug-in, its parameters and its block size; inside PLUGIN_INIT.
void register_plugin();

}  // namespace pieslice
