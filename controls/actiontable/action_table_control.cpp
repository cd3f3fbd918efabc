/*
 * Registers the Quillon plug-in and handles changes to its parameters. register_plugin registers
 * the shared slots, then a value and an action for each row, then the default action. changed
 * rebinds for any parameter but input. An input that take_input accepts runs run_table under the
 * reentry guard, and run_table runs the action of every row whose value equals the input, or the
 * default action when none does.
 */
#include "controls/actiontable/action_table_control.h"

#include "control/field_descriptor.h"
#include "controls/action/action_text.h"
#include "sdk/container.h"
#include "sdk/zelutil.h"

#include <string>

namespace quillon {

namespace slots {
parameter_slot on_value_change;
parameter_slot values[rows];
parameter_slot actions[rows];
parameter_slot default_action;
}  // namespace slots

namespace {
constexpr int value_width = 32;
constexpr int value_max_length = 256;
}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, "", "");
  action_slots::last_input = r.register_user_data();
  action_slots::input = register_input(r);
  slots::on_value_change =
      r.register_bool(action_names::on_value_change, "Notify Only When Value Change", false);
  action_slots::action_method = register_action_method(r);
  // Each row's value and action are registered together: value_1, action_1, value_2, action_2 and
  // so on.
  for (int i = 0; i < rows; ++i) {
    const std::string row = std::to_string(i + 1);
    slots::values[i] = r.register_string(("value_" + row).c_str(), ("Value " + row).c_str(), "",
                                         value_width, value_max_length, "");
    slots::actions[i] =
        register_action(r, ("action_" + row).c_str(), ("Action " + row).c_str());
  }
  slots::default_action = register_action(r, names::default_action, "Default Action");
}

void binding::rebuild_fields() {
  CONTAINER own;
  own.get_local();
  control_field_descriptor d;
  d.field_id = get_text_or_empty(data, control_slots::field_id);
  d.location = zelutil::object_reference(own) + "*FUNCTION*" + names::plugin + "*" +
               action_names::input;
  d.description = get_text_or_empty(data, control_slots::description);
  add_field(d.text(), "", "");
}

bool binding::changed(int index) {
  report_bad_input([this, index] {
    if (index != action_slots::input.index) {
      rebind(data);
      return;
    }
    // The input is read once, before the guard, and handed to run_table.
    const std::string input = get_text_or_empty(data, action_slots::input);
    if (take_input(input, get_bool(data, slots::on_value_change)))
      action_guard.run(names::plugin, [this, &input] { run_table(input); });
  });
  return true;
}

void binding::run_table(const std::string& input) {
  const int method = get_int(data, action_slots::action_method);
  bool matched = false;
  for (int i = 0; i < rows; ++i) {
    // Compares whole strings exactly. With values "1", "" and "1" and the input "1", rows 1 and 3
    // run in order, and an empty input matches every empty value.
    if (input != get_text_or_empty(data, slots::values[i])) continue;
    matched = true;
    action_text::run(get_text_or_empty(data, slots::actions[i]), method);
  }
  // The default action runs only when no row matched, never as well as a row.
  if (!matched) action_text::run(get_text_or_empty(data, slots::default_action), method);
}

}  // namespace quillon
