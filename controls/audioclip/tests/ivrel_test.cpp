/*
 * Checks that Ivrel registers its three parameters with the expected labels, defaults, widths and
 * lengths, and that channel is bounded to 1 through 16. It then checks that the hub lists the
 * field as the keyframe's clip-name path and writes a set value straight to that path.
 */
#include "controls/audioclip/audio_clip_control.h"

#include "control_plugin_test.h"

namespace {

using zelhost::param_kind;

class ivrel_test : public zelhost::testing::control_plugin_test {};

TEST_F(ivrel_test, registers_channel_director_and_keyframe) {
  expect_control_registration("Ivrel", "Binds control of audio clip properties to a Elmora.", "",
                              {{"channel", "Channel", param_kind::integer, "1"},
                               {"director", "Director", param_kind::string, "", 64, 256},
                               {"kframe", "Audio Keyframe", param_kind::string, "", 64, 256}});
  const auto* channel = h.plugin("Ivrel")->find_param("channel");
  EXPECT_EQ(channel->int_min, 1);
  EXPECT_EQ(channel->int_max, 16);
}

TEST_F(ivrel_test, the_field_is_the_clip_name_of_an_audio_keyframe) {
  int hub = function("$show", "Elmora");
  int ivrel = function("$show$sound", "Ivrel");
  set_param(ivrel, "field_id", "jingle");
  set_param(ivrel, "director", "Outro");
  set_param(ivrel, "kframe", "bell");
  set_param(ivrel, "channel", "16");
  // The description part reads "sound", the last step of the container path $show$sound, since no
  // description was set.
  EXPECT_EQ(request(hub, "LIST"),
            "jingle:RENDERER*STAGE*DIRECTOR*Outro*AUDIO*16*KEY*$bell*CLIPNAME:audio::::sound\n");
  // The mark lets commands_since return only what the following request issues.
  const size_t from = mark();
  request(hub, "ON jingle SET bell.wav");
  EXPECT_EQ(commands_since(from),
            (std::vector<std::string>{
                "1 RENDERER*STAGE*DIRECTOR*Outro*AUDIO*16*KEY*$bell*CLIPNAME SET bell.wav"}));
}

}  // namespace
