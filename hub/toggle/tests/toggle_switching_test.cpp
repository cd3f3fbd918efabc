/*
 * Checks the switching operations of the Toggle plug-in: which X and O directors each button
 * starts, continues or shows, how the "current" and "other" names move between the two
 * placeholders, and how the default keyframes are laid on the plug-in's own "Toggle" director
 * around its stop points and then fire the buttons during playback. The helpers build the
 * directors' paths, read back the action channels' keys and add a "Toggle" director with STOP
 * events to the stage.
 */
#include "toggle_fixture.h"

#include "zelhost/objects.h"

namespace toggle_testing {
namespace {

// Adds helpers for the four placeholder directors and for the own director's stop points and
// action keys.
class toggle_switching_test : public toggle_test {
 protected:
  std::string ax() const { return director(std::string(name_a) + "X"); }
  std::string ao() const { return director(std::string(name_a) + "O"); }
  std::string bx() const { return director(std::string(name_b) + "X"); }
  std::string bo() const { return director(std::string(name_b) + "O"); }
  // The keys of one of the Toggle function's action channels as "time direction".
  std::vector<std::string> keys(const std::string& channel) {
    auto& s = zelhost::stage_store::get();
    std::vector<std::string> out;
    zelhost::animation* a = s.animation_of(toggle, false);
    zelhost::channel* c = a ? s.channel_named(*a, channel, false) : nullptr;
    // A missing animation or channel gives an empty vector to loop over, so the result is empty,
    // not an error.
    for (int k : c ? c->keys : std::vector<int>()) {
      const auto& key = s.keys[k];
      out.push_back(zelhost::format_float(static_cast<float>(key.time)) + " " +
                    (key.direction == zelhost::direction_normal ? "NORMAL" : "REVERSE"));
    }
    return out;
  }
  // Adds a "Toggle" director to the scene's stage and a STOP event at each time, named s1, s2 and
  // so on unless named is false, then drains the commands this sent.
  void stop_points(std::initializer_list<const char*> times, bool named = true) {
    send("0 " + scene() + "*STAGE ADD Toggle");
    int n = 0;
    for (const char* t : times) {
      // The answer to the EVENT ADD query is the new event's reference, which the NAME SET command
      // then addresses.
      std::string e = send("1 " + director("Toggle") + "*EVENT ADD " + t + " STOP").answer;
      if (named) send("0 " + e + "*NAME SET s" + std::to_string(++n));
    }
    commands();
  }
};

TEST_F(toggle_switching_test, switch_runs_out_and_in_and_swaps_the_names) {
  int empty_a = child(holder_a(), 0), empty_b = child(holder_b(), 0);
  press("switch");
  // A goes out by reversing its crossfade, B comes in with its crossfade and its object director.
  EXPECT_EQ(commands(), (std::vector<std::string>{"0 " + ax() + " START REVERSE", "0 " + bx() + " START",
                                                  "0 " + bo() + " START"}));
  EXPECT_EQ(at(empty_a).name, "other");
  EXPECT_EQ(at(empty_b).name, "current");
  press("switch");
  EXPECT_EQ(commands(), (std::vector<std::string>{"0 " + bx() + " START REVERSE", "0 " + ax() + " START",
                                                  "0 " + ao() + " START"}));
  EXPECT_EQ(at(empty_a).name, "current");
}

TEST_F(toggle_switching_test, auto_continue_continues_the_object_going_out) {
  set_param("auto_continue", "1");
  press("switch");
  // With auto_continue the outgoing object's O director is also sent CONTINUE, right after its
  // crossfade is reversed.
  EXPECT_EQ(commands(), (std::vector<std::string>{"0 " + ax() + " START REVERSE", "0 " + ao() + " CONTINUE",
                                                  "0 " + bx() + " START", "0 " + bo() + " START"}));
  press("out");
  EXPECT_EQ(commands(), (std::vector<std::string>{"0 " + bx() + " START REVERSE", "0 " + bo() + " CONTINUE"}));
}

TEST_F(toggle_switching_test, the_single_operations_send_their_director_commands) {
  press("in");
  EXPECT_EQ(commands(), (std::vector<std::string>{"0 " + ax() + " START", "0 " + ao() + " START"}));
  press("switch_in");
  EXPECT_EQ(commands(), (std::vector<std::string>{"0 " + bx() + " START", "0 " + bo() + " START"}));
  set_param("director_command", "CONTINUE REVERSE");
  press("director_other");
  press("director_current");
  EXPECT_EQ(commands(), (std::vector<std::string>{"0 " + ao() + " CONTINUE REVERSE", "0 " + bo() + " CONTINUE REVERSE"}));
  press("clear_other");
  EXPECT_TRUE(commands().empty()) << "the other placeholder shows its empty object already";
  press("switch_preview");
  // The preview shows fixed points of the directors and then asks the renderer for a preview
  // image, which the video board records.
  EXPECT_EQ(commands(), (std::vector<std::string>{"0 " + bx() + " SHOW 0", "0 " + ax() + " SHOW 10",
                                                  "0 " + ao() + " SHOW 0.5", "0 " + ao() + " SHOW $kestle1",
                                                  "0 RENDERER PREVIEW " + scene() + " TARGA"}));
  EXPECT_EQ(zelhost::video_board::get().previews.back(), scene() + " TARGA");
}

TEST_F(toggle_switching_test, switch_without_animation_shows_the_end_of_the_new_transition) {
  press("sitch_no_anim");
  std::vector<std::string> sent = commands();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0], "0 " + ax() + " SHOW 0");
  // The end of B's crossfade is found by querying its events and the stage's director data before
  // it is shown.
  EXPECT_EQ(sent[1], "1 " + bx() + "*EVENT GET");
  EXPECT_EQ(sent[2], "1 " + scene() + "*STAGE*ANIMATION GET_DIRECTOR_DATA");
  EXPECT_EQ(sent[3], "0 " + bx() + " SHOW 1") << "the crossfade ends at 1";
  EXPECT_EQ(at(child(holder_b(), 0)).name, "current");
}

