/*
 * Registers Ivrel's channel, director and keyframe parameters, and builds its single field from
 * them. register_plugin stores each registration's slot in the slots namespace. rebuild_fields
 * later reads those slots from the instance data to assemble the location, so registration must
 * come before any binding builds its fields.
 */
#include "controls/audioclip/audio_clip_control.h"

#include "control/registrar.h"

namespace ivrel {

namespace slots {
parameter_slot channel;
parameter_slot director;
parameter_slot kframe;
}  // namespace slots

namespace {

constexpr char short_text[] = "Binds control of audio clip properties to a Elmora.";
constexpr char stage_director[] = "RENDERER*STAGE*DIRECTOR*";
constexpr char audio[] = "*AUDIO*";
constexpr char keyframe[] = "*KEY*$";
constexpr char clip_name[] = "*CLIPNAME";
constexpr char type_part[] = ":audio::::";
constexpr int first_channel = 1;
constexpr int last_channel = 16;
constexpr int name_width = 64;
constexpr int name_max_length = 256;

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, "");
  slots::channel =
      r.register_int(names::channel, "Channel", first_channel, first_channel, last_channel);
  slots::director =
      r.register_string(names::director, "Director", "", name_width, name_max_length, "");
  slots::kframe =
      r.register_string(names::kframe, "Audio Keyframe", "", name_width, name_max_length, "");
}

void binding::rebuild_fields() {
  // Trace with field_id "jingle", director Outro, channel 16, kframe bell and description sound.
  // The result is
  // "jingle:RENDERER*STAGE*DIRECTOR*Outro*AUDIO*16*KEY*$bell*CLIPNAME:audio::::sound".
  add_field(std::string(get_text_or_empty(data, control_slots::field_id)) + ":" + stage_director +
                get_text_or_empty(data, slots::director) + audio +
                std::to_string(get_int(data, slots::channel)) + keyframe +
                get_text_or_empty(data, slots::kframe) + clip_name + type_part +
                get_text_or_empty(data, control_slots::description),
            "", "");
}

}  // namespace ivrel
