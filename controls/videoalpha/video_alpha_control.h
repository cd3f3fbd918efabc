#pragma once
// The video alpha control Hollis: exposes the alpha of a channel of the video board as one float
// field from 0 to 100. The hub writes the value straight to the channel; the plug-in only
// describes it.
#include "control/binding.h"
#include "control/parameter_slot.h"

#include <string>

namespace hollis {

namespace names {
constexpr char plugin[] = "Hollis";
constexpr char channel[] = "channel";
}  // namespace names

namespace slots {
extern parameter_slot channel;
}  // namespace slots

// PLUGIN_INIT: the registrar, the channel, the info text.
void register_plugin();

class binding : public binding_base {
 public:
  void rebuild_fields() override;
};

}  // namespace hollis
