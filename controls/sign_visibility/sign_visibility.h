#pragma once
// The visibility control Morven: of the three sub-containers of its container, shows the first
// for a negative input, the second for a positive one and the third for zero.
#include "control/binding.h"
#include "control/parameter_slot.h"

namespace morven {

namespace names {
constexpr char plugin[] = "Morven";
constexpr char input[] = "input";
}  // namespace names

namespace slots {
extern parameter_slot input;
}  // namespace slots

// PLUGIN_INIT: the registrar, the parameter, the info text.
void register_plugin();

class binding : public binding_base {
 public:
  // One float field on the own input, without range.
  void rebuild_fields() override;

  // A new input is applied ("Morven: Input not a number." in the log when it does not read);
  // every other parameter rebinds.
  bool changed(int index);
  // Throws boost::bad_lexical_cast when the input is no number.
  void apply_sign_input();
};

}  // namespace morven
