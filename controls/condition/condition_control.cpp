/*
 * Implements the Kestra condition control. register_plugin fills the parameter slots that every
 * later lookup reads, so it must run before any binding uses them. condition_holds compares the
 * input with the arguments, as floats or as text. The binding exposes the input as one field,
 * shows the settings that apply, and on a change of any compared parameter runs the action or the
 * else action through action_guard.
 */
#include "controls/condition/condition_control.h"

#include "control/field_descriptor.h"
#include "controls/action/action_text.h"
#include "sdk/container.h"
#include "sdk/finite_number.h"
#include "sdk/system.h"
#include "sdk/zelapi.h"
#include "sdk/zelutil.h"

#include <boost/lexical_cast.hpp>

#include <iostream>

namespace kestra {

namespace slots {
// Filled by register_plugin; binding reads and shows parameters through these slots.
parameter_slot format;
parameter_slot condition;
parameter_slot arguments;
parameter_slot action;
parameter_slot use_else_action;
parameter_slot else_action;
}  // namespace slots

namespace {

constexpr char failed[] = "Kestra failed, check console log.";
constexpr char line_breaks[] = "\r\n";
// The null ends each choice list, and the positions match format_choice and condition_choice.
const char* format_choices[] = {"Number", "Text", nullptr};
const char* condition_choices[] = {"<", ">", "<=", ">=", "=", nullptr};

// Strips only "\r" and "\n", so "\r\nabc\n" becomes "abc" while blanks and tabs stay.
std::string trim_line_breaks(const std::string& text) {
  const size_t first = text.find_first_not_of(line_breaks);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(line_breaks) - first + 1);
}

}  // namespace

invalid_compare::invalid_compare(const std::string& input, const std::string& arguments)
    : std::runtime_error("Kestra: Invalid floating point data in input arguments:\n\t " + input +
                         ", " + arguments + "\n") {}

void register_plugin() {
  // The order of these calls is the order in which the registrations appear to the host.
  control_plugin_registrar r(names::plugin, "", "");
  action_slots::input = register_input(r);
  // The format defaults to Text (1) and the condition to "=" (4).
  slots::format = r.register_radio(names::format, "Format", text, format_choices);
  slots::condition = r.register_radio(names::condition, "Condition", equal, condition_choices);
  slots::arguments = r.register_string(names::arguments, "Arguments", "", 32, 256, "");
  action_slots::action_method = register_action_method(r);
  slots::action = register_action(r, action_names::action, "Action");
  slots::use_else_action = r.register_bool(names::use_else_action, "Use else commands", false);
  slots::else_action = register_action(r, names::else_action, "Else Action");
}

bool condition_holds(int format, int condition, const std::string& input,
                     const std::string& arguments) {
  // Text mode ignores the condition and compares for equality, trimming only the input: " abc"
  // still differs from "abc".
  if (format != number) return trim_line_breaks(input) == arguments;
  // "nan" and "inf" read as floats, but no comparison with them means what the designer meant.
  float a = 0, b = 0;
  // Both conversions share one try, so a failure in either one reports both texts together.
  try {
    a = zelutil::finite_float(input);
    b = zelutil::finite_float(arguments);
  } catch (const boost::bad_lexical_cast&) {
    throw invalid_compare(input, arguments);
  }
  switch (condition) {
    case less: return a < b;
    case greater: return a > b;
    case less_equal: return a <= b;
    case greater_equal: return a >= b;
    case equal: return a == b;
    // A condition index outside the enum holds for nothing.
    default: return false;
  }
}

void binding::rebuild_fields() {
  CONTAINER own;
  own.get_local();
  control_field_descriptor d;
  d.field_id = get_text_or_empty(data, control_slots::field_id);
  // The location points at the own container's Kestra input, so a SET through the field lands in
  // action_slots::input.
  d.location = zelutil::object_reference(own) + "*FUNCTION*" + names::plugin + "*" +
               action_names::input;
  // Text format gives a "text" field, and every other format gives "float".
  d.type = get_int(data, slots::format) == text ? "text" : "float";
  d.description = get_text_or_empty(data, control_slots::description);
  add_field(d.text(), "", "");
}

void binding::gui_status() {
  condition_binding::gui_status();
  tkSendGuiParameterShow(names::else_action, get_bool(data, slots::use_else_action));
  tkSendGuiParameterShow(names::condition, get_int(data, slots::format) == number);
}

bool binding::changed(int index) {
  report_bad_input([this, index] {
    // A new format rebinds first so the field's type changes, and then it still evaluates with the
    // new format.
    if (index == slots::format.index) rebind(data);
    if (index == action_slots::input.index || index == slots::format.index ||
        index == slots::condition.index || index == slots::arguments.index)
      evaluate();
    else
      rebind(data);
  });
  // The change counts as handled even when the work inside report_bad_input failed.
  return true;
}

void binding::evaluate() {
  const char* input = get_text(data, action_slots::input);
  const char* arguments = get_text(data, slots::arguments);
  // Without both texts there is nothing to compare and no action runs.
  if (!input || !arguments) return;
  bool holds = false;
  try {
    holds = condition_holds(get_int(data, slots::format), get_int(data, slots::condition), input,
                            arguments);
  } catch (const invalid_compare& e) {
    // The details go to the console, and the GUI only gets the generic failure text; neither
    // action runs.
    std::clog << e.what();
    GUI::send_error_msg(failed);
    return;
  }
  const int method = get_int(data, action_slots::action_method);
  // If the condition holds, the action runs; if not, the else action runs only when it is enabled;
  // otherwise nothing runs.
  const parameter_slot* action = holds ? &slots::action
                                 : get_bool(data, slots::use_else_action) ? &slots::else_action
                                                                          : nullptr;
  if (!action) return;
  const std::string text = get_text_or_empty(data, *action);
  // The action text is run with the chosen method inside action_guard under the plugin name, and
  // the tests expect an action that sets this input again to run only once.
  action_guard.run(names::plugin, [&text, method] { action_text::run(text, method); });
}

}  // namespace kestra
