/*
 * Tests Brisco with one fixture: a hub on "$show" and Brisco on "$show$clip", with field id "clip"
 * and a description containing a colon. The tests check the registration, the field for a global
 * clip and for a director keyframe clip, and which parameters the editor shows.
 */
#include "controls/videoclip/video_clip_control.h"

#include "control_plugin_test.h"
#include "zelhost/objects.h"

namespace {

using zelhost::param_kind;

// Brisco on $show$clip below a hub on $show.
class brisco_test : public zelhost::testing::control_plugin_test {
 protected:
  void SetUp() override {
    control_plugin_test::SetUp();
    hub = function("$show", "Elmora");
    brisco = function("$show$clip", "Brisco");
    set_param(brisco, "field_id", "clip");
    set_param(brisco, "description", "Clip: main");
  }
  int hub = -1, brisco = -1;
};

TEST_F(brisco_test, registers_channel_global_clip_director_and_keyframe) {
  expect_control_registration("Brisco", "Binds control of targa video clip properties to a Elmora.",
                              "",
                              {{"channel", "Channel", param_kind::integer, "3"},
                               {"globalclip", "Global Clip", param_kind::boolean, "1"},
                               {"director", "Director", param_kind::string, "", 64, 256},
                               {"kframe", "Device Keyframe", param_kind::string, "", 64, 256}});
  const auto* channel = h.plugin("Brisco")->find_param("channel");
  EXPECT_EQ(channel->int_min, 3);
  EXPECT_EQ(channel->int_max, 4);
}

TEST_F(brisco_test, the_global_clip_field_is_the_board_channel_clip_name_which_the_hub_writes) {
  EXPECT_EQ(request(hub, "LIST"),
            "clip:RENDERER*TARGA3200*CHANNEL*3*CLIP_NAME:dif::::Clip&#58; main\n");
  set_param(brisco, "channel", "4");
  request(hub, "ON clip SET news.avi");
  // The hub writes the clip name as given, with no root prefix, and GET reads the same value back.
  EXPECT_EQ(zelhost::video_board::get().channels[4].values["CLIP_NAME"], "news.avi");
  EXPECT_EQ(request(hub, "ON clip GET"), "news.avi");
}

TEST_F(brisco_test, without_the_global_clip_the_field_is_a_director_keyframe_clip_name) {
  set_param(brisco, "globalclip", "0");
  // Rebuilt at once, with the director and keyframe as they stand, even empty.
  EXPECT_EQ(request(hub, "LIST"),
            "clip:RENDERER*STAGE*DIRECTOR**KEY*$*CLIPNAME:dif::::Clip&#58; main\n");
  set_param(brisco, "director", "Intro");
  set_param(brisco, "kframe", "k1");
  // mark records the log position, so commands_since returns only the hub's write for this SET.
  const size_t from = mark();
  request(hub, "ON clip SET open.avi");
  EXPECT_EQ(
      commands_since(from),
      (std::vector<std::string>{"1 RENDERER*STAGE*DIRECTOR*Intro*KEY*$k1*CLIPNAME SET open.avi"}));
}

TEST_F(brisco_test, the_editor_shows_director_and_keyframe_only_without_the_global_clip) {
  h.gui_shown.clear();
  h.call_entry(inst(brisco), "PLUGIN_GUI_STATUS");
  // With globalclip at its default true, both names are sent as hidden (0).
  EXPECT_EQ(h.gui_shown, (std::vector<std::string>{"director=0", "kframe=0"}));
  set_param(brisco, "globalclip", "0");
  h.gui_shown.clear();
  h.call_entry(inst(brisco), "PLUGIN_GUI_STATUS");
  EXPECT_EQ(h.gui_shown, (std::vector<std::string>{"director=1", "kframe=1"}));
}

}  // namespace
