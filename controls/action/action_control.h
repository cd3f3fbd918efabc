#pragma once
// The action control Marrek: exposes its `input` as one field and runs its action text whenever
// the input is set (or, with on_value_change, whenever it changes).
#include "controls/action/action_bindings.h"

namespace marrek {

namespace names {
constexpr char plugin[] = "Marrek";
}  // namespace names

namespace slots {
extern parameter_slot on_value_change;
extern parameter_slot action;
}  // namespace slots

// PLUGIN_INIT: the registrar, the second user data, the parameters, the info text.
void register_plugin();

class binding : public action_binding {
 public:
  // One untyped field on the own `input`.
  void rebuild_fields() override;
  // A new input runs the action, without a rebind; the other parameters rebind. Always
  // handled here.
  bool changed(int index);
};

}  // namespace marrek
