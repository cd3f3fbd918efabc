#pragma once
// A tiny control plug-in for the framework's tests, built twice: as ControlProbe (the plain
// and own variants of the changed callback) and as ListProbe (the list variant). It describes
// `fields` text fields on its own `input` and logs what the framework calls:
//   probe: init | cleanup | action <id> | input <value> | named <name>=<value>
//   probe: field_id defaulted to <text>
// A field_id of "throw" makes rebuild_fields throw.
#include "control/binding.h"
#include "control/parameter_slot.h"

namespace probe_slots {
extern parameter_slot input;
extern parameter_slot fields;
extern parameter_slot aux;
extern parameter_slot secret;
}  // namespace probe_slots

constexpr int probe_refresh_button = 1;

// The probe's own parameters and push button, behind the common (and list) ones.
// with_refresh: also the probe's own "refresh" button, which a list's parameters bring already.
void register_probe_parameters(class plugin_registrar& registrar, bool with_refresh = true);

class probe_binding : public binding_base {
 public:
  void rebuild_fields() override;
  void on_field_id_defaulted() override;
  void exec_action(int button) override;
  void init() override;
  void cleanup() override;
  void set_named_value(const char* name, const char* value) override;
  // The own variant: input is the probe's to apply.
  bool changed(int index);
};
