/*
 * Tests how the toggle plug-in loads pool objects into its two placeholders: setting "object"
 * loads the location into both and shows it as "other" in b, with caching, failed loads,
 * preloading, scene reloads, stop-point commands, video channel hand-off and continue filtering.
 * Each test designs pool objects with design, sets parameters or presses buttons, then checks the
 * host's containers, their directors and names, and the commands sent.
 */
#include "toggle_fixture.h"

#include "zelhost/objects.h"

#include <algorithm>

namespace toggle_testing {
namespace {

class toggle_objects_test : public toggle_test {
 protected:
  // Path of the object director of placeholder a; bo is the same for b.
  std::string ao() const { return director(std::string(name_a) + "O"); }
  std::string bo() const { return director(std::string(name_b) + "O"); }
  // The merged top of the object shown as "other" (or "current") in a placeholder.
  int object_in(int holder, const std::string& as) {
    int c = named(holder, as);
    // -1 when the holder has no container so named or nothing is merged below it; else the first
    // merged top.
    return c < 0 || h.merged_below(c).empty() ? -1 : h.merged_below(c).front();
  }
  std::string invoke_on(int top, const std::string& button) {
    return "0 " + scene() + "*TREE*" + ref(top) + "*FUNCTION*Elmora*" + button + " INVOKE";
  }
};

TEST_F(toggle_objects_test, an_object_is_loaded_into_both_placeholders_and_shown_as_other) {
  // "MyLogo" reaches the host as the location "GEOM*MyLogo", as the GEOM SET commands below show.
  design("GEOM*MyLogo");
  set_param("object", "MyLogo");
  std::vector<std::string> sent = commands();
  // b's object director goes to 0.0 before anything is loaded.
  EXPECT_EQ(sent.front(), "0 " + bo() + " SHOW 0.0");
  // Exactly two loads, one for each placeholder.
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                          [](const std::string& c) { return c.find("*GEOM SET GEOM*MyLogo") != std::string::npos; }),
            2);
  int shown = named(holder_b(), "other");
  // The object is shown in a new container, not in the empty object at index 0.
  ASSERT_NE(shown, child(holder_b(), 0));
  EXPECT_TRUE(at(shown).active);
  EXPECT_EQ(director_of(shown), std::string(name_b) + "O");
  // The empty object was deselected: renamed "inactive" and tied to "ignore".
  EXPECT_EQ(at(child(holder_b(), 0)).name, "inactive");
  EXPECT_EQ(director_of(child(holder_b(), 0)), "ignore");
  ASSERT_EQ(at(holder_a()).children.size(), 2u);
  // a's twin of the object sits at index 1, hidden and on "ignore", while a still shows its empty
  // object as "current".
  int twin = child(holder_a(), 1);
  EXPECT_FALSE(at(twin).active);
  EXPECT_EQ(director_of(twin), "ignore");
  EXPECT_EQ(at(child(holder_a(), 0)).name, "current");

  // "GEOM*MyLogo" comes to the same cached location, so nothing is loaded again and the selection
  // stays.
  set_param("object", "GEOM*MyLogo");
  for (const auto& c : commands()) EXPECT_EQ(c.find("*GEOM SET"), std::string::npos) << c;
  EXPECT_EQ(named(holder_b(), "other"), shown);
}

// The scene loaded again: the toggle starts before the objects of the containers below it are
// merged again, and the objects it loaded still go, so that each placeholder holds its empty
// object and what it loads from then on, never two containers of one name.
TEST_F(toggle_objects_test, the_objects_loaded_before_a_reload_go_with_it) {
  design("GEOM*MyLogo");
  // A container put into b by the designer must survive every reload.
  const int designer = h.add_container(holder_b(), "designed");
  set_param("object", "MyLogo");
  press("switch");
  ASSERT_EQ(at(holder_a()).children.size(), 2u);
  // a holds its empty object and the twin; b also holds the designer's container.
  ASSERT_EQ(at(holder_b()).children.size(), 3u);
  // Two rounds, so the second reload also deletes the objects loaded after the first.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    h.reload_scene();
    toggle = at(own).functions.front();  // started anew, under a new id
    // The loaded containers are gone, leaving a's empty object only.
    EXPECT_EQ(at(holder_a()).children.size(), 1u);
    EXPECT_EQ(at(holder_b()).children.size(), 2u) << "the designer's container stays";
    EXPECT_EQ(child(holder_b(), 1), designer);
    set_param("object", "");
    set_param("object", "MyLogo");
    press("switch");
    for (int holder : {holder_a(), holder_b()})
      for (const char* name : {"current", "other"}) {
        int n = 0;
        for (int c : at(holder).children) n += at(c).name == name;
        // No holder ever has two containers named "current" or "other".
        EXPECT_LE(n, 1) << name;
      }
    // After the switch b's "current" container shows a merged object again.
    EXPECT_GE(object_in(holder_b(), "current"), 0);
  }
}

