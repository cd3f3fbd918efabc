#pragma once
// The scaling control Sorrel: maps its input linearly from the input range onto the scale range
// and applies it to the chosen axes of its container's scaling; with a stop keyframe named, it
// also writes that scaling into the keyframe of the container's scaling animation.
#include "control/binding.h"
#include "control/parameter_slot.h"

namespace sorrel {

namespace names {
constexpr char plugin[] = "Sorrel";
constexpr char input_min[] = "input_min";
constexpr char input_max[] = "input_max";
constexpr char scale_min[] = "scale_min";
constexpr char scale_max[] = "scale_max";
constexpr char control_x[] = "control_x";
constexpr char control_y[] = "control_y";
constexpr char control_z[] = "control_z";
constexpr char input[] = "input";
constexpr char stop_kframe[] = "stop_kframe";
}  // namespace names

namespace slots {
extern parameter_slot input_min;
extern parameter_slot input_max;
extern parameter_slot scale_min;
extern parameter_slot scale_max;
extern parameter_slot control_x;
extern parameter_slot control_y;
extern parameter_slot control_z;
extern parameter_slot input;
extern parameter_slot stop_kframe;
}  // namespace slots

// PLUGIN_INIT: the registrar, the parameters, the info text.
void register_plugin();

class binding : public binding_base {
 public:
  // One float field on the own input, ranged by the input range.
  void rebuild_fields() override;

  // A new input is applied ("Bad input: " and the reason in the log when it fails); every
  // other parameter rebinds.
  bool changed(int index);

  // Throws when the input does not read as a number or the input range is empty.
  void apply_scaling_input();
};

}  // namespace sorrel
