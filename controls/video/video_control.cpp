/*
 * Implements the Lomond control: it registers nine parameters, describes one or two hub fields,
 * and turns parameter changes into host commands. A new input value sends the clip name to a board
 * channel or to a director keyframe. For a channel clip, it then sets the loop mode, plays the
 * clip and, with toggle_channel set, starts two toggle directors. A channel change acts only
 * through channel_relay: Lomond sends channel + 2 to its own function, and the host reports that
 * change back into changed(). The slots filled by register_plugin are what changed() compares
 * indexes against.
 */
#include "controls/video/video_control.h"

#include "control/field_descriptor.h"
#include "control/registrar.h"
#include "sdk/zelapi.h"
#include "sdk/zelutil.h"

#include <exception>
#include <iostream>

namespace lomond {

namespace slots {
// Filled by register_plugin; until then their indexes match no change that changed() receives.
parameter_slot loop_clip;
parameter_slot toggle_channel;
parameter_slot channel;
parameter_slot globalclip;
parameter_slot director;
parameter_slot kframe;
parameter_slot input;
parameter_slot channel_relay;
parameter_slot toggle_director_prefix;
}  // namespace slots

namespace {

constexpr char short_text[] = "Binds control of video clip properties to a Elmora.";
constexpr char bad_input[] = "Bad input: ";
// Two texts with a blank at the seam, as the log has always shown them.
constexpr char bad_channel[] = "_video_channel can only be set to the following ";
constexpr char bad_channel_values[] = " values [3, 4]";
constexpr char clip_root[] = "<clip_root>";
constexpr char channel_path[] = "RENDERER*TARGA3200*CHANNEL*";
constexpr char director_path[] = "RENDERER*STAGE*DIRECTOR*";
constexpr char video_image[] = "BUILT_IN*IMAGE*VIDEO";
// The toggle plug-in's video channels; codec channel n is board channel n + 2.
constexpr int first_toggle_channel = 3;
constexpr int second_toggle_channel = 4;
// Codec channel 1 is board channel 3, and 2 is board channel 4.
constexpr int codec_channel_offset = 2;

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, "");
  slots::loop_clip = r.register_bool(names::loop_clip, "Loop Clip", false);
  slots::toggle_channel = r.register_bool(names::toggle_channel, "Toggle Channel", false);
  // Codec channel ranges from 1 to 2 and starts at 1.
  slots::channel = r.register_int(names::channel, "Codec Channel", 1, 1, 2);
  slots::globalclip = r.register_bool(names::globalclip, "Global Clip", true);
  slots::director = r.register_string(names::director, "Director", "", 64, 256, "");
  slots::kframe = r.register_string(names::kframe, "Clip Keyframe", "", 64, 256, "");
  slots::input = r.register_string(names::input, "Input value", "", 64, 256, "");
  // Defaults to 3 with the range 3..4. The trailing true is what the host lists as hidden.
  slots::channel_relay = r.register_int(names::channel_relay, "Channel no relayed from Toggle",
                                        first_toggle_channel, first_toggle_channel,
                                        second_toggle_channel, true);
  slots::toggle_director_prefix =
      r.register_string(names::toggle_director_prefix, "Toggle Director Prefix", "", 64, 256, "");
}

// "/clips/a.avi" is rooted by its leading '/'. "C:/clips/a.avi" is rooted because "C:" ends in
// ':'. "C:a.avi" and "" are not rooted.
bool has_root(const std::string& clip) {
  if (!clip.empty() && clip[0] == '/') return true;
  // With no '/', find returns npos and substr takes the whole name.
  const std::string first = clip.substr(0, clip.find('/'));
  return !first.empty() && first.back() == ':';
}

// The same descriptor serves both fields, so type and description carry over; only the id and
// location change. The toggle field points at channel_relay, so the hub writes straight into that
// parameter.
void binding::rebuild_fields() {
  const std::string own = zelutil::local_container_reference() + "*FUNCTION*" + names::plugin + "*";
  control_field_descriptor d;
  d.type = "video";
  d.description = get_text_or_empty(data, control_slots::description);
  if (get_bool(data, slots::toggle_channel)) {
    d.field_id = names::video_channel_field;
    d.location = own + names::channel_relay;
    add_field(d.text(), "", "");
  }
  d.field_id = get_text_or_empty(data, control_slots::field_id);
  d.location = own + names::input;
  add_field(d.text(), "", "");
}

