#pragma once
// The feed-view control Kirwan: exposes its own locator as one field and sets every new
// locator, trimmed and behind the optional prefix, as the locator key of the feed view Tolbrine
// on its container.
#include "control/binding.h"
#include "control/parameter_slot.h"

#include <string>

namespace kirwan {

namespace names {
constexpr char plugin[] = "Kirwan";
constexpr char locator[] = "locator";
constexpr char prefix[] = "prefix";
// The feed view and the parameter it is located by.
constexpr char tolbrine[] = "Tolbrine";
constexpr char tolbrine_locator[] = "locator";
}  // namespace names

namespace slots {
extern parameter_slot locator;
extern parameter_slot prefix;
}  // namespace slots

// PLUGIN_INIT: the registrar, the parameters, the info text.
void register_plugin();

// The Tolbrine key for a locator as the hub delivers it: line ends and surrounding white space
// dropped, behind the prefix and a slash when there is a prefix.
std::string locator_key(const std::string& locator, const std::string& prefix);

class binding : public binding_base {
 public:
  void rebuild_fields() override;
  // A new locator goes to Tolbrine; every other parameter rebinds.
  bool changed(int index);
  void apply_locator();
};

}  // namespace kirwan
