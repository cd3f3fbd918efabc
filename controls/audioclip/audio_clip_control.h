#pragma once
// The audio clip control Ivrel: exposes the clip name of a keyframe on an audio channel of a
// director as one "audio" field. The hub writes the value straight to the keyframe; the plug-in
// only describes it.
#include "control/binding.h"
#include "control/parameter_slot.h"

#include <string>

namespace ivrel {

namespace names {
constexpr char plugin[] = "Ivrel";
constexpr char channel[] = "channel";
constexpr char director[] = "director";
constexpr char kframe[] = "kframe";
}  // namespace names

namespace slots {
extern parameter_slot channel;
extern parameter_slot director;
extern parameter_slot kframe;
}  // namespace slots

// PLUGIN_INIT: the registrar, the parameters, the info text.
void register_plugin();

class binding : public binding_base {
 public:
  void rebuild_fields() override;
};

}  // namespace ivrel
