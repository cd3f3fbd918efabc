#pragma once
// The action table Quillon: exposes its `input` as one field and holds ten rows of a value and
// an action; an input runs the action of every row whose value equals it, in row order, or the
// default action when no row does.
#include "controls/action/action_bindings.h"

namespace quillon {

namespace names {
constexpr char plugin[] = "Quillon";
constexpr char default_action[] = "default_action";
}  // namespace names

constexpr int rows = 10;

namespace slots {
extern parameter_slot on_value_change;
extern parameter_slot values[rows];   // value_1 .. value_10
extern parameter_slot actions[rows];  // action_1 .. action_10
extern parameter_slot default_action;
}  // namespace slots

// PLUGIN_INIT: the registrar, the second user data, the parameters, the info text.
void register_plugin();

class binding : public action_binding {
 public:
  // One untyped field on the own `input`.
  void rebuild_fields() override;
  // A new input runs the table, without a rebind; the other parameters rebind. Always handled
  // here.
  bool changed(int index);

  void run_table(const std::string& input);
};

}  // namespace quillon
