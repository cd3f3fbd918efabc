/*
 * Registers Bar's parameters and runs one bar instance. initialise binds the write target that
 * ParamType picks: a parameter record of the container's geometry or of a named function plug-in,
 * or the text and formatter records. It leaves ready_ false when a named target cannot be bound.
 * per_field then maps the value on every field and writes it into the chosen property before a
 * redraw. initialise runs on the first field after creation, on the Initialize button, and again
 * from write_param while a parameter target is unbound.
 */
#include "plugins/bar/bar.h"

#include "plugins/bar/chart_registration.h"
#include "plugins/bar/value_mapping.h"
#include "sdk/container.h"
#include "sdk/scene.h"
#include "sdk/transformation.h"

#include <cstdio>

namespace bar {

namespace {

// Radio choices end in nullptr; their order gives the values of target_kind, scale_axis and
// text_kind, so Param is 0 and Text is 5.
const char* const target_choices[] = {"Param", "Position", "Rotation", "Scale", "Alpha", "Text",
                                      nullptr};
const char* const axis_choices[] = {"  X  ", "  Y  ", "  Z  ", nullptr};
const char* const scale_choices[] = {" All ", "  X  ", "  Y  ", "  Z  ", nullptr};
const char* const text_choices[] = {"Integer", "Float", "Formatted", nullptr};
// Parameter names: up to 20 characters shown, 50 kept.
constexpr int name_width = 20, name_length = 50;
// The allowed characters include /, so a name such as Counter/number can be entered.
const char* const name_characters = "-*/_A-Za-z0-9 ";
constexpr const char* button_label = "Initialize";

// A number as text, formatted as the runtime's printf does.
template <typename T>
std::string print(const char* format, T v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, v);
  return buffer;
}

}  // namespace

void register_plugin() {
  const float lim = chart::value_limit;
  tkRegisterPlugin(plugin_name);
  tkRegisterPluginType(chart::function_type);
  tkRegisterPluginFolder(chart::folder);
  tkRegisterParameterBool(p_standalone, "Standalone", 0);
  tkRegisterParameterFloat(p_bar_min, "Bar Min", 0, -lim, lim);
  tkRegisterParameterFloat(p_bar_max, "Bar Max", 100, -lim, lim);
  tkRegisterParameterFloat(p_value, "Value", 0, -lim, lim);
  tkRegisterParameterFloat(p_obj_min, "Obj Min", 0, -lim, lim);
  tkRegisterParameterFloat(p_obj_max, "Obj Max", 100, -lim, lim);
  tkRegisterParameterRadio(p_param_type, "Param Type  ", t_param,
                           const_cast<const char**>(target_choices));
  tkRegisterParameterString(p_param_name, "Param Name  ", "", name_width, name_length,
                            name_characters);
  tkRegisterParameterRadio(p_pos_param, "Position", 0, const_cast<const char**>(axis_choices));
  tkRegisterParameterRadio(p_rot_param, "Rotation", 0, const_cast<const char**>(axis_choices));
  tkRegisterParameterRadio(p_scale_param, "Scale", scale_all,
                           const_cast<const char**>(scale_choices));
  tkRegisterParameterRadio(p_text_param, "Text", text_integer,
                           const_cast<const char**>(text_choices));
  tkRegisterPushButton(button_label, button_label, initialise_button);
  // The private state lies behind the parameters; the size covers both.
  tkRegisterUserData(static_cast<int>(sizeof(block)));
}

float bar_plugin::mapped() const {
  return map_value(param(i_value).number(), param(i_bar_min).number(), param(i_bar_max).number(),
                   param(i_obj_min).number(), param(i_obj_max).number());
}

void bar_plugin::initialise() {
  // ready_ is cleared first, so every early return below leaves the instance writing nothing until
  // a later initialise succeeds.
  ready_ = false;
  has_plugin_name_ = false;
  target_plugin_.clear();
  CONTAINER own;
  own.get_local();
  // geometry_ is reset before the lookup so a geometry from an earlier initialise is not carried
  // over.
  geometry_ = GEOMETRY();
  own.get_geometry(geometry_);

  switch (param(i_param_type).integer()) {
    case t_param: {
      const std::string name = param(i_param_name).text();
      const size_t slash = name.find(plugin_separator);
      if (slash != std::string::npos) {
        // A parameter of a function plug-in on the container, which needs no geometry.
        has_plugin_name_ = true;
        // For Counter/number the plug-in is Counter and the parameter is number.
        target_plugin_ = name.substr(0, slash);
        if (!target_.set_plugin_parameter(target_plugin_.c_str(), name.c_str() + slash + 1))
          return;
      } else if (geometry_.valid()) {
        if (name.empty()) return;
        const char* type = nullptr;
        geometry_.get_type(&type);
        // The geometry's type name serves as the plug-in name of the parameter record.
        if (!target_.set_plugin_parameter(type, name.c_str())) return;
      }
      // Without a geometry the target stays unbound and every field tries again, so that a
      // name and a geometry given later are taken up.
      break;
    }
    case t_text:
      // Either may be missing; a write through an unbound record does nothing.
      formatted_.set_plugin_parameter(formatter_plugin, formatter_input);
      text_.set_plugin_parameter(text_plugin, text_field);
      break;
    default:
      break;
  }
  ready_ = true;
  SCENE::redraw();
}

