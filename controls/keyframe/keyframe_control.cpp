/*
 * Carries the Pellam control: register_plugin fills the parameter slots, and binding lists a float
 * field for the input and, when expose_time is set, one for the keyframe's time. A change of input
 * maps the number linearly from the input range onto the value range and sets the named key's
 * value. A change of key_time sets that key's time. Both write to the animation of the own
 * container, or of its parent when control_parent is set and a parent exists; any other parameter
 * change, and any button, rebinds.
 */
#include "controls/keyframe/keyframe_control.h"

#include "control/field_descriptor.h"
#include "control/registrar.h"
#include "sdk/container.h"
#include "sdk/finite_number.h"
#include "sdk/system.h"
#include "sdk/zelutil.h"

#include <boost/lexical_cast.hpp>

#include <cfloat>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace pellam {

namespace slots {
parameter_slot expose_time;
parameter_slot control_parent;
parameter_slot input_min;
parameter_slot input_max;
parameter_slot value_min;
parameter_slot value_max;
parameter_slot input;
parameter_slot key_time;
parameter_slot keyframe;
}  // namespace slots

namespace {

constexpr char short_text[] = "Control keyframe values,";
constexpr char long_text[] =
    "The input range is the range of accepted input values.\n"
    "The value range is the range of applied to the keyframe.\n"
    "The Stop Keyframe is the keyframe that should be updated with input value.\n"
    "$Id: controls/keyframe/keyframe_control.cpp 1.0 Pellam $\n";

constexpr int text_width = 32;
constexpr int text_max_length = 256;
// Used in the field id when no keyframe is named: field id f gives f.noname.
constexpr char unnamed_key[] = "noname";
constexpr char key_path[] = "*ANIMATION*KEY*$";
constexpr char time_range[] = "0:100000";  // fixed range of the time field
constexpr int value_digits = 16;
constexpr char bad_range[] = "Bad input range";
constexpr char bad_input[] = "Bad input: ";

// The classic locale keeps the decimal point a dot whatever the global locale, and sixteen
// significant digits are written, so 0.25 becomes 0.25 and 1/3 becomes 0.3333333333333333.
std::string value_text(double value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(value_digits);
  out << value;
  return out.str();
}

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, long_text);
  slots::expose_time = r.register_bool(names::expose_time, "Expose time", false);
  slots::control_parent = r.register_bool(names::control_parent, "Control parent", false);
  // The ranges span every finite float, so any finite number is accepted.
  slots::input_min = r.register_float(names::input_min, "Minimum input", 0, -FLT_MAX, FLT_MAX);
  slots::input_max = r.register_float(names::input_max, "Maximum input", 100, -FLT_MAX, FLT_MAX);
  slots::value_min = r.register_float(names::value_min, "Minimum value", 0, -FLT_MAX, FLT_MAX);
  slots::value_max = r.register_float(names::value_max, "Maximum value", 100, -FLT_MAX, FLT_MAX);
  slots::input = r.register_string(names::input, "Input value", "1.0", text_width,
                                   text_max_length, "");
  slots::key_time = r.register_string(names::key_time, "Keyframe time", "", text_width,
                                      text_max_length, "");
  slots::keyframe = r.register_string(names::keyframe, "Keyframe", "", text_width,
                                      text_max_length, "");
}

void binding::rebuild_fields() {
  const std::string reference = zelutil::local_container_reference();
  const std::string key = get_text_or_empty(data, slots::keyframe);
  const std::string field_id = get_text_or_empty(data, control_slots::field_id);
  const std::string key_name = key.empty() ? unnamed_key : key;
  const std::string own = reference + "*FUNCTION*" + names::plugin + "*";

  control_field_descriptor value;
  // Example: field id f, keyframe k and own reference #3 give a field f.k at
  // #3*FUNCTION*Pellam*input, and, with the time exposed, f.k_time at #3*FUNCTION*Pellam*key_time
  // with range 0:100000.
  value.field_id = field_id + "." + key_name;
  value.location = own + names::input;
  value.type = "float";
  value.min = descriptor_number(get_float(data, slots::input_min));
  value.max = descriptor_number(get_float(data, slots::input_max));
  value.description = get_text_or_empty(data, control_slots::description);
  add_field(value.text(), "", "");

  if (get_bool(data, slots::expose_time)) {
    add_field(field_id + "." + key_name + "_time:" + own + names::key_time + ":float:" +
                  time_range + "::" + value.description,
              "", "");
  }
}

void binding::exec_action(int) { rebind(data); }

void binding::gui_status() {
  // The key_time parameter is shown in the editor only while the time is exposed.
  tkSendGuiParameterShow(names::key_time, get_bool(data, slots::expose_time) ? 1 : 0);
}

bool binding::changed(int index) {
  // Any other index returns false, so the caller rebinds; input and key_time return true even when
  // applying them fails.
  if (index != slots::input.index && index != slots::key_time.index) return false;
  try {
    if (index == slots::input.index)
      apply_keyframe_value();
    else
      apply_keyframe_time();
  } catch (const std::exception& e) {
    // Errors are reported in the editor rather than passed on; an empty input range arrives here.
    GUI::send_error_msg((std::string(bad_input) + e.what()).c_str());
  }
  return true;
}

std::string binding::keyframe_target() const {
  CONTAINER own;
  own.get_local();
  if (get_bool(data, slots::control_parent)) {
    CONTAINER parent = own;
    parent.level_up();
    // The parent is used only when level_up leaves a valid container; at the top the own container
    // is targeted.
    if (parent.valid()) return zelutil::object_reference(parent);
  }
  return zelutil::object_reference(own);
}

void binding::apply_keyframe_value() {
  const double input_min = get_float(data, slots::input_min);
  const double input_max = get_float(data, slots::input_max);
  double x = input_min;
  try {
    x = zelutil::finite_double(get_text_or_empty(data, slots::input));
  } catch (const boost::bad_lexical_cast&) {
    // An input that does not read counts as the bottom of the input range.
  }
  // The range is checked after reading the input, so an empty range is refused even for an
  // unreadable input.
  if (input_max == input_min) throw std::range_error(bad_range);
  // Example: input range 0 to 100 and value range 0 to 10 map an input of 25 to 2.5 and an input
  // of 150 to 15; an unreadable input gives 0.
  const double value_min = get_float(data, slots::value_min);
  const double value_max = get_float(data, slots::value_max);
  // Not held to the ranges: an input outside its range gives a value outside the value range.
  const double value =
      value_min + (value_max - value_min) * ((x - input_min) / (input_max - input_min));

  const std::string key = get_text_or_empty(data, slots::keyframe);
  // Without a keyframe name the value is computed but nothing is sent.
  if (key.empty()) return;
  const std::string command =
      "-1 " + keyframe_target() + key_path + key + "*VALUE SET " + value_text(value);
  const char* answer = nullptr;
  TARNAK::send_command(command.c_str(), &answer);
}

void binding::apply_keyframe_time() {
  const std::string key = get_text_or_empty(data, slots::keyframe);
  const std::string time_text = get_text_or_empty(data, slots::key_time);
  // The time is set only when both a key and a time are given; an unreadable time is ignored, with
  // no error shown.
  if (key.empty() || time_text.empty()) return;
  float time = 0;
  try {
    time = zelutil::finite_float(time_text);
  } catch (const boost::bad_lexical_cast&) {
    return;
  }
  zelutil::send_command(keyframe_target() + key_path + key + "*TIME SET " +
                        descriptor_number(time));
}

}  // namespace pellam
