#pragma once
// The visibility control Jessop: hides its container while the input is empty or, when the
// input is taken as a number, zero.
#include "control/binding.h"
#include "control/parameter_slot.h"

#include <string>

namespace jessop {

namespace names {
constexpr char plugin[] = "Jessop";
constexpr char input[] = "input";
constexpr char treat_input_as_numerical[] = "treat_input_as_numerical";
}  // namespace names

namespace slots {
extern parameter_slot input;
extern parameter_slot treat_input_as_numerical;
}  // namespace slots

// PLUGIN_INIT: the registrar, the parameters (input hidden in the editor), the info text.
void register_plugin();

// Whether a container with this input shows. The zero test compares texts: only "0" and
// "0.0" are zero.
bool shows(const std::string& input, bool numerical);

class binding : public binding_base {
 public:
  // One field of no type on the own input.
  void rebuild_fields() override;

  // A new input is applied; no other parameter change does anything until the next input.
  bool changed(int index);
  void apply_empty_input();
};

}  // namespace jessop
