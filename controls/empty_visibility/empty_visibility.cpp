#include "controls/empty_visibility/empty_visibility.h"

#include "control/field_descriptor.h"
#include "control/registrar.h"
#include "sdk/container.h"
#include "sdk/zelutil.h"

#include <iostream>

namespace jessop {

namespace slots {
parameter_slot input;
parameter_slot treat_input_as_numerical;
}  // namespace slots

namespace {

constexpr char short_text[] = "Will hide the container it sits on if the input value is empty\n";
constexpr int text_width = 32;
constexpr int text_max_length = 256;
constexpr char trimmed[] = " \t\n";
constexpr const char* zero_texts[] = {"0", "0.0"};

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
  // Set by the control application, not by the designer: the editor starts without it. Hidden
  // where it is registered, since the editor takes calls on its panel only while it asks for
  // the panel's state.
  tkHideParameter();
  slots::treat_input_as_numerical = r.register_bool(
      names::treat_input_as_numerical, "Treat input as numerical (hide on zero)", true);
}

bool shows(const std::string& input, bool numerical) {
  const std::string value = trim(input);
  if (value.empty()) return false;
  if (!numerical) return true;
  for (const char* zero : zero_texts)
    if (value == zero) return false;
  return true;
}

void binding::rebuild_fields() {
  control_field_descriptor d;
  d.field_id = get_text_or_empty(data, control_slots::field_id);
  d.location = zelutil::local_container_reference() + "*FUNCTION*" + names::plugin + "*" +
               names::input;
  d.description = get_text_or_empty(data, control_slots::description);
  add_field(d.text(), "", "");
}

bool binding::changed(int index) {
  if (index == slots::input.index) {
    try {
      apply_empty_input();
    } catch (const std::exception& e) {
      std::clog << "Bad input: " << e.what() << "\n";
    }
  }
  return true;  // treat_input_as_numerical takes effect at the next input
}

void binding::apply_empty_input() {
  CONTAINER own;
  own.get_local();
  if (!own.valid()) return;
  own.set_active(shows(get_text_or_empty(data, slots::input),
                       get_bool(data, slots::treat_input_as_numerical))
                     ? 1
                     : 0);
}

}  // namespace jessop
