/*
 * Holds the probe's own parameter slots and its binding behaviour for the framework's tests.
 * register_probe_parameters records where input, fields, aux and secret land. probe_binding reads
 * those slots and the framework's control_slots to describe its fields, and logs each framework
 * callback.
 */
#include "control/tests/control_probe.h"

#include "control/field_descriptor.h"
#include "control/registrar.h"
#include "sdk/zelutil.h"

#include <iostream>
#include <stdexcept>

namespace probe_slots {
parameter_slot input;
parameter_slot fields;
parameter_slot aux;
parameter_slot secret;
}  // namespace probe_slots

void register_probe_parameters(plugin_registrar& r, bool with_refresh) {
  probe_slots::input = r.register_string("input", "Input", "", 64, 256, "");
  // The button takes no slot, so fields keeps the same index with or without it.
  if (with_refresh) r.register_push_button("refresh", "Refresh", probe_refresh_button);
  probe_slots::fields = r.register_int("fields", "Fields", 1, 0, 10);
  probe_slots::aux = r.register_string("aux", "Aux", "", 64, 256, "");
  probe_slots::secret = r.register_int("secret", "Secret", 0, 0, 1, true);
}

void probe_binding::rebuild_fields() {
  const std::string id = get_text_or_empty(data, control_slots::field_id);
  // Throws before any field is added, so no entry is made on this rebind.
  if (id == "throw") throw std::runtime_error("refusing to describe");
  const std::string self =
      zelutil::local_container_reference() + "*FUNCTION*" + control_plugin_name();
  for (int k = 0; k < get_int(data, probe_slots::fields); ++k) {
    control_field_descriptor d;
    // Field 0 takes field_id itself and later fields get a numeric suffix, giving "title",
    // "title_1", "title_2".
    d.field_id = k ? id + "_" + std::to_string(k) : id;
    d.location = self + "*input";
    d.type = "text";
    d.maxchar = descriptor_number(256);
    d.description = get_text_or_empty(data, control_slots::description);
    d.aux = get_text_or_empty(data, probe_slots::aux);
    // Each field's command invokes the probe's own refresh button.
    add_field(d.text(), self + "*refresh INVOKE", "");
  }
}

void probe_binding::on_field_id_defaulted() {
  std::clog << "probe: field_id defaulted to " << get_text_or_empty(data, control_slots::field_id)
            << "\n";
}

void probe_binding::exec_action(int button) { std::clog << "probe: action " << button << "\n"; }
void probe_binding::init() { std::clog << "probe: init\n"; }
void probe_binding::cleanup() { std::clog << "probe: cleanup\n"; }

void probe_binding::set_named_value(const char* name, const char* value) {
  std::clog << "probe: named " << name << "=" << value << "\n";
}

bool probe_binding::changed(int index) {
  // Returns true only for input, which it logs. Every other index returns false.
  if (index != probe_slots::input.index) return false;
  std::clog << "probe: input " << get_text_or_empty(data, probe_slots::input) << "\n";
  return true;
}
