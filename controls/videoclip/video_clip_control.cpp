/*
 * Registers Brisco's parameters and describes one "dif" hub field. Its location is the CLIP_NAME
 * of board channel 3 or 4 for a global clip; otherwise it is a stage director keyframe's CLIPNAME.
 * The hub writes the field itself; gui_status shows director and kframe only for keyframe clips.
 */
#include "controls/videoclip/video_clip_control.h"

#include "control/registrar.h"
#include "sdk/zelapi.h"

namespace brisco {

namespace slots {
parameter_slot channel;
parameter_slot globalclip;
parameter_slot director;
parameter_slot kframe;
}  // namespace slots

namespace {

constexpr char short_text[] = "Binds control of targa video clip properties to a Elmora.";
constexpr char board_channel[] = "RENDERER*TARGA3200*CHANNEL*";
constexpr char clip_name[] = "*CLIP_NAME";
constexpr char stage_director[] = "RENDERER*STAGE*DIRECTOR*";
constexpr char keyframe[] = "*KEY*$";
constexpr char keyframe_clip_name[] = "*CLIPNAME";
constexpr char type_part[] = ":dif::::";
// The channels of the board that play clips.
constexpr int first_clip_channel = 3;
constexpr int last_clip_channel = 4;
constexpr int name_width = 64;
constexpr int name_max_length = 256;

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, "");
  slots::channel = r.register_int(names::channel, "Channel", first_clip_channel, first_clip_channel,
                                  last_clip_channel);
  slots::globalclip = r.register_bool(names::globalclip, "Global Clip", true);
  slots::director =
      r.register_string(names::director, "Director", "", name_width, name_max_length, "");
  slots::kframe =
      r.register_string(names::kframe, "Device Keyframe", "", name_width, name_max_length, "");
}

// Director and kframe are used as they stand, even empty. Director "Intro" with kframe "k1" gives
// "RENDERER*STAGE*DIRECTOR*Intro*KEY*$k1*CLIPNAME".
std::string clip_location(void* data) {
  if (get_bool(data, slots::globalclip))
    return board_channel + std::to_string(get_int(data, slots::channel)) + clip_name;
  return stage_director + std::string(get_text_or_empty(data, slots::director)) + keyframe +
         get_text_or_empty(data, slots::kframe) + keyframe_clip_name;
}

void binding::rebuild_fields() {
  add_field(std::string(get_text_or_empty(data, control_slots::field_id)) + ":" +
                clip_location(data) + type_part +
                get_text_or_empty(data, control_slots::description),
            "", "");
}

void binding::gui_status() {
  // Without data there are no parameters to read, so nothing is sent.
  if (!data) return;
  // Global clips hide both names (0); keyframe clips show them (1).
  const int keyframe_clip = get_bool(data, slots::globalclip) ? 0 : 1;
  tkSendGuiParameterShow(names::director, keyframe_clip);
  tkSendGuiParameterShow(names::kframe, keyframe_clip);
}

}  // namespace brisco
