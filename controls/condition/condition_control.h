#pragma once
// The condition control Kestra: exposes its `input` as one text or float field; whenever the
// input, the format, the condition or the argument changes, it compares the input with the
// argument and runs its action when the comparison holds, or its else action when it does not.
#include "controls/action/action_bindings.h"

#include <stdexcept>
#include <string>

namespace kestra {

namespace names {
constexpr char plugin[] = "Kestra";
constexpr char format[] = "format";
constexpr char condition[] = "condition";
constexpr char arguments[] = "arguments";
constexpr char use_else_action[] = "use_else_action";
constexpr char else_action[] = "else_action";
}  // namespace names

namespace slots {
extern parameter_slot format;
extern parameter_slot condition;
extern parameter_slot arguments;
extern parameter_slot action;
extern parameter_slot use_else_action;
extern parameter_slot else_action;
}  // namespace slots

enum format_choice : int { number = 0, text = 1 };
enum condition_choice : int { less = 0, greater, less_equal, greater_equal, equal };

// A number comparison with an input or argument that is not one number.
class invalid_compare : public std::runtime_error {
 public:
  invalid_compare(const std::string& input, const std::string& arguments);
};

// PLUGIN_INIT: the registrar, the parameters, the info text.
void register_plugin();

// Numbers compare by the condition (throws invalid_compare); texts compare equal, the input
// without line breaks at its ends.
bool condition_holds(int format, int condition, const std::string& input,
                     const std::string& arguments);

class binding : public condition_binding {
 public:
  // One field on the own `input`: text or float by the format.
  void rebuild_fields() override;
  // Also shows the else action and, for numbers, the condition.
  void gui_status() override;
  // The four parameters of the comparison evaluate it (a new format rebinds first); the others
  // rebind. Always handled here.
  bool changed(int index);

  void evaluate();
};

}  // namespace kestra
