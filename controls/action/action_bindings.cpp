/*
 * Defines the parameter slots and the registration helpers the action controls share, and their
 * two binding bases. condition_binding shows or hides `input` according to action_method.
 * action_binding keeps the last input text in a heap string whose pointer sits in the last_input
 * user data: init allocates it, and cleanup frees it and clears the pointer. last_input and
 * set_last_input both cope with a null pointer, and take_input compares a new input with the
 * stored one to decide whether it runs.
 */
#include "controls/action/action_bindings.h"

#include "controls/action/action_text.h"
#include "sdk/zelapi.h"

#include <exception>
#include <iostream>

namespace action_slots {
parameter_slot input;
parameter_slot action_method;
parameter_slot last_input;
}  // namespace action_slots

namespace {

constexpr char bad_input[] = "Bad input: ";
constexpr int input_width = 32;
constexpr int input_max_length = 256;
constexpr int action_width = 64;
constexpr int action_max_length = 65536;
// The nullptr ends the list, and the order gives the choices 0 and 1, the values of
// action_text::method.
const char* method_choices[] = {"Zel Command", "Elmora Command", nullptr};

}  // namespace

parameter_slot register_input(plugin_registrar& r) {
  return r.register_string(action_names::input, "Input value", "0", input_width, input_max_length,
                           "");
}

parameter_slot register_action_method(plugin_registrar& r) {
  return r.register_radio(action_names::action_method, "Action Type", action_text::zel_command,
                          method_choices);
}

parameter_slot register_action(plugin_registrar& r, const char* name, const char* label) {
  return r.register_string(name, label, "", action_width, action_max_length, "");
}

// Only exceptions derived from std::exception are caught and logged; any others pass on to the
// caller.
void report_bad_input(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& e) {
    std::clog << bad_input << e.what() << "\n";
  }
}

void condition_binding::gui_status() {
  tkSendGuiParameterShow(action_names::input,
                         get_int(data, action_slots::action_method) == action_text::zel_command);
}

void action_binding::init() { set_pointer(data, action_slots::last_input, new std::string()); }

void action_binding::cleanup() {
  delete get_pointer<std::string>(data, action_slots::last_input);
  set_pointer<std::string>(data, action_slots::last_input, nullptr);
}

std::string action_binding::last_input() {
  const std::string* last = get_pointer<std::string>(data, action_slots::last_input);
  // A null pointer reads as empty, so with on_value_change set, a first empty input counts as no
  // change.
  return last ? *last : std::string();
}

void action_binding::set_last_input(const std::string& text) {
  std::string* last = get_pointer<std::string>(data, action_slots::last_input);
  // With no string held, for example after cleanup, a new one is allocated for the text.
  if (last)
    *last = text;
  else
    set_pointer(data, action_slots::last_input, new std::string(text));
}

bool action_binding::take_input(const std::string& text, bool on_value_change) {
  // For example, with on_value_change set and the last input "a": "a" gives false and "b" gives
  // true. Without on_value_change, every input gives true.
  const bool run = !on_value_change || text != last_input();
  set_last_input(text);
  return run;
}
