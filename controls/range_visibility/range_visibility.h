#pragma once
// The visibility control Delmar: shows or hides its container by whether the input number lies
// in a range (both bounds included); `visibility` says which of the two the range means.
#include "control/binding.h"
#include "control/parameter_slot.h"

namespace delmar {

namespace names {
constexpr char plugin[] = "Delmar";
constexpr char input[] = "input";
constexpr char input_min[] = "input_min";
constexpr char input_max[] = "input_max";
constexpr char visibility[] = "visibility";
}  // namespace names

namespace slots {
extern parameter_slot input;
extern parameter_slot input_min;
extern parameter_slot input_max;
extern parameter_slot visibility;
}  // namespace slots

// PLUGIN_INIT: the registrar, the parameters, the info text.
void register_plugin();

class binding : public binding_base {
 public:
  // One float field on the own input, without range.
  void rebuild_fields() override;

  // A new input is applied; no other parameter change does anything until the next input.
  bool changed(int index);
  void apply_range_input();
};

}  // namespace delmar
