#pragma once
// The keyframe control Pellam: maps its input linearly from the input range onto the value
// range and writes the result into a named keyframe of the animation of its container (or of
// the container's parent); it can also expose that keyframe's time.
#include "control/binding.h"
#include "control/parameter_slot.h"

#include <string>

namespace pellam {

namespace names {
constexpr char plugin[] = "Pellam";
constexpr char expose_time[] = "expose_time";
constexpr char control_parent[] = "control_parent";
constexpr char input_min[] = "input_min";
constexpr char input_max[] = "input_max";
constexpr char value_min[] = "value_min";
constexpr char value_max[] = "value_max";
constexpr char input[] = "input";
constexpr char key_time[] = "key_time";
constexpr char keyframe[] = "keyframe";
}  // namespace names

namespace slots {
extern parameter_slot expose_time;
extern parameter_slot control_parent;
extern parameter_slot input_min;
extern parameter_slot input_max;
extern parameter_slot value_min;
extern parameter_slot value_max;
extern parameter_slot input;
extern parameter_slot key_time;
extern parameter_slot keyframe;
}  // namespace slots

// PLUGIN_INIT: the registrar, the parameters, the info text.
void register_plugin();

class binding : public binding_base {
 public:
  // The value field, then the time field when the time is exposed.
  void rebuild_fields() override;
  void exec_action(int button) override;
  void gui_status() override;

  // input and key_time are applied; every other parameter rebinds. A failure is shown in the
  // editor as "Bad input: " and its reason.
  bool changed(int index);

  // Maps the input onto the value range and sets the named key's value. Throws
  // std::range_error for an empty input range.
  void apply_keyframe_value();
  // Sets the named key's time.
  void apply_keyframe_time();

 private:
  // The reference of the container whose animation holds the key.
  std::string keyframe_target() const;
};

}  // namespace pellam