// Loaded again after an object had taken the empty object's place in either placeholder, the
// toggle shows each placeholder's empty object again, and starting on its own placeholders it
// asks the host nothing the host cannot answer.
TEST_F(toggle_objects_test, after_a_reload_each_placeholder_shows_its_empty_object) {
  design("GEOM*MyLogo");
  // Zero, one and two switches leave an object in place of the empty object in either placeholder
  // before the reload.
  for (int switches = 0; switches < 3; ++switches) {
    SCOPED_TRACE(switches);
    set_param("object", "");
    set_param("object", "MyLogo");
    for (int i = 0; i < switches; ++i) press("switch");
    h.diagnostics.clear();
    h.reload_scene();
    toggle = at(own).functions.front();
    // The plug-in started on its own placeholders asks nothing that makes the host report a
    // diagnostic.
    EXPECT_EQ(h.diagnostics.texts(), std::vector<std::string>{});
    for (int holder : {holder_a(), holder_b()}) {
      const zelhost::container& empty = at(child(holder, 0));
      EXPECT_TRUE(empty.active) << at(holder).name << " " << empty.name;
      // After the reload a's empty object is "current" and b's is "other", both active.
      EXPECT_EQ(empty.name, holder == holder_a() ? "current" : "other");
    }
  }
}

TEST_F(toggle_objects_test, a_location_that_does_not_load_leaves_the_selection_and_is_tried_again) {
  design("GEOM*MyLogo");
  set_param("object", "MyLogo");
  int shown = named(holder_b(), "other");
  // MyLogo has no hub, so with stop management on its lookup would add a log line; turning it off
  // leaves only the geometry message.
  set_param("manage_stops", "0");
  log();
  commands();
  set_param("object", "Nope");
  // "Nope" comes to "GEOM*Nope", which the pool does not hold.
  EXPECT_EQ(log(), "Not a valid geometry: GEOM*Nope\n");
  EXPECT_EQ(named(holder_b(), "other"), shown);
  // The container made in a for the failed location was deleted; b never got one.
  EXPECT_EQ(at(holder_a()).children.size(), 2u) << "the container made for it is gone";
  EXPECT_EQ(at(holder_b()).children.size(), 2u);
  commands();
  set_param("object", "Nope");
  // A failed location is not cached, so it is loaded into a once more.
  EXPECT_EQ(commands_with("*GEOM SET GEOM*Nope").size(), 1u);
}

TEST_F(toggle_objects_test, preloading_loads_each_listed_location_in_order) {
  design("GEOM*A");
  design("GEOM*B");
  // Leading and trailing blanks, a comment, an empty line and a "\r\n" ending are all in the
  // preload text.
  set_param("preload", "  GEOM*A  \n# not this\n\n\tB\r\n");
  commands();
  press("initialize");
  std::vector<std::string> loads = commands_with("*GEOM SET");
  // Each listed location is loaded into a and then into b, A before B.
  ASSERT_EQ(loads.size(), 4u);
  EXPECT_NE(loads[0].find("GEOM SET GEOM*A"), std::string::npos);
  EXPECT_NE(loads[1].find("GEOM SET GEOM*A"), std::string::npos);
  EXPECT_NE(loads[2].find("GEOM SET GEOM*B"), std::string::npos);
  EXPECT_NE(loads[3].find("GEOM SET GEOM*B"), std::string::npos);
  // B is already cached, so showing it loads nothing.
  set_param("object", "B");
  EXPECT_TRUE(commands_with("*GEOM SET").empty()) << "preloaded";
  press("initialize");
  EXPECT_EQ(commands_with("*GEOM SET").size(), 4u) << "initialising empties the caches";
  // a holds its empty object and one container for each of A and B; the containers of the first
  // preload are gone.
  EXPECT_EQ(at(holder_a()).children.size(), 3u);
}

TEST_F(toggle_objects_test, an_empty_object_shows_the_empty_object_again) {
  design("GEOM*MyLogo");
  set_param("object", "MyLogo");
  // b's empty object is its first child.
  int empty_b = child(holder_b(), 0);
  commands();
  set_param("object", "");
  EXPECT_EQ(named(holder_b(), "other"), empty_b);
  EXPECT_TRUE(at(empty_b).active);
  EXPECT_EQ(director_of(empty_b), std::string(name_b) + "O");
  // Showing the empty object sends no SHOW command.
  for (const auto& c : commands()) EXPECT_EQ(c.find(" SHOW"), std::string::npos) << c;
  set_param("object", "");
  // The empty object already shown, nothing at all is sent.
  EXPECT_TRUE(commands().empty());
}

TEST_F(toggle_objects_test, without_a_valid_other_placeholder_nothing_is_loaded) {
  // Deleting b's empty object leaves the "other" placeholder invalid.
  h.delete_container(child(holder_b(), 0));
  commands();
  set_param("object", "MyLogo");
  EXPECT_EQ(log(), "Toggle: 'other' is invalid.  Can't create geometry\n");
  EXPECT_TRUE(commands().empty());
}

