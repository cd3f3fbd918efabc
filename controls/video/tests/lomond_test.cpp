/*
 * Tests the Lomond video control in a simulated host. SetUp builds a hub function "Elmora" on
 * "$show" and Lomond on "$show$v" with field id "v". Each test then drives Lomond through hub
 * requests and parameter sets, and checks the commands it sent, the board channel values, the
 * stage directors and the log. sent() keeps a cursor into the host's command log. Calling it once
 * throws away earlier traffic, so the next call returns only what one request caused.
 */
#include "controls/video/video_control.h"

#include "host_test.h"
#include "zelhost/objects.h"
#include "zelhost/stage.h"
#include "zelhost/surface.h"

namespace {

using zelhost::param_kind;

class lomond_test : public zelhost::testing::host_test {
 protected:
  // log() runs last so that the first log() in a test sees only its own messages; the later test
  // that calls log() before its request and then compares log() relies on this.
  void SetUp() override {
    host_test::SetUp();
    function("$show", "Elmora");
    own = container("$show$v");
    lomond = function("$show$v", "Lomond");
    set_param("field_id", "v");
    log();
  }
  void set_param(const std::string& name, const std::string& value) {
    h.set_parameter(inst(lomond), name, value, true);
  }
  std::string param(const std::string& name) {
    std::string v;
    h.get_parameter(inst(lomond), name, v);
    return v;
  }
  // The hub takes a request through its "in" value and answers in "result", so one set followed by
  // one get is a full round trip.
  std::string request(const std::string& text) {
    set("$show*FUNCTION*Elmora*in", text);
    return get("$show*FUNCTION*Elmora*result");
  }
  // The commands the plug-in sent since the last call (the hub's and the test's left out).
  std::vector<std::string> sent() {
    std::vector<std::string> out;
    // The loop starts at seen, not at zero, so commands returned by an earlier call are never
    // returned again.
    for (size_t i = seen; i < h.command_log.size(); ++i) {
      const std::string& c = h.command_log[i];
      // The filter drops the hub's own traffic and Lomond's "1 "-prefixed commands on its own
      // function path. What is left is what the plug-in sent to the renderer, the stage and its
      // container.
      if (c.find("*FUNCTION*Elmora*") == std::string::npos &&
          c.rfind("1 " + ref() + "*FUNCTION*Lomond*", 0) != 0)
        out.push_back(c);
    }
    seen = h.command_log.size();
    return out;
  }
  // The form commands use for the own container: an id of 7 gives "#7", so paths look like
  // "#7*TEXTURE*IMAGE".
  std::string ref() { return "#" + std::to_string(own); }
  // Gives the own container a texture showing a picture.
  void picture_texture() {
    // Gives the container's texture an image, so the OBJECT_TYPE query gets an answer that
    // show_video_channel acts on. Without this call, the show sends only the query.
    auto& surfaces = zelhost::surface_store::get();
    surfaces.texture_of(h.sub_object(own, zelhost::code_texture))->image =
        surfaces.add_image(2, 2, 0);
  }

