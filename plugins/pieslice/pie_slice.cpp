/*
 * Implements Yelton. register_plugin declares the parameters, the Initialize button and the data
 * block size, and each instance keeps a pie_slice in its block. initialise reads the container
 * geometry's type name and binds the angle and rotation records under it, plus the text and
 * formatter records. per_field runs a pending initialise, does nothing while not ready, maps
 * value1 and value2 from BarMin..BarMax onto Obj Min..Obj Max, writes them to the geometry, and
 * places the container and its first sub-container along the slice's middle. It then hides both
 * for a size of 0 and writes the label text.
 */
#include "plugins/pieslice/pie_slice.h"

#include "plugins/bar/chart_registration.h"
#include "plugins/bar/value_mapping.h"
#include "sdk/scene.h"
#include "sdk/transformation.h"

#include <cmath>
#include <cstring>
#include <string>
#include <strings.h>

namespace pieslice {

namespace {

// The order matches text_kind, from No at 0 to Formatted at 3. The trailing nullptr ends the list.
const char* const text_choices[] = {"No", "Integer", "Float", "Formatted", nullptr};
constexpr float full_turn = 360;
constexpr float offset_limit = 100000;
constexpr const char* button_label = "Initialize";
// The longest geometry type name kept, terminator included.
constexpr size_t type_name_capacity = 100;

const char* const info_text =
    "Yelton: this plugin handles one slice of a pie chart managed by Aldous. The incoming "
    "values are normalised into the \"angle\" and \"rotation\" parameters of the Cylinder "
    "geometry of its container, and it manages an optional text object in its child "
    "container. Obj Min and Obj Max: the angles the pie spans. Offset: how far the slice "
    "moves out from the centre of the pie. Text Offset: how far the child container moves "
    "out. Control Text Values: No leaves the text alone, Integer shows the slice's value "
    "rounded, Float shows it with two decimals, Formatted hands it with two decimals to the "
    "trombel plugin of the child container.";

// Puts a container at `distance` from the pie's centre in direction theta, in the x-z plane;
// its height stays.
void place(const CONTAINER& c, float theta, float distance) {
  POSITION position;
  c.get_position(position);
  float x = 0, y = 0, z = 0;
  position.get(&x, &y, &z);
  // Only x and z are replaced. For a middle at 180 degrees, theta is 3pi/2, where cos is 0 and sin
  // is -1, so a distance of 10 gives (0, y, -10).
  position.set(std::cos(theta) * distance, y, std::sin(theta) * distance);
}

}  // namespace

// Registration order fixes the indices. The nine parameters take 0..8 in param_index order, the
// button follows, and the user data takes index 9.
void register_plugin() {
  const float lim = chart::value_limit;
  tkRegisterPlugin(plugin_name);
  tkRegisterPluginType(chart::function_type);
  tkRegisterPluginFolder(chart::folder);
  tkRegisterInfoText(chart::info_key, info_text);
  // The range and the values come from Aldous: the editor does not show them.
  tkRegisterParameterFloat(p_bar_min, "Pie Min", 0, -lim, lim);
  tkHideParameter();
  tkRegisterParameterFloat(p_bar_max, "Pie Max", 100, -lim, lim);
  tkHideParameter();
  tkRegisterParameterFloat(p_value1, "First Value", 0, -lim, lim);
  tkHideParameter();
  tkRegisterParameterFloat(p_value2, "Second Value", 0, -lim, lim);
  tkHideParameter();
  // Obj Min and Obj Max are the target angle range used by mapped().
  tkRegisterParameterFloat(p_cont_from, "Obj Min", 0, 0, full_turn);
  tkRegisterParameterFloat(p_cont_to, "Obj Max", full_turn, 0, full_turn);
  tkRegisterParameterFloat(p_offset, "Offset", 0, 0, offset_limit);
  tkRegisterParameterFloat(p_text_offset, "Text Offset", 0, -offset_limit, offset_limit);
  // The radio stores the choice as an integer, which write_text casts to text_kind.
  tkRegisterParameterRadio(p_text_kind, "Control Text Values", text_none,
                           const_cast<const char**>(text_choices));
  tkRegisterPushButton(button_label, button_label, initialise_button);
  // The private state lies behind the parameters; the size covers both.
  tkRegisterUserData(static_cast<int>(sizeof(block)));
}

// With the default ranges 0..100 and 0..360, a value of 25 maps to 90 degrees, and halving Obj Max
// to 180 halves the result.
float pie_slice::mapped(param_index i) const {
  return map_value(number(i), number(i_bar_min), number(i_bar_max), number(i_cont_from),
                   number(i_cont_to));
}

void pie_slice::initialise() {
  // ready_ drops first, so a failed bind leaves the slice inert: per_field returns early until a
  // later initialise succeeds.
  ready_ = false;
  GEOMETRY geometry;
  geometry.get_local();
  // Without a geometry nothing is bound, yet ready_ still becomes true. A Cylinder added later
  // stays unwritten until Initialize runs again.
  if (geometry.valid()) {
    const char* type = nullptr;
    geometry.get_type(&type);
    std::string kept = type ? type : "";
    // Names of type_name_capacity characters or more are cut to capacity - 1, leaving room for the
    // terminator.
    if (kept.size() >= type_name_capacity) kept.resize(type_name_capacity - 1);
    // A geometry lacking angle or rotation returns here with ready_ false and without a redraw.
    if (!angle_.set_plugin_parameter(kept.c_str(), angle_field)) return;
    if (!rotation_.set_plugin_parameter(kept.c_str(), rotation_field)) return;
    // Either may be missing; a write through an unbound record does nothing.
    text_.set_plugin_parameter(text_plugin, text_field);
    formatted_.set_plugin_parameter(formatter_plugin, formatter_input);
  }
  ready_ = true;
  SCENE::redraw();
}

void pie_slice::write_text(const CONTAINER& label, const GEOMETRY& geometry) {
  const auto kind = static_cast<text_kind>(params_[i_text_kind].integer());
  if (kind == text_none) return;
  const char* type = nullptr;
  geometry.get_type(&type);
  // The host's text geometry, whichever case the host spells its type name in.
  if (!type || strcasecmp(type, text_geometry_type) != 0) return;
  // The text shows value2, the slice's size, not its mapped angle.
  const float value = number(i_value2);
  // Integer and Float write into the label's text geometry itself. Formatted leaves that text
  // alone and writes into the trombel function on the label container, and only when that function
  // exists.
  if (kind == text_integer || kind == text_float) {
    text_.set_string(slice_text(kind, value).c_str());
    geometry.set_params(text_);
  } else if (kind == text_formatted) {
    FUNCTION formatter;
    label.get_function(formatter, formatter_plugin);
    if (formatter.valid()) {
      formatted_.set_string(slice_text(kind, value).c_str());
      formatter.set_params(formatted_);
    }
  }
}

void pie_slice::per_field() {
  // Creation only sets the flag, so binding waits for the first field. Because the flag is cleared
  // here, a failed bind is not retried until Initialize is pressed.
  if (init_pending_) {
    initialise();
    init_pending_ = false;
  }
  if (!ready_) return;
  GEOMETRY geometry;
  geometry.get_local();
  if (!geometry.valid()) return;

  const float rotation = mapped(i_value1);  // where the slice starts
  const float angle = mapped(i_value2);     // how far it spans
  SCENE::redraw();
  angle_.set_float(angle);
  rotation_.set_float(rotation);
  geometry.set_params(angle_);
  geometry.set_params(rotation_);

  CONTAINER own;
  own.get_local();
  if (!own.valid()) return;
  const float theta = slice_direction(rotation, angle);
  // An empty slice is hidden together with its text.
  const int shown = number(i_value2) != 0;
  // Only a size of exactly 0 hides the slice; a negative value2 still shows.
  place(own, theta, number(i_offset));
  own.set_active(shown);

  // label is a copy of own stepped down to its first sub-container. Without one, or without a
  // geometry on it, the slice is still turned and placed, but the label is left alone.
  CONTAINER label = own;
  label.level_down();
  if (!label.valid()) return;
  GEOMETRY label_geometry;
  label.get_geometry(label_geometry);
  if (!label_geometry.valid()) return;
  place(label, theta, number(i_text_offset));
  label.set_active(shown);
  write_text(label, label_geometry);
}

void pie_slice::exec_action(int id) {
  // Only the Initialize button, with id 1, is handled.
  if (id == initialise_button) initialise();
}

}  // namespace pieslice
