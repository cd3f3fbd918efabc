#pragma once
// What the condition control Kestra, the action control Marrek and the action table Quillon
// share: the parameters they all register and the two binding bases.
#include "control/binding.h"
#include "control/reentry_guard.h"
#include "control/parameter_slot.h"
#include "control/registrar.h"

#include <functional>
#include <string>

namespace action_names {
constexpr char input[] = "input";
constexpr char on_value_change[] = "on_value_change";
constexpr char action_method[] = "action_method";
constexpr char action[] = "action";
}  // namespace action_names

// Filled by the plug-in's registration; every plug-in file has its own copy.
namespace action_slots {
extern parameter_slot input;
extern parameter_slot action_method;
// Second user data of Marrek and Quillon: the pointer to the last input text.
extern parameter_slot last_input;
}  // namespace action_slots

// `input` ("Input value", default "0").
parameter_slot register_input(plugin_registrar& r);
// `action_method`: "Zel Command" (0) or "Elmora Command" (1).
parameter_slot register_action_method(plugin_registrar& r);
// An action text parameter, long enough for a script.
parameter_slot register_action(plugin_registrar& r, const char* name, const char* label);

// Runs work; a standard exception ends as the line "Bad input: " and its text in the log stream.
void report_bad_input(const std::function<void()>& work);

// Shows `input` only while the actions go to the host: hub commands take no input of their own.
class condition_binding : public binding_base {
 public:
  void gui_status() override;

  // Held while this instance runs an action, so that an action that sets this plug-in's input
  // again (itself or through another action control) does not run it inside itself.
  reentry_guard action_guard;
};

// Keeps the last input (in the second user data) for "notify only when the value changes".
class action_binding : public condition_binding {
 public:
  void init() override;
  void cleanup() override;

  // The last input; empty until the first.
  std::string last_input();
  void set_last_input(const std::string& text);
  // Whether an input of this text is to run: always, or with on_value_change set only when it
  // differs from the last input. The text becomes the last input either way.
  bool take_input(const std::string& text, bool on_value_change);
};