TEST_F(toggle_switching_test, a_missing_transition_director_aborts_after_the_swap) {
  send("0 " + bx() + " DELETE");
  commands();
  press("sitch_no_anim");
  // The names are already swapped when the missing director is looked up, so the exception ends
  // the action with the swap kept.
  EXPECT_EQ(log(), "aborted exec action: Director Scene,Group,Toggle,BX is not defined.\n");
  EXPECT_EQ(at(child(holder_b(), 0)).name, "current");
}

TEST_F(toggle_switching_test, reset_shows_the_empty_objects_again) {
  design("GEOM*Thing");
  set_param("object", "Thing");
  int other_b = named(holder_b(), "other");
  // After loading, B's "other" is the loaded object, not the empty one.
  ASSERT_NE(other_b, child(holder_b(), 0));
  commands();
  press("reset_current");
  EXPECT_EQ(named(holder_b(), "other"), child(holder_b(), 0));
  // The object that is no longer used is renamed "inactive", deactivated and given the director
  // "ignore".
  EXPECT_EQ(at(other_b).name, "inactive");
  EXPECT_FALSE(at(other_b).active);
  EXPECT_EQ(director_of(other_b), "ignore");
  std::vector<std::string> sent = commands();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[sent.size() - 2], "0 " + ax() + " SHOW 0.0");
  EXPECT_EQ(sent.back(), "0 " + ao() + " SHOW 0.0");
}

TEST_F(toggle_switching_test, default_keyframes_lay_action_keys_around_the_stop_points) {
  stop_points({"1", "2", "3"});
  press("default_keyframes");
  // Stops 1, 2 and 3 give keys 0.02 s after the first stop, on both sides of the middle one and
  // 0.02 s before the last, with opposite directions on the two channels.
  EXPECT_EQ(keys("switch_in"), (std::vector<std::string>{"1.02 REVERSE", "1.98 NORMAL", "2.02 REVERSE", "2.98 NORMAL"}));
  EXPECT_EQ(keys("out"), (std::vector<std::string>{"1.02 NORMAL", "1.98 REVERSE", "2.02 NORMAL", "2.98 REVERSE"}));
  // The switch channel is created but gets no keys.
  EXPECT_TRUE(keys("switch").empty());
  auto& s = zelhost::stage_store::get();
  EXPECT_NE(s.channel_named(*s.animation_of(toggle, false), "switch", false), nullptr);
  // The own director is pointed at the plug-in's own container.
  EXPECT_EQ(director_of(own), "Toggle");
  EXPECT_TRUE(h.gui_errors.empty());
}

TEST_F(toggle_switching_test, one_stop_point_gets_keys_on_both_sides) {
  stop_points({"5"});
  press("default_keyframes");
  // A single stop is both first and last, so it gets a key on each side.
  EXPECT_EQ(keys("switch_in"), (std::vector<std::string>{"4.98 NORMAL", "5.02 REVERSE"}));
  EXPECT_EQ(keys("out"), (std::vector<std::string>{"4.98 REVERSE", "5.02 NORMAL"}));
  press("delete_default_keyframes");
  EXPECT_TRUE(keys("switch_in").empty());
  EXPECT_TRUE(keys("out").empty());
}

TEST_F(toggle_switching_test, default_keyframes_report_what_is_missing_in_the_editor) {
  press("default_keyframes");
  EXPECT_EQ(h.gui_errors, std::vector<std::string>{"Director Toggle is not defined."});
  // The checks fail before own_director runs, so a failed attempt leaves no director behind.
  EXPECT_FALSE(has_director("Toggle")) << "the own director is made only after the checks";
  h.gui_errors.clear();
  stop_points({});
  press("default_keyframes");
  EXPECT_EQ(h.gui_errors, std::vector<std::string>{"No stop points defined."});
  h.gui_errors.clear();
  send("0 " + director("Toggle") + " DELETE");
  // The second set of stop points is added unnamed, which only the name check rejects.
  stop_points({"1", "2"}, false);
  press("default_keyframes");
  EXPECT_EQ(h.gui_errors, std::vector<std::string>{"Stop points not named."});
  EXPECT_TRUE(keys("switch_in").empty());
  EXPECT_TRUE(keys("out").empty());
}

TEST_F(toggle_switching_test, playing_the_own_director_presses_the_buttons_of_its_keys) {
  stop_points({"1", "2"});
  press("default_keyframes");
  commands();
  auto& s = zelhost::stage_store::get();
  send("0 " + director("Toggle") + " START");
  commands();
  s.advance(1.5);  // halts at the first stop point
  EXPECT_TRUE(commands().empty());
  send("0 " + director("Toggle") + " CONTINUE");
  commands();
  s.advance(0.5);  // over "out" at 1.02, to the second stop point
  // Going forward past 1.02, only the out key (NORMAL) presses its button; the switch_in key at
  // the same time is REVERSE and does not.
  EXPECT_EQ(commands(), std::vector<std::string>{"0 " + ax() + " START REVERSE"});
}

}  // namespace
}  // namespace toggle_testing
