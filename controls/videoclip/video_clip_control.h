#pragma once
// The video clip control Brisco: exposes the clip name of a channel of the video board, or,
// without the global clip, the clip name of a keyframe of a director, as one "dif" field. The
// hub writes the value straight to that location; the plug-in only describes it.
#include "control/binding.h"
#include "control/parameter_slot.h"

#include <string>

namespace brisco {

namespace names {
constexpr char plugin[] = "Brisco";
constexpr char channel[] = "channel";
constexpr char globalclip[] = "globalclip";
constexpr char director[] = "director";
constexpr char kframe[] = "kframe";
}  // namespace names

namespace slots {
extern parameter_slot channel;
extern parameter_slot globalclip;
extern parameter_slot director;
extern parameter_slot kframe;
}  // namespace slots

// PLUGIN_INIT: the registrar, the parameters, the info text.
void register_plugin();

// The location the field drives, from an instance's parameters.
std::string clip_location(void* data);

class binding : public binding_base {
 public:
  void rebuild_fields() override;
  // The director and its keyframe matter only without the global clip.
  void gui_status() override;
};

}  // namespace brisco
