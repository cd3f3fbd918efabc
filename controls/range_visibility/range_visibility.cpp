/*
 * Registers the Delmar control's parameters and, on each new input, makes its own container active
 * or inactive. rebuild_fields exposes the input as one float field at the own container's
 * reference. changed reacts only to the input slot: apply_range_input parses the trimmed text as a
 * finite float and compares it with both bounds, inclusively. Bounds and visibility are read only
 * during that call, so changing them alone does nothing until the next input arrives.
 */
#include "controls/range_visibility/range_visibility.h"

#include "control/field_descriptor.h"
#include "control/registrar.h"
#include "sdk/container.h"
#include "sdk/finite_number.h"
#include "sdk/zelutil.h"

#include <boost/lexical_cast.hpp>

#include <cfloat>
#include <iostream>
#include <string>

namespace delmar {

namespace slots {
parameter_slot input;
parameter_slot input_min;
parameter_slot input_max;
parameter_slot visibility;
}  // namespace slots

namespace {

constexpr char short_text[] =
    "Will hide or show the container it sits on if the input value is in\ngiven range.";
constexpr int text_width = 32;
constexpr int text_max_length = 256;
constexpr char trimmed[] = " \t\n";
constexpr char not_a_number[] = "Invalid input value, must be base 10 floating point.\n";

// Strips spaces, tabs and line breaks from both ends, e.g. "\n-11" gives "-11"; all-blank text
// gives an empty string.
std::string trim(const std::string& text) {
  const std::string::size_type first = text.find_first_not_of(trimmed);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(trimmed) - first + 1);
}

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, "");
  slots::input =
      r.register_string(names::input, "Input value", "", text_width, text_max_length, "");
  slots::input_min =
      r.register_float(names::input_min, "Lower range bound", -10, -FLT_MAX, FLT_MAX);
  slots::input_max =
      r.register_float(names::input_max, "Upper range bound", 10, -FLT_MAX, FLT_MAX);
  static const char* choices[] = {"Hide", "Show", nullptr};
  slots::visibility = r.register_radio(names::visibility, "Visibility in range", 1, choices);
}

void binding::rebuild_fields() {
  control_field_descriptor d;
  d.field_id = get_text_or_empty(data, control_slots::field_id);
  d.location = zelutil::local_container_reference() + "*FUNCTION*" + names::plugin + "*" +
               names::input;
  // No range is set, so the field is listed with empty bounds.
  d.type = "float";
  d.description = get_text_or_empty(data, control_slots::description);
  add_field(d.text(), "", "");
}

// Returns true for every index, field id included; the tests show that a new field id leaves the
// listed field unchanged.
bool binding::changed(int index) {
  if (index == slots::input.index) {
    try {
      apply_range_input();
    } catch (const std::exception& e) {
      std::clog << "Bad input: " << e.what() << "\n";
    }
  }
  return true;  // the ranges and the visibility take effect at the next input
}

void binding::apply_range_input() {
  CONTAINER own;
  own.get_local();
  // Without a local container there is nothing to show or hide, so the input is ignored.
  if (!own.valid()) return;
  float x = 0;
  try {
    // Only a lexical-cast failure is handled here, leaving the container as it was; anything else
    // finite_float throws goes on to the catch in changed.
    x = zelutil::finite_float(trim(get_text_or_empty(data, slots::input)));
  } catch (const boost::bad_lexical_cast&) {
    std::clog << not_a_number;
    return;
  }
  const bool in_range =
      get_float(data, slots::input_min) <= x && x <= get_float(data, slots::input_max);
  const bool show_in_range = get_int(data, slots::visibility) != 0;
  // Active when the range test agrees with the chosen meaning, e.g. Hide (0) with 10.5 against
  // -10..10 gives false == false, so the container is shown.
  own.set_active(in_range == show_in_range ? 1 : 0);
}

}  // namespace delmar
