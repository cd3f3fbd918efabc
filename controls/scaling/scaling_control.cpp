/*
 * Registers Sorrel's nine parameters, lists one float field on its own input for the hub, and
 * applies each new input to the container's scaling. changed passes only the input slot to
 * apply_scaling_input. That method maps the input linearly from the input range onto the scale
 * range and writes the result into the axes whose control flag is set. With a stop keyframe named,
 * it reads the current values from that key through host queries and writes the result back to the
 * key with a SET command. Both modes end with a redraw.
 */
#include "controls/scaling/scaling_control.h"

#include "control/field_descriptor.h"
#include "control/registrar.h"
#include "sdk/container.h"
#include "sdk/finite_number.h"
#include "sdk/scene.h"
#include "sdk/system.h"
#include "sdk/transformation.h"
#include "sdk/zelutil.h"

#include <boost/lexical_cast.hpp>

#include <iostream>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace sorrel {

namespace slots {
// register_plugin fills these slots; changed compares a changed index against input.index.
parameter_slot input_min;
parameter_slot input_max;
parameter_slot scale_min;
parameter_slot scale_max;
parameter_slot control_x;
parameter_slot control_y;
parameter_slot control_z;
parameter_slot input;
parameter_slot stop_kframe;
}  // namespace slots

namespace {

constexpr char short_text[] =
    "Presents normalized scaling and allows binding of input value to a\n    Elmora.";
constexpr char long_text[] =
    "The input range is the range of accepted input values.\n"
    "The scale range is the range of values applied to the scaling\n"
    "    transformation.\n"
    "The input value is the value that should be normalized using the\n"
    "    above range specifications, and applied to the container\n"
    "    scaling.\n"
    "The Stop Keyframe is the keyframe that should be updated with scaling\n"
    "    values if the scaling is animated.\n";

// Bounds both ways for the four range parameters.
constexpr float range_limit = 100000000.0f;
constexpr int text_width = 32;
constexpr int text_max_length = 256;
// Comes after the container reference and before the key name, so the trailing '$' leads into the
// name, as in "...*KEY*$end*VALUE".
constexpr char key_path[] = "*TRANSFORMATION*SCALING*ANIMATION*KEY*$";
// Indexed like current[] in apply_scaling_input: 0 is X, 1 is Y, 2 is Z.
constexpr const char* axes[] = {"X", "Y", "Z"};
constexpr char bad_range[] = "Bad input range";

// A number at the start of a host answer, as a stream reads it; 0 when none reads.
float leading_number(const std::string& text) {
  std::istringstream in(text);
  // The classic locale keeps '.' as the decimal point whatever the global locale is, so "12.5"
  // reads as 12.5.
  in.imbue(std::locale::classic());
  float value = 0;
  // An answer that does not start with a number reads as 0, and that axis then starts from 0.
  if (!(in >> value)) return 0;
  return value;
}

std::string number_text(float value) {
  std::ostringstream out;
  // Default stream precision gives six significant digits, so 12.5 prints as "12.5".
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

}  // namespace

// The slots take consecutive indices in this order, after the registrar's common parameters.
void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, long_text);
  slots::input_min =
      r.register_float(names::input_min, "Minimum input", 0, -range_limit, range_limit);
  slots::input_max =
      r.register_float(names::input_max, "Maximum input", 100, -range_limit, range_limit);
  slots::scale_min =
      r.register_float(names::scale_min, "Minimum scaling", 0, -range_limit, range_limit);
  slots::scale_max =
      r.register_float(names::scale_max, "Maximum scaling", 100, -range_limit, range_limit);
  slots::control_x = r.register_bool(names::control_x, "Control X", true);
  slots::control_y = r.register_bool(names::control_y, "Control Y", true);
  slots::control_z = r.register_bool(names::control_z, "Control Z", true);
  slots::input = r.register_string(names::input, "Input value", "1.0", text_width,
                                   text_max_length, "");
  slots::stop_kframe = r.register_string(names::stop_kframe, "Stop Keyframe", "", text_width,
                                         text_max_length, "");
}

void binding::rebuild_fields() {
  control_field_descriptor d;
  d.field_id = get_text_or_empty(data, control_slots::field_id);
  // The field points the hub at this function's own input parameter, so a hub write reaches
  // changed.
  d.location = zelutil::local_container_reference() + "*FUNCTION*" + names::plugin + "*" +
               names::input;
  d.type = "float";
  d.min = descriptor_number(get_float(data, slots::input_min));
  d.max = descriptor_number(get_float(data, slots::input_max));
  d.description = get_text_or_empty(data, control_slots::description);
  add_field(d.text(), "", "");
}

// Returns true only for the input slot. A failed apply is logged and still returns true.
bool binding::changed(int index) {
  if (index != slots::input.index) return false;
  try {
    apply_scaling_input();
  } catch (const std::exception& e) {
    std::clog << "Bad input: " << e.what() << "\n";
  }
  return true;
}

void binding::apply_scaling_input() {
  CONTAINER own;
  own.get_local();
  // Without a local container, nothing is read or written.
  if (!own.valid()) return;
  SCALING scaling;
  own.get_scaling(scaling);
  const std::string reference = zelutil::object_reference(own);
  const std::string key = get_text_or_empty(data, slots::stop_kframe);
  // Keyframe mode is chosen only by a non-empty stop keyframe name.
  const bool keyframe_mode = !key.empty();

  // Starting values for every axis: axes whose control flag is off are written back unchanged.
  float current[3] = {0, 0, 0};
  if (keyframe_mode) {
    for (int axis = 0; axis < 3; ++axis)
      current[axis] = leading_number(
          zelutil::send_query(reference + key_path + key + "*VALUE*" + axes[axis] + " GET "));
  } else {
    scaling.get(&current[0], &current[1], &current[2]);
  }

  // The input and range checks come after the key queries, so in keyframe mode the three GETs are
  // sent even when the input is then refused.
  const float x = zelutil::finite_float(get_text_or_empty(data, slots::input));
  const float input_min = get_float(data, slots::input_min);
  const float input_max = get_float(data, slots::input_max);
  // Equal bounds would make the span zero and the division below undefined.
  if (input_max == input_min) throw std::range_error(bad_range);
  const float scale_min = get_float(data, slots::scale_min);
  const float scale_max = get_float(data, slots::scale_max);
  // The spans and the result are single precision, as the scaling is; the mapping between them
  // runs in double so that the result is rounded once (15 of 0..100 onto 0..100 stays 15).
  const float input_span = input_max - input_min;
  const float scale_span = scale_max - scale_min;
  // Nothing is clamped. Input 25 with input range 10..20 and scale range 1..3 gives (25-10)/10*2+1
  // = 4.
  const float s = static_cast<float>((static_cast<double>(x) - input_min) / input_span *
                                         scale_span + scale_min);

  const parameter_slot* controls[] = {&slots::control_x, &slots::control_y, &slots::control_z};
  for (int axis = 0; axis < 3; ++axis)
    if (get_bool(data, *controls[axis])) current[axis] = s;
  // All three axes are set, including the unchanged ones.
  scaling.set(current[0], current[1], current[2]);

  if (keyframe_mode) {
    // The key receives all three axis values, not only the controlled ones. The answer to the
    // command is not looked at.
    const std::string command = "-1 " + reference + key_path + key + "*VALUE SET " +
                                number_text(current[0]) + " " + number_text(current[1]) + " " +
                                number_text(current[2]);
    const char* answer = nullptr;
    TARNAK::send_command(command.c_str(), &answer);
  }
  SCENE::redraw();
}

}  // namespace sorrel