// The channel is hidden under the toggle, because the toggle then supplies the channel through
// _video_channel. Director and kframe show only for keyframe clips.
void binding::gui_status() {
  const bool global = get_bool(data, slots::globalclip);
  const bool toggle = get_bool(data, slots::toggle_channel);
  tkSendGuiParameterShow(names::loop_clip, global);
  tkSendGuiParameterShow(names::toggle_channel, global);
  tkSendGuiParameterShow(names::channel, global && !toggle);
  tkSendGuiParameterShow(names::globalclip, true);
  tkSendGuiParameterShow(names::director, !global);
  tkSendGuiParameterShow(names::kframe, !global);
  tkSendGuiParameterShow(names::input, true);
  tkSendGuiParameterShow(names::toggle_director_prefix, toggle);
}

// The branches are checked in order: input, then channel, then channel_relay with the toggle. Any
// other index rebinds. The result is true on every path, including after a caught exception.
bool binding::changed(int index) {
  try {
    if (index == slots::input.index) {
      set_clip();
      return true;
    }
    if (index == slots::channel.index) {
      // The host reports the change of channel_relay in turn.
      zelutil::send_command(zelutil::local_container_reference() + "*FUNCTION*" + names::plugin +
                            "*" + names::channel_relay + " SET " +
                            std::to_string(get_int(data, slots::channel) + codec_channel_offset));
      return true;
    }
    // Without toggle_channel, a channel_relay change falls through to rebind and nothing is shown.
    if (index == slots::channel_relay.index && get_bool(data, slots::toggle_channel)) {
      const int relay = get_int(data, slots::channel_relay);
      if (relay != first_toggle_channel && relay != second_toggle_channel) {
        std::clog << bad_channel << bad_channel_values << "\n";
        // Any value other than 3 or 4 is logged and replaced by 3.
        set_int(data, slots::channel_relay, first_toggle_channel);
      } else {
        show_video_channel(relay);
      }
      return true;
    }
    rebind(data);
  } catch (const std::exception& e) {
    std::clog << bad_input << e.what() << "\n";
  }
  return true;
}

std::string binding::clip_location() const {
  const std::string director = get_text_or_empty(data, slots::director);
  const std::string kframe = get_text_or_empty(data, slots::kframe);
  // The channel path is used when the clip is global or when either name is empty. It uses
  // channel_relay, not channel: relay 3 gives "RENDERER*TARGA3200*CHANNEL*3*CLIP_NAME".
  if (get_bool(data, slots::globalclip) || director.empty() || kframe.empty())
    return channel_path + std::to_string(get_int(data, slots::channel_relay)) + "*CLIP_NAME";
  // Director "D" with kframe "K" gives "RENDERER*STAGE*DIRECTOR*D*KEY*$K*CLIPNAME".
  return director_path + director + "*KEY*$" + kframe + "*CLIPNAME";
}

void binding::set_clip() {
  const std::string clip = get_text_or_empty(data, slots::input);
  zelutil::send_command(clip_location() + " SET " + (has_root(clip) ? "" : clip_root) + clip);
  // A non-global clip stops after its name, even when clip_location fell back to the channel path.
  if (!get_bool(data, slots::globalclip)) return;
  const int relay = get_int(data, slots::channel_relay);
  const std::string channel = channel_path + std::to_string(relay);
  zelutil::send_command(channel + "*CLIP_LOOP_MODE SET " +
                        (get_bool(data, slots::loop_clip) ? "1" : "0"));
  zelutil::send_command(channel + "*CLIP_CONTROL PLAY");
  if (!get_bool(data, slots::toggle_channel)) return;
  // Channel 3 starts Start1 and Stop2, channel 4 Start2 and Stop1.
  const std::string prefix = get_text_or_empty(data, slots::toggle_director_prefix);
  // Relay 3 gives Start1 (3 - 2); relay 4 gives Start2.
  zelutil::send_command(director_path + prefix + "Start" +
                        std::to_string(relay - codec_channel_offset) + " START");
  zelutil::send_command(director_path + prefix + "Stop" +
                        (relay == first_toggle_channel ? "2" : "1") + " START");
}

// Only a PICTURE or IMAGE texture is switched to the channel's video, for example VIDEO4 for
// channel 4. Any other answer leaves only the query sent.
void binding::show_video_channel(int channel) {
  const std::string own = zelutil::local_container_reference();
  const std::string type = zelutil::send_query(own + "*TEXTURE*IMAGE*OBJECT_TYPE GET");
  if (type == "PICTURE" || type == "IMAGE")
    zelutil::send_command(own + "*TEXTURE*IMAGE SET " + video_image + std::to_string(channel));
}

}  // namespace lomond
