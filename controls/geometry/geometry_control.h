#pragma once
// The geometry control Varden: exposes the geometry of its container as one field of type geom.
// A value is a location in the geometry library, applied to the container's geometry; pressing
// `refresh` (the field's on-change command, sent before every read) writes the location the
// geometry really has back into `input`.
#include "control/binding.h"
#include "control/parameter_slot.h"

#include <string>

namespace varden {

namespace names {
constexpr char plugin[] = "Varden";
constexpr char geom_prefix[] = "geom_prefix";
constexpr char input[] = "input";
constexpr char deny_browsing_upwards[] = "deny_browsing_upwards";
constexpr char refresh[] = "refresh";
}  // namespace names

namespace slots {
extern parameter_slot geom_prefix;
extern parameter_slot input;
extern parameter_slot deny_browsing_upwards;
}  // namespace slots

constexpr int refresh_button = 1;

// PLUGIN_INIT: the registrar, the parameters, the refresh button, the info text.
void register_plugin();

// The location a value stands for: a value without "GEOM*" goes below the prefix, which gets
// "GEOM*" in front and "/" behind where it lacks them.
std::string geometry_location(const std::string& value, const std::string& prefix);

class binding : public binding_base {
 public:
  binding();
  // One geom field whose aux names the container's index path, so that a control application
  // browses the library from there.
  void rebuild_fields() override;
  // Every button refreshes: `input` takes the geometry's location, less the prefix.
  void exec_action(int button) override;
  // A new input is applied at once, without a rebind.
  bool changed(int index);

  void apply_geometry_input();
  std::string read_geometry_location() const;
};

}  // namespace varden
