#pragma once
// The video control Lomond: exposes the clip of a video board channel, or the clip a keyframe
// of a stage director holds, as one video field. A channel clip is set to loop or not and played.
// Inside an object that the toggle plug-in loads, a second field, "_video_channel", tells it
// which of the toggle's two video channels (3 or 4) its placeholder uses: it then shows that
// channel's video image on its container's texture and starts the toggle's channel directors.
#include "control/binding.h"
#include "control/parameter_slot.h"

#include <string>

namespace lomond {

namespace names {
constexpr char plugin[] = "Lomond";
constexpr char loop_clip[] = "loop_clip";
constexpr char toggle_channel[] = "toggle_channel";
constexpr char channel[] = "channel";
constexpr char globalclip[] = "globalclip";
constexpr char director[] = "director";
constexpr char kframe[] = "kframe";
constexpr char input[] = "input";
constexpr char channel_relay[] = "channel_relay";
constexpr char toggle_director_prefix[] = "toggle_director_prefix";
// The field through which the toggle plug-in hands over the channel.
constexpr char video_channel_field[] = "_video_channel";
}  // namespace names

namespace slots {
extern parameter_slot loop_clip;
extern parameter_slot toggle_channel;
extern parameter_slot channel;
extern parameter_slot globalclip;
extern parameter_slot director;
extern parameter_slot kframe;
extern parameter_slot input;
extern parameter_slot channel_relay;
extern parameter_slot toggle_director_prefix;
}  // namespace slots

// PLUGIN_INIT: the registrar, the parameters, the info text.
void register_plugin();

// Whether a clip name carries its own root: it begins with "/" or with a drive ("C:/...").
bool has_root(const std::string& clip);

class binding : public binding_base {
 public:
  // "_video_channel" while toggle_channel is set, then the clip field.
  void rebuild_fields() override;
  void gui_status() override;
  // input sets the clip, channel relays the codec channel, channel_relay (for the toggle)
  // shows the channel; everything else rebinds. Always handled here.
  bool changed(int index);

  std::string clip_location() const;
  void set_clip();
  void show_video_channel(int channel);
};

}  // namespace lomond