// The value goes into target_ first, then through the function named by target_plugin_ or into the
// geometry; with neither a plug-in name nor a bound target, initialise retries the binding and
// nothing is written this field.
void bar_plugin::write_param(float m) {
  target_.set_float(m);
  if (has_plugin_name_) {
    CONTAINER own;
    own.get_local();
    FUNCTION function;
    own.get_function(function, target_plugin_.c_str());
    if (function.valid() && target_.valid()) function.set_params(target_);
  } else if (target_.valid()) {
    geometry_.set_params(target_);
  } else {
    initialise();
  }
}

void bar_plugin::write_triplet(target_kind kind, float m) const {
  CONTAINER own;
  own.get_local();
  float v[3] = {0, 0, 0};
  if (kind == t_scale) {
    SCALING scaling;
    own.get_scaling(scaling);
    scaling.get(&v[0], &v[1], &v[2]);
    const int axis = param(i_scale_param).integer();
    // ScaleParam Y is 2, so it writes v[1]; All sets all three, and any other axis value writes
    // the scaling back unchanged.
    if (axis == scale_all) v[0] = v[1] = v[2] = m;
    else if (axis >= scale_x && axis <= scale_z) v[axis - scale_x] = m;
    scaling.set(v[0], v[1], v[2]);
    return;
  }
  // Position and rotation read their own axis parameter; an axis outside 0 to 2 writes the triplet
  // back unchanged.
  const int axis = param(kind == t_position ? i_pos_param : i_rot_param).integer();
  if (kind == t_position) {
    POSITION position;
    own.get_position(position);
    position.get(&v[0], &v[1], &v[2]);
    if (axis >= 0 && axis < 3) v[axis] = m;
    position.set(v[0], v[1], v[2]);
  } else {
    ROTATION rotation;
    own.get_rotation(rotation);
    rotation.get(&v[0], &v[1], &v[2]);
    if (axis >= 0 && axis < 3) v[axis] = m;
    rotation.set(v[0], v[1], v[2]);
  }
}

bool bar_plugin::write_text() {
  // The text shows the value itself, not its mapping.
  const float value = param(i_value).number();
  CONTAINER own;
  own.get_local();
  const int kind = param(i_text_param).integer();
  if (kind == text_formatted) {
    FUNCTION formatter;
    own.get_function(formatter, formatter_plugin);
    if (formatter.valid()) {
      // Formatted mode hands the value as %f text, 12.5 as 12.500000, to the formatter's input and
      // reports success even when no formatter is on the container.
      formatted_.set_string(print("%f", static_cast<double>(value)).c_str());
      formatter.set_params(formatted_);
    }
    return true;
  }
  // Float mode keeps two decimals, so 3.14159 gives 3.14; Integer mode prints truncate_to_int of
  // the value.
  const std::string text = kind == text_integer ? print("%d", truncate_to_int(value))
                                                : print("%.2f", static_cast<double>(value));
  text_.set_string(text.c_str());
  GEOMETRY geometry;
  own.get_geometry(geometry);
  // Without a geometry the text is not set and the field ends without a redraw.
  if (!geometry.valid()) return false;
  geometry.set_params(text_);
  return true;
}

void bar_plugin::per_field() {
  // init_pending_ is cleared whatever initialise did, so a failed first binding is retried only by
  // the button or by write_param.
  if (init_pending_) {
    initialise();
    init_pending_ = false;
  }
  if (!ready_) return;
  const float m = mapped();
  switch (param(i_param_type).integer()) {
    case t_param:
      write_param(m);
      break;
    case t_position:
    case t_rotation:
    case t_scale:
      write_triplet(static_cast<target_kind>(param(i_param_type).integer()), m);
      break;
    case t_alpha: {
      CONTAINER own;
      own.get_local();
      ALPHA alpha;
      own.get_alpha(alpha);
      alpha.set(m);
      break;
    }
    case t_text:
      if (!write_text()) return;
      break;
    default:
      break;
  }
  SCENE::redraw();
}

// Each sub-parameter is shown only for its own ParamType; Alpha shows none of them.
void bar_plugin::gui_status() const {
  const int kind = param(i_param_type).integer();
  tkSendGuiParameterShow(p_param_name, kind == t_param);
  tkSendGuiParameterShow(p_pos_param, kind == t_position);
  tkSendGuiParameterShow(p_rot_param, kind == t_rotation);
  tkSendGuiParameterShow(p_scale_param, kind == t_scale);
  tkSendGuiParameterShow(p_text_param, kind == t_text);
  // The editor status of the range and the value follows standalone (what a status means is
  // the editor's).
  const int standalone = param(i_standalone).integer();
  tkSendGuiStatus(p_bar_min, standalone);
  tkSendGuiStatus(p_bar_max, standalone);
  tkSendGuiStatus(p_value, standalone);
}

void bar_plugin::exec_action(int id) {
  if (id == initialise_button) initialise();
}

}  // namespace bar