  // Both stay -1 until SetUp assigns the ids of the container and the Lomond function.
  int own = -1, lomond = -1;
  // Index in h.command_log of the first command that sent() has not returned yet.
  size_t seen = 0;
};

TEST_F(lomond_test, registers_its_parameters_with_the_relayed_channel_hidden) {
  const zelhost::plugin_file* p = inst(lomond).plugin;
  struct row {
    const char* name;
    const char* label;
    param_kind kind;
    const char* def;
    bool hidden;
  };
  const row table[] = {
      {"loop_clip", "Loop Clip", param_kind::boolean, "0", false},
      {"toggle_channel", "Toggle Channel", param_kind::boolean, "0", false},
      {"channel", "Codec Channel", param_kind::integer, "1", false},
      {"globalclip", "Global Clip", param_kind::boolean, "1", false},
      {"director", "Director", param_kind::string, "", false},
      {"kframe", "Clip Keyframe", param_kind::string, "", false},
      {"input", "Input value", param_kind::string, "", false},
      {"channel_relay", "Channel no relayed from Toggle", param_kind::integer, "3", true},
      {"toggle_director_prefix", "Toggle Director Prefix", param_kind::string, "", false},
  };
  // The first four registrations are not in the table, so the checks start at index 4. Lomond's
  // nine parameters must follow them in the order register_plugin adds them.
  ASSERT_EQ(p->regs.size(), 4 + std::size(table));
  for (size_t i = 0; i < std::size(table); ++i) {
    const auto& r = p->regs[i + 4];
    SCOPED_TRACE(table[i].name);
    EXPECT_EQ(r.name, table[i].name);
    EXPECT_EQ(r.label, table[i].label);
    EXPECT_EQ(r.type, table[i].kind);
    EXPECT_EQ(r.hidden, table[i].hidden);
    // Reading each parameter back right after setup checks the default that register_plugin gave
    // it.
    EXPECT_EQ(param(table[i].name), table[i].def);
  }
  // Codec channels 1..2 map to relay channels 3..4 through the offset of 2, so both ranges are
  // checked together.
  EXPECT_EQ(p->find_param("channel")->int_min, 1);
  EXPECT_EQ(p->find_param("channel")->int_max, 2);
  EXPECT_EQ(p->find_param("channel_relay")->int_min, 3);
  EXPECT_EQ(p->find_param("channel_relay")->int_max, 4);
  // rfind with position 0 tests for a prefix, so the text after "$Id: " is never compared.
  EXPECT_EQ(p->info_texts.at(0).second.rfind(
                "Lomond 0.1\nBinds control of video clip properties to a Elmora.\n\n\n\n$Id: ", 0),
            0u);
}

TEST_F(lomond_test, sets_and_plays_the_clip_of_its_channel) {
  set_param("description", "clip");
  // LIST shows the field id, the own input location, the type "video" and the description last.
  EXPECT_EQ(request("LIST"), "v:" + ref() + "*FUNCTION*Lomond*input:video:::256:clip\n");
  // Discards the commands caused by setup and the LIST, so the next sent() holds only the SET's
  // commands.
  sent();
  // channel_relay still holds its default 3, so every command goes to board channel 3. The three
  // commands come in a fixed order: name, loop mode, play.
  request("ON v SET clips/a.avi");
  EXPECT_EQ(sent(), (std::vector<std::string>{
                        "0 RENDERER*TARGA3200*CHANNEL*3*CLIP_NAME SET <clip_root>clips/a.avi",
                        "0 RENDERER*TARGA3200*CHANNEL*3*CLIP_LOOP_MODE SET 0",
                        "0 RENDERER*TARGA3200*CHANNEL*3*CLIP_CONTROL PLAY"}));
  auto& channel = zelhost::video_board::get().channels[3].values;
  EXPECT_EQ(channel["CLIP_NAME"], "<clip_root>clips/a.avi");
  EXPECT_EQ(channel["CLIP_LOOP_MODE"], "0");
  EXPECT_EQ(channel["CLIP_CONTROL"], "PLAY");
  // loop_clip is read on each SET, so the next clip takes loop mode 1 with no rebinding.
  set_param("loop_clip", "1");
  request("ON v SET b.avi");
  EXPECT_EQ(channel["CLIP_LOOP_MODE"], "1");
}

TEST_F(lomond_test, puts_the_clip_root_before_names_without_a_root_of_their_own) {
  struct row {
    const char* clip;
    bool rooted;
  };
  // has_root looks at the text before the first '/'. "D:" is rooted because that whole text ends
  // in ':'. "C:a.avi" has no '/', so its last character is 'i' and it is not rooted. "" gets the
  // root too.
  const row table[] = {{"C:/clips/a.avi", true}, {"/clips/a.avi", true}, {"D:", true},
                       {"clips/a.avi", false},  {"a.avi", false},       {"C:a.avi", false},
                       {"", false}};
  for (const auto& r : table) {
    request(std::string("ON v SET ") + r.clip);
    EXPECT_EQ(zelhost::video_board::get().channels[3].values["CLIP_NAME"],
              std::string(r.rooted ? "" : "<clip_root>") + r.clip);
  }
}

TEST_F(lomond_test, a_keyframe_clip_is_named_and_not_played) {
  set_param("globalclip", "0");
  set_param("director", "D");
  sent();
  // With no keyframe, clip_location falls back to the channel path. Because globalclip is 0,
  // set_clip stops after the name, so no loop mode and no play are sent.
  request("ON v SET a.avi");  // no keyframe: the channel stands, but nothing plays
  EXPECT_EQ(sent(), std::vector<std::string>{
                        "0 RENDERER*TARGA3200*CHANNEL*3*CLIP_NAME SET <clip_root>a.avi"});
  set_param("kframe", "K");
  sent();
  request("ON v SET a.avi");
  // With both director and kframe set, the name goes to the keyframe. Still only one command is
  // sent.
  EXPECT_EQ(sent(), std::vector<std::string>{
                        "0 RENDERER*STAGE*DIRECTOR*D*KEY*$K*CLIPNAME SET <clip_root>a.avi"});
}

TEST_F(lomond_test, the_codec_channel_is_relayed_as_a_board_channel) {
  set_param("channel", "2");
  // Setting channel makes Lomond send "channel_relay SET 4" (2 + 2) to its own function. The host
  // reports that change back, so the value is already 4 here.
  EXPECT_EQ(param("channel_relay"), "4");
  EXPECT_NE(std::find(h.command_log.begin(), h.command_log.end(),
                      "0 " + ref() + "*FUNCTION*Lomond*channel_relay SET 4"),
            h.command_log.end());
  sent();
  request("ON v SET a.avi");
  EXPECT_EQ(sent().back(), "0 RENDERER*TARGA3200*CHANNEL*4*CLIP_CONTROL PLAY");
}

TEST_F(lomond_test, a_toggle_channel_starts_the_toggle_directors) {
  set_param("toggle_channel", "1");
  set_param("toggle_director_prefix", "T");
  for (const char* name : {"TStart1", "TStart2", "TStop1", "TStop2"})
    send(std::string("0 RENDERER*STAGE ADD ") + name);
  struct row {
    const char* channel;
    const char* start;
    const char* stop;
  };
  // Channel 3 starts Start1 and Stop2; channel 4 starts Start2 and Stop1.
  const row table[] = {{"3", "TStart1", "TStop2"}, {"4", "TStart2", "TStop1"}};
  for (const auto& r : table) {
    request(std::string("ON _video_channel SET ") + r.channel);
    // Discards what the _video_channel SET sent, so commands holds only the clip SET: name, loop
    // mode and play first, then the two directors at indexes 3 and 4.
    sent();
    request("ON v SET a.avi");
    const auto commands = sent();
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[3], std::string("0 RENDERER*STAGE*DIRECTOR*") + r.start + " START");
    EXPECT_EQ(commands[4], std::string("0 RENDERER*STAGE*DIRECTOR*") + r.stop + " START");
  }
  auto& stages = zelhost::stage_store::get();
  const int stage = stages.stage_of_scene(h.current_scene)->id;
  // Only the start directors are checked for a forward state after both rounds.
  EXPECT_EQ(stages.director_named(stage, "TStart2")->state, zelhost::play_state::forward);
  EXPECT_EQ(stages.director_named(stage, "TStart1")->state, zelhost::play_state::forward);
}

