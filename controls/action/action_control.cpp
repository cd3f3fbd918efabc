/*
 * Registers the Marrek plug-in and handles changes to its parameters. register_plugin fills the
 * shared slots and the own slots in registration order, rebuild_fields publishes the own input as
 * one field, and changed either rebinds or runs the action text under the reentry guard.
 */
#include "controls/action/action_control.h"

#include "control/field_descriptor.h"
#include "controls/action/action_text.h"
#include "sdk/container.h"
#include "sdk/zelutil.h"

namespace marrek {

namespace slots {
parameter_slot on_value_change;
parameter_slot action;
}  // namespace slots

void register_plugin() {
  control_plugin_registrar r(names::plugin, "", "");
  // The user data is registered before every parameter, so it takes the position ahead of input.
  action_slots::last_input = r.register_user_data();
  action_slots::input = register_input(r);
  slots::on_value_change =
      r.register_bool(action_names::on_value_change, "Notify Only When Value Change", false);
  action_slots::action_method = register_action_method(r);
  slots::action = register_action(r, action_names::action, "Action");
}

void binding::rebuild_fields() {
  CONTAINER own;
  own.get_local();
  control_field_descriptor d;
  d.field_id = get_text_or_empty(data, control_slots::field_id);
  // The result is, for example, "<own reference>*FUNCTION*Marrek*input".
  d.location = zelutil::object_reference(own) + "*FUNCTION*" + names::plugin + "*" +
               action_names::input;
  d.description = get_text_or_empty(data, control_slots::description);
  add_field(d.text(), "", "");
}

bool binding::changed(int index) {
  report_bad_input([this, index] {
    // Only a change to the input slot runs the action; a change at any other index rebinds.
    if (index != action_slots::input.index)
      rebind(data);
    else if (take_input(get_text_or_empty(data, action_slots::input),
                        get_bool(data, slots::on_value_change)))
      action_guard.run(names::plugin, [this] {
        action_text::run(get_text_or_empty(data, slots::action),
                         get_int(data, action_slots::action_method));
      });
  });
  return true;
}

}  // namespace marrek
