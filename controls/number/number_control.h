#pragma once
// The number control Wexley: exposes its `input` parameter as one float field in the hubs above
// it and shows every input, formatted by its parameters, as the text of its container's text
// geometry.
#include "control/binding.h"
#include "control/parameter_slot.h"
#include "controls/number/number_format.h"

#include <optional>

namespace wexley {

namespace names {
constexpr char plugin[] = "Wexley";
constexpr char input_min[] = "input_min";
constexpr char input_max[] = "input_max";
constexpr char input[] = "input";
constexpr char verbatim[] = "verbatim";
constexpr char thousand_separator[] = "thousand_separator";
constexpr char plus_prefix[] = "plus_prefix";
constexpr char minus_prefix[] = "minus_prefix";
constexpr char suffix[] = "suffix";
constexpr char decimal_point[] = "decimal_point";
constexpr char decimal_places[] = "decimal_places";
constexpr char leading_zero[] = "leading_zero";
constexpr char zero_replacement[] = "zero_replacement";
}  // namespace names

namespace slots {
extern parameter_slot input_min;
extern parameter_slot input_max;
extern parameter_slot input;
extern parameter_slot verbatim;
extern parameter_slot thousand_separator;
extern parameter_slot plus_prefix;
extern parameter_slot minus_prefix;
extern parameter_slot suffix;
extern parameter_slot decimal_point;
extern parameter_slot decimal_places;
extern parameter_slot leading_zero;
extern parameter_slot zero_replacement;
}  // namespace slots

// PLUGIN_INIT: the registrar, the parameters, the info text.
void register_plugin();

// The formatting settings an instance's parameters hold.
number_format_settings settings_of(void* data);

class binding : public binding_base {
 public:
  // One float field on the own `input`; then shows the input again, so that a change of any
  // formatting parameter (which rebinds) shows at once.
  void rebuild_fields() override;
  // A new input is shown without a rebind; every other parameter rebinds.
  bool changed(int index);
  // Formats the input and writes it into the text geometry of the own container.
  void apply_number_input();

 private:
  // The formatting parameters as of the last rebind: every change of one rebinds, and a new
  // input then reads one text of the host's, not the seven behind the formatting.
  std::optional<number_format_settings> settings_;
  // The last input and what it showed as, under the settings above: a list's cell sets the
  // value it has just read back, which is shown again without formatting it again.
  std::string last_input_;
  std::string last_shown_;
};

}  // namespace wexley
