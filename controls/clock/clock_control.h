#pragma once
// The clock control Orrin: exposes its own input as one "clock" field. A value is a list of
// clock commands separated by commas, which go to the clock generator of the container's clock
// geometry (text updates to the geometry itself). Reading the field first presses refresh, which
// writes the clock's current state into the input in the same command form.
#include "control/binding.h"
#include "control/parameter_slot.h"

#include <string>

namespace orrin {

namespace names {
constexpr char plugin[] = "Orrin";
constexpr char expose_limit[] = "expose_limit";
constexpr char expose_direction[] = "expose_direction";
constexpr char action[] = "action";
constexpr char input[] = "input";
constexpr char refresh[] = "refresh";
}  // namespace names

namespace slots {
extern parameter_slot expose_limit;
extern parameter_slot expose_direction;
extern parameter_slot action;
extern parameter_slot input;
}  // namespace slots

constexpr int refresh_button = 1;
// The action choice that starts the clock after setting it.
constexpr int set_and_start = 1;

// PLUGIN_INIT: the registrar, the parameters, the refresh button, the info text.
void register_plugin();

// The clock's current state as clock commands: its time, its limit and direction when exposed,
// and START when the action is "Set & Start".
std::string clock_value(void* data);

class binding : public binding_base {
 public:
  binding();
  void rebuild_fields() override;
  // Any button: the clock's current state becomes the own input.
  void exec_action(int button) override;
  // A new input goes to the clock; every other parameter rebinds.
  bool changed(int index);
  void apply_clock_input();
};

}  // namespace orrin
