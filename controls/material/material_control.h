#pragma once
// The material control Farrow: exposes the material of its container as one field of type
// material, named after its field id with ".material" behind it; a value is a library material
// ("Tamblin/Neon/neon.0" or "MATERIAL*Tamblin/Neon/neon.0"), which it applies to the container.
#include "control/binding.h"
#include "control/parameter_slot.h"

#include <string>

namespace farrow {

namespace names {
constexpr char plugin[] = "Farrow";
constexpr char material[] = "material";
constexpr char deny_browsing_upwards[] = "deny_browsing_upwards";
}  // namespace names

namespace slots {
extern parameter_slot material;
extern parameter_slot deny_browsing_upwards;
}  // namespace slots

// PLUGIN_INIT: the registrar, the parameters, the info text.
void register_plugin();

// The command that gives the container of reference `own` the material `value`.
std::string material_command(const std::string& own, const std::string& value);

class binding : public binding_base {
 public:
  void rebuild_fields() override;
  // A new material is applied at once, without a rebind; a failure goes to the editor.
  bool changed(int index);
};

}  // namespace farrow
