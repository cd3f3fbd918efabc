#pragma once
// The stop control (registered as Plunkard): exposes the time of one named stop point of one
// named director as a float field in the hubs above it. A new `time` moves that stop point
// through the host.
#include "control/binding.h"
#include "control/parameter_slot.h"

namespace stop_control {

namespace names {
constexpr char plugin[] = "Plunkard";
constexpr char stoppoint[] = "stoppoint";
constexpr char director[] = "director";
constexpr char time[] = "time";
}  // namespace names

namespace slots {
extern parameter_slot stoppoint;
extern parameter_slot director;
extern parameter_slot time;
}  // namespace slots

// PLUGIN_INIT: the registrar, the parameters, the info text.
void register_plugin();

class binding : public binding_base {
 public:
  // One float field on the own `time`.
  void rebuild_fields() override;
  // A new `time` moves the stop point; every other parameter rebinds.
  bool changed(int index);
  // Reads the director afresh and moves its first stop point of the name in `stoppoint`; a
  // failure to read the director goes to the editor's error display.
  void move_stop_point();
};

}  // namespace stop_control
