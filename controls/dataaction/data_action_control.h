#pragma once
// The data-action control Abrant: exposes its own input as one text field and writes every new
// input, trimmed and framed by prefix and postfix, into the FieldName of the data action Nimbrow
// on its container, with Nimbrow's ignore flag raised around the change.
#include "control/binding.h"
#include "control/parameter_slot.h"

#include <string>

namespace abrant {

namespace names {
constexpr char plugin[] = "Abrant";
constexpr char input[] = "input";
constexpr char prefix[] = "prefix";
constexpr char postfix[] = "postfix";
// The data action and its parameters.
constexpr char nimbrow[] = "Nimbrow";
constexpr char ignore[] = "ignore";
constexpr char field_name[] = "FieldName";
}  // namespace names

namespace slots {
extern parameter_slot input;
extern parameter_slot prefix;
extern parameter_slot postfix;
}  // namespace slots

// PLUGIN_INIT: the registrar, the parameters, the info text.
void register_plugin();

// The text without blanks, tabs and line breaks at either end.
std::string trimmed(const std::string& text);

class binding : public binding_base {
 public:
  void rebuild_fields() override;
  // A new input goes to Nimbrow; every other parameter rebinds.
  bool changed(int index);
  void apply_input();
};

}  // namespace abrant
