#pragma once
// Bar: a function plug-in on the container of one bar. It maps its value from the value range
// onto the object range and writes the result into one property of its own container: an axis
// of the position, rotation or scaling, the alpha, a named parameter of the container's
// geometry or of a function plug-in on it, or a text. The bar chart Zorin and the value feeds
// set its range and value by parameter name.
#include "plugins/bar/instance_block.h"
#include "sdk/geometry.h"
#include "sdk/original_abi.h"
#include "sdk/plugin_parameter.h"

#include <cstddef>
#include <string>

namespace bar {

constexpr const char* plugin_name = "Bar";

// Parameter names: Zorin, the chart control and the value controls address them by name.
constexpr const char* p_standalone = "standalone";
constexpr const char* p_bar_min = "BarMin";
constexpr const char* p_bar_max = "BarMax";
constexpr const char* p_value = "value";
constexpr const char* p_obj_min = "ObjMin";
constexpr const char* p_obj_max = "ObjMax";
constexpr const char* p_param_type = "ParamType";
constexpr const char* p_param_name = "ParamName";
constexpr const char* p_pos_param = "PosParam";
constexpr const char* p_rot_param = "RotParam";
constexpr const char* p_scale_param = "ScaleParam";
constexpr const char* p_text_param = "TextParam";

enum param_index : int {
  i_standalone, i_bar_min, i_bar_max, i_value, i_obj_min, i_obj_max, i_param_type, i_param_name,
  i_pos_param, i_rot_param, i_scale_param, i_text_param, param_count
};

// ParamType choices.
enum target_kind : int { t_param, t_position, t_rotation, t_scale, t_alpha, t_text };
// ScaleParam choices: all axes or one.
enum scale_axis : int { scale_all, scale_x, scale_y, scale_z };
// TextParam choices.
enum text_kind : int { text_integer, text_float, text_formatted };

constexpr int initialise_button = 1;

// The outside formatting plug-in that Bar feeds in "Formatted" text mode, and the host's text
// geometry.
constexpr const char* formatter_plugin = "trombel";
constexpr const char* formatter_input = "m_chTextIn";
constexpr const char* text_plugin = "Text";
constexpr const char* text_field = "text";

// Separates a plug-in name from a parameter name in ParamName ("Counter/number").
constexpr char plugin_separator = '/';

// The private state of one instance, built in place in its data block.
class bar_plugin {
 public:
  explicit bar_plugin(param_slot* params) : params_(params) {}

  // The host created the instance: the first field initialises it.
  void created() { init_pending_ = true; }
  void initialise();
  void per_field();
  void gui_status() const;
  void exec_action(int id);

  bool ready() const { return ready_; }

 private:
  const param_slot& param(param_index i) const { return params_[i]; }
  float mapped() const;
  void write_param(float m);
  void write_triplet(target_kind kind, float m) const;
  // False when the field ends without a redraw.
  bool write_text();

  param_slot* params_;
  bool ready_ = false;
  bool init_pending_ = false;
  // The plug-in named in front of "/" in ParamName; none when ParamName names a parameter of
  // the container's geometry.
  bool has_plugin_name_ = false;
  std::string target_plugin_;
  GEOMETRY geometry_;
  PLUGIN_PARAMETER target_;
  PLUGIN_PARAMETER text_;
  PLUGIN_PARAMETER formatted_;
};

using block = instance_block<param_count, bar_plugin>;
static_assert(!zel_original_abi ||
                  (offsetof(block, params) == 0 && sizeof(block::params) == param_count * 4),
              "the parameters at four bytes each, from the start of the block");

// Registers the plug-in, its parameters and its block size; inside PLUGIN_INIT.
void register_plugin();

}  // namespace bar
