#pragma once
// The parameter control Rendal: exposes its `input` parameter as one field of a chosen data type
// and writes every value that arrives into the property that `parameter` names on its container,
// its parent container or its scene, optionally mapped linearly from an input range to a value
// range first.
#include "control/binding.h"
#include "control/parameter_slot.h"
#include "control/reentry_guard.h"

namespace rendal {

namespace names {
constexpr char plugin[] = "Rendal";
constexpr char parameter[] = "parameter";
constexpr char input[] = "input";
constexpr char type[] = "type";
constexpr char normalize[] = "normalize";
constexpr char input_min[] = "input_min";
constexpr char input_max[] = "input_max";
constexpr char value_min[] = "value_min";
constexpr char value_max[] = "value_max";
constexpr char prefix[] = "prefix";
constexpr char control_parent[] = "control_parent";
constexpr char control_scene[] = "control_scene";
}  // namespace names

namespace slots {
extern parameter_slot parameter;
extern parameter_slot input;
extern parameter_slot type;
extern parameter_slot normalize;
extern parameter_slot input_min;
extern parameter_slot input_max;
extern parameter_slot value_min;
extern parameter_slot value_max;
extern parameter_slot prefix;
extern parameter_slot control_parent;
extern parameter_slot control_scene;
}  // namespace slots

// The choices of `type`.
enum data_type : int { text = 0, integer, floating, image, object, material };

// PLUGIN_INIT: the registrar, the parameters, the info text.
void register_plugin();

class binding : public binding_base {
 public:
  // One field on the own `input`, typed by `type`; the input range travels with it only when
  // the value is normalized.
  void rebuild_fields() override;
  // `normalize` is shown for the number types, the four range parameters only while the value
  // is normalized.
  void gui_status() override;
  // A new input is sent at once, without a rebind; `control_parent` and `control_scene` exclude
  // each other.
  bool changed(int index);

  // Sends the input, trimmed and normalized where asked, to the target's property.
  void apply_parameter_input();
  // The input mapped from the input range onto the value range (extrapolated outside it).
  float normalize_input() const;
  // The scene, the parent or the own container, as the two flags say.
  std::string parameter_target_reference() const;
  // The Integer or Float type; normalized as well when `normalize` is set.
  bool numeric() const;
  bool normalized_numeric() const;

  // Held while the value is sent: a `parameter` that names this plug-in's own `input` (or a
  // property whose change sets it again) must not send it again inside the send.
  reentry_guard send_guard;
};

}  // namespace rendal