TEST_F(lomond_test, the_relayed_channel_shows_its_video_on_a_picture_texture) {
  set_param("toggle_channel", "1");
  // With toggle_channel set, "_video_channel" is a field on channel_relay, so GET returns its
  // default 3.
  EXPECT_EQ(request("ON _video_channel GET"), "3");
  sent();
  request("ON _video_channel SET 4");  // no texture: nothing to show it on
  // With no image, the texture query is the only command, and nothing is set.
  EXPECT_EQ(sent(), std::vector<std::string>{"1 " + ref() + "*TEXTURE*IMAGE*OBJECT_TYPE GET"});
  picture_texture();
  request("ON _video_channel SET 4");
  // Channel 4 becomes the built-in image VIDEO4, and the host then reports the image's type as
  // VIDEO.
  EXPECT_EQ(sent().back(), "0 " + ref() + "*TEXTURE*IMAGE SET BUILT_IN*IMAGE*VIDEO4");
  EXPECT_EQ(get(ref() + "*TEXTURE*IMAGE*OBJECT_TYPE"), "VIDEO");
  log();
  request("ON _video_channel SET 5");
  // The double blank comes from the two message texts joined at their seam. The out-of-range 5 is
  // then reset to 3.
  EXPECT_EQ(log(), "_video_channel can only be set to the following  values [3, 4]\n");
  EXPECT_EQ(param("channel_relay"), "3");
}

TEST_F(lomond_test, without_the_toggle_the_relayed_channel_only_rebinds) {
  picture_texture();
  sent();
  set_param("channel_relay", "4");
  // Without toggle_channel, a channel_relay change falls through to rebind. No command is sent,
  // even though the texture could show a picture.
  EXPECT_TRUE(sent().empty());
  // Without the toggle, no "_video_channel" field exists, so the hub answers with an empty string.
  EXPECT_EQ(request("ON _video_channel GET"), "");  // no such field
}

TEST_F(lomond_test, shows_what_the_clip_kind_uses) {
  struct row {
    const char* global;
    const char* toggle;
    std::vector<std::string> shown;
  };
  // Each row follows gui_status. With global=1 and toggle=0, the channel is shown. With global=1
  // and toggle=1, the channel is hidden and the prefix shown. With global=0, loop and toggle are
  // hidden and director and kframe shown.
  const row table[] = {
      {"1", "0", {"loop_clip=1", "toggle_channel=1", "channel=1", "globalclip=1", "director=0",
                  "kframe=0", "input=1", "toggle_director_prefix=0"}},
      {"1", "1", {"loop_clip=1", "toggle_channel=1", "channel=0", "globalclip=1", "director=0",
                  "kframe=0", "input=1", "toggle_director_prefix=1"}},
      {"0", "0", {"loop_clip=0", "toggle_channel=0", "channel=0", "globalclip=1", "director=1",
                  "kframe=1", "input=1", "toggle_director_prefix=0"}},
  };
  for (const auto& r : table) {
    set_param("globalclip", r.global);
    set_param("toggle_channel", r.toggle);
    h.gui_shown.clear();
    h.call_entry(inst(lomond), "PLUGIN_GUI_STATUS");
    EXPECT_EQ(h.gui_shown, r.shown);
  }
}

}  // namespace