TEST_F(toggle_objects_test, stop_points_are_handed_to_the_hubs_of_the_objects) {
  // The ";" stops text gives each object a hub on its top.
  design("GEOM*One", ";");
  design("GEOM*Two", ";");
  set_param("object", "One");
  int one = object_in(holder_b(), "other");
  std::vector<std::string> sent = commands_with("_stops INVOKE");
  // Before One only the empty object was "other", so no remove_stops is sent and One's stops are
  // restored.
  EXPECT_EQ(sent, std::vector<std::string>{invoke_on(one, "restore_stops")}) << "nothing shown before";
  set_param("object", "Two");
  int two = object_in(holder_b(), "other");
  // The old object's stops go before the new object's are restored.
  EXPECT_EQ(commands_with("_stops INVOKE"),
            (std::vector<std::string>{invoke_on(one, "remove_stops"), invoke_on(two, "restore_stops")}));
  EXPECT_EQ(log(), "");
}

TEST_F(toggle_objects_test, without_managed_stops_or_without_a_hub_no_stop_command_is_sent) {
  design("GEOM*Bare");
  design("GEOM*Hub", ";");
  set_param("object", "Bare");
  EXPECT_TRUE(commands_with("_stops INVOKE").empty());
  // Bare has no hub, so the restore is logged and not sent.
  EXPECT_EQ(log(), "Toggle: No Elmora found on merged object.\n");
  // With stop management off neither Hub nor Bare produces a command or a log line.
  set_param("manage_stops", "0");
  set_param("object", "Hub");
  set_param("object", "Bare");
  EXPECT_TRUE(commands_with("_stops INVOKE").empty());
  EXPECT_EQ(log(), "");
}

TEST_F(toggle_objects_test, with_video_control_the_channel_stops_and_goes_to_the_objects_hub) {
  int top = design("GEOM*Clip");
  // The hub sits on "label", below the top, so the hand-off must walk down to find it.
  h.add_function(h.find_container(top)->children.at(0), "Elmora");  // the hub sits on "label"
  zelhost::object_pool::get().save("GEOM*Clip", top);  // the pool keeps a copy: save it again
  design("GEOM*Bare");
  set_param("manage_stops", "0");
  set_param("controls_video", "1");
  set_param("object", "Clip");
  int shown = object_in(holder_b(), "other");
  int label = at(shown).children.at(0);
  std::vector<std::string> sent = commands();
  // Channel 4 is b's video channel; after a switch the other placeholder is a on channel 3.
  auto stop = std::find(sent.begin(), sent.end(), "0 RENDERER*TARGA3200*CHANNEL*4*CLIP_CONTROL STOP");
  auto hand_off = std::find(sent.begin(), sent.end(),
                            "0 " + ref(label) + "*FUNCTION*Elmora*in SET ON _video_channel SET 4");
  ASSERT_NE(stop, sent.end());
  ASSERT_NE(hand_off, sent.end());
  // The channel is stopped before it is handed off.
  EXPECT_LT(stop, hand_off);
  EXPECT_EQ(zelhost::video_board::get().channels[4].values["CLIP_CONTROL"], "STOP");
  // The simulated board and the hub's "in" field both show the effect of the commands.
  EXPECT_EQ(get(ref(label) + "*FUNCTION*Elmora*in"), "ON _video_channel SET 4");

  set_param("object", "Bare");
  // Bare has no hub anywhere below its top, so the plug-in's own path is logged.
  EXPECT_EQ(log(), "Elmora not found for: $Scene$Group$Toggle\n");
  press("switch");
  commands();
  set_param("object", "Clip");
  EXPECT_EQ(commands_with("CLIP_CONTROL").front(), "0 RENDERER*TARGA3200*CHANNEL*3*CLIP_CONTROL STOP")
      << "after a switch the other placeholder is a";
}

TEST_F(toggle_objects_test, without_video_control_no_channel_command_is_sent) {
  design("GEOM*Clip", ";");
  set_param("object", "Clip");
  EXPECT_TRUE(commands_with("TARGA3200").empty());
  EXPECT_TRUE(commands_with("_video_channel").empty());
}

TEST_F(toggle_objects_test, continue_is_filtered_only_by_a_hub_that_cancels_continues) {
  press("continue");
  // Without a current object no query is sent and CONTINUE goes straight to a's director.
  EXPECT_EQ(commands(), std::vector<std::string>{"0 " + ao() + " CONTINUE"}) << "no $current$object";

  int top = design("GEOM*Show", ";");
  set_param("object", "Show");
  press("switch");
  // After the switch b shows Show as "current".
  int shown = object_in(holder_b(), "current");
  ASSERT_GE(shown, 0);
  commands();
  const std::string query = "1 " + scene() + "*TREE*" + ref(shown) + "*FUNCTION*Elmora*cancel_continues GET";
  press("continue");
  // cancel_continues is not 1, so the query is followed by CONTINUE to b's director.
  EXPECT_EQ(commands(), (std::vector<std::string>{query, "0 " + bo() + " CONTINUE"}));
  set("#" + std::to_string(shown) + "*FUNCTION*Elmora*cancel_continues", "1");
  commands();
  press("continue");
  // With cancel_continues at 1 only the query goes out.
  EXPECT_EQ(commands(), std::vector<std::string>{query});
  (void)top;
}

}  // namespace
}  // namespace toggle_testing
