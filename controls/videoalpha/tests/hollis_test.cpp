/*
 * Tests that Hollis registers one channel parameter from 1 to 4 and describes a float field that
 * the hub writes straight into the board channel's ALPHA value.
 */
#include "controls/videoalpha/video_alpha_control.h"

#include "control_plugin_test.h"
#include "zelhost/objects.h"

namespace {

using zelhost::param_kind;

class hollis_test : public zelhost::testing::control_plugin_test {};

TEST_F(hollis_test, registers_the_channel) {
  expect_control_registration("Hollis",
                              "Binds control of targa video alpha properties to a Elmora.", "",
                              {{"channel", "Channel", param_kind::integer, "1"}});
  const auto* channel = h.plugin("Hollis")->find_param("channel");
  EXPECT_EQ(channel->int_min, 1);
  EXPECT_EQ(channel->int_max, 4);
}

TEST_F(hollis_test, the_field_is_the_board_channel_alpha_from_0_to_100) {
  int hub = function("$show", "Elmora");
  int hollis = function("$show$fade", "Hollis");
  set_param(hollis, "field_id", "fade");
  set_param(hollis, "channel", "2");
  // Channel 2 puts the board path into the field's location, followed by the 0..100 float type and
  // the description.
  EXPECT_EQ(request(hub, "LIST"), "fade:RENDERER*TARGA3200*CHANNEL*2*ALPHA:float:0:100::fade\n");
  request(hub, "ON fade SET 40");
  // The hub writes the value to the channel itself; Hollis sends nothing.
  EXPECT_EQ(zelhost::video_board::get().channels[2].values["ALPHA"], "40");
}

}  // namespace
