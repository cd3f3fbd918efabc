/*
 * Exercises the hub's stop-point buttons and messages against a host stage. The "stops" parameter
 * holds "(time/name)" entries, with stop points before the ';' and tag points after it. Store
 * reads the Default director of the designer scene. Restore and remove act on the director named
 * after the placeholder the object is shown in, and the buttons fall back to Default outside a
 * placeholder. Each test builds events, presses buttons or dispatches messages, then checks the
 * director's events, the parameter, the command log and the text log.
 */
#include "hub_fixture.h"
#include "zelhost/objects.h"
#include "zelhost/stage.h"

#include <string>
#include <vector>

namespace elmora_testing {
namespace {

// Message ids for h.dispatch. Unlike the buttons, these refuse outside a named placeholder instead
// of falling back to Default.
constexpr int restore_message = 200407070;
constexpr int remove_message = 200407071;

// An object designed in a scene of its own ("Logo": the container "object" with a hub) next to
// a toggle plug-in on $Scene$Group$Toggle that loads it into its placeholders.
class stops_test : public hub_test {
 protected:
  // The object is saved into the pool before the toggle exists so the toggle can load it. The
  // command log is cleared and log() is drained so every test starts from empty logs.
  void SetUp() override {
    hub_test::SetUp();
    designer = h.new_scene("Logo");
    object = h.add_container(-1, "object", designer);
    h.add_container(object, "label", designer);
    designer_hub = h.add_function(object, "Elmora");
    zelhost::object_pool::get().save("GEOM*Logo", object);
    toggle = function("$Scene$Group$Toggle", "Toggle");
    h.command_log.clear();
    log();
  }

  // For example, director(s, "Default") gives ref(s) + "*STAGE*DIRECTOR*Default".
  std::string director(int scene_id, const std::string& name) {
    return ref(scene_id) + "*STAGE*DIRECTOR*" + name;
  }
  std::string add_event(int scene_id, const std::string& dir, const std::string& time,
                        const std::string& kind, const std::string& name = "") {
    // The "1 " prefix makes the answer carry the new event's path, which the "0 " NAME SET then
    // addresses. An empty name leaves the host's default, which store writes as "unnamed".
    std::string e = send("1 " + director(scene_id, dir) + "*EVENT ADD " + time + " " + kind).answer;
    if (!name.empty()) send("0 " + e + "*NAME SET " + name);
    return e;
  }
  // The events of a director as "S1.5:name" and "T2.25:name", in the host's order.
  std::vector<std::string> events(int scene_id, const std::string& dir) {
    auto& s = zelhost::stage_store::get();
    zelhost::director* d = s.director_named(s.stage_of_scene(scene_id)->id, dir);
    std::vector<std::string> out;
    if (!d) return out;
    // A key whose event_value is event_stop prints as "S", every other key as "T". So a stop at
    // 1.5 named stop1 reads "S1.5:stop1".
    for (int k : s.find_channel(d->events)->keys) {
      const auto& key = s.keys[k];
      out.push_back((key.event_value == zelhost::event_stop ? "S" : "T") +
                    zelhost::format_float(static_cast<float>(key.time)) + ":" + key.name);
    }
    return out;
  }
  // The hub of the object shown as other in placeholder B after the object was requested.
  int shown_hub() {
    int other = h.find_path("$Scene$Group$Toggle$Scene,Group,Toggle,B$other");
    // The first container merged below "other" is the loaded object's top, and its first function
    // is the hub.
    int top = h.merged_below(other).at(0);
    return h.find_container(top)->functions.at(0);
  }
  // The pool keeps a copy: stop points stored after the object was saved need a new save.
  void save_object() { zelhost::object_pool::get().save("GEOM*Logo", object); }
  void request_object() { h.set_parameter(inst(toggle), "object", "Logo", true); }
  std::vector<std::string> deletes() {
    std::vector<std::string> out;
    // Only key deletions carry "*KEY*#", so this picks out what remove sent.
    for (const auto& c : h.command_log)
      if (c.find("*KEY*#") != std::string::npos) out.push_back(c);
    return out;
  }

  int designer = -1, object = -1, designer_hub = -1, toggle = -1;
  const std::string placeholder_b = "Scene,Group,Toggle,BO";
};

TEST_F(stops_test, store_writes_the_points_of_default) {
  add_event(designer, "Default", "1.5", "STOP", "stop1");
  add_event(designer, "Default", "2.25", "TAG", "flash");
  add_event(designer, "Default", "3", "STOP");
  press(designer_hub, "store_stops");
  // Stops come first in time order, then ';', then tags. The unnamed stop at 3 is written as
  // "unnamed".
  EXPECT_EQ(param(designer_hub, "stops"), "(1.5/stop1),(3/unnamed);(2.25/flash)");
  EXPECT_EQ(log(), "");
}

TEST_F(stops_test, store_on_the_second_of_two_hubs_writes_into_that_hub) {
  int second = h.add_function(object, "Elmora");
  set_param(designer_hub, "stops", "(9/kept);", false);
  add_event(designer, "Default", "1.5", "STOP", "stop1");
  press(second, "store_stops");
  EXPECT_EQ(param(second, "stops"), "(1.5/stop1);");
  EXPECT_EQ(param(designer_hub, "stops"), "(9/kept);");
}

TEST_F(stops_test, store_without_points_writes_the_separator_alone_and_restoring_it_makes_nothing) {
  set_param(designer_hub, "stops", "(9/old)", false);
  press(designer_hub, "store_stops");
  // With no points, store still overwrites the old value, leaving ";" alone. Restoring that text
  // creates no events.
  EXPECT_EQ(param(designer_hub, "stops"), ";");
  request_object();
  EXPECT_TRUE(events(h.current_scene, placeholder_b).empty());
  EXPECT_EQ(log(), "");
}

TEST_F(stops_test, a_loaded_object_brings_its_points_to_the_placeholder_director) {
  add_event(designer, "Default", "1.5", "STOP", "stop1");
  add_event(designer, "Default", "2.25", "TAG", "flash");
  add_event(designer, "Default", "3", "STOP");
  press(designer_hub, "store_stops");
  save_object();
  request_object();
  EXPECT_EQ(events(h.current_scene, placeholder_b),
            (std::vector<std::string>{"S1.5:stop1", "T2.25:flash", "S3:unnamed"}));
  // Only placeholder B, where the object was shown, receives points. Placeholder A's director
  // stays empty.
  EXPECT_TRUE(events(h.current_scene, "Scene,Group,Toggle,AO").empty());
  EXPECT_EQ(log(), "");

  // The next object takes the points of the one shown before away with it.
  zelhost::object_pool::get().save("GEOM*Other", h.add_container(-1, "object", h.new_scene("Other")));
  h.command_log.clear();
  h.set_parameter(inst(toggle), "object", "Other", true);
  EXPECT_TRUE(events(h.current_scene, placeholder_b).empty());
  // One delete goes out for each of the three points, and the first is addressed to B's director.
  ASSERT_EQ(deletes().size(), 3u);
  EXPECT_EQ(deletes()[0].rfind("0 " + director(h.current_scene, placeholder_b) + "*KEY*#", 0), 0u);
}

TEST_F(stops_test, names_holding_the_texts_separators_come_back_whole) {
  // These names hold '(', ')', ',', ';' and '%', so they only survive if store escapes them and
  // restore undoes it exactly.
  add_event(designer, "Default", "1", "STOP", "a(b),c;d");
  add_event(designer, "Default", "2", "TAG", "x)%29;");
  press(designer_hub, "store_stops");
  save_object();
  request_object();
  EXPECT_EQ(events(h.current_scene, placeholder_b), (std::vector<std::string>{"S1:a(b),c;d", "T2:x)%29;"}));
}

TEST_F(stops_test, remove_deletes_every_point_of_the_placeholder_director_stops_first) {
  request_object();
  const int hub = shown_hub();
  add_event(h.current_scene, placeholder_b, "1", "TAG", "t");
  for (const char* t : {"2", "3", "4"}) add_event(h.current_scene, placeholder_b, t, "STOP");
  h.command_log.clear();
  press(hub, "remove_stops");
  std::vector<std::string> sent = deletes();
  // The tag is deleted too, so four deletes go out for one tag and three stops.
  ASSERT_EQ(sent.size(), 4u);
  auto& s = zelhost::stage_store::get();
  // The key id is the integer after "*KEY*#", which is six characters long.
  auto id_of = [](const std::string& c) { return std::stoi(c.substr(c.find("*KEY*#") + 6)); };
  EXPECT_EQ(s.find_key(id_of(sent[0])), nullptr);
  EXPECT_TRUE(events(h.current_scene, placeholder_b).empty());
  for (size_t i = 0; i < 3; ++i) EXPECT_NE(sent[i].find(" DELETE"), std::string::npos);
  h.command_log.clear();
  add_event(h.current_scene, placeholder_b, "5", "STOP");
  h.command_log.clear();
  // The remove message does the same work as the button. Inside a placeholder it deletes the one
  // new point.
  h.dispatch(hub, remove_message, 0, 0);
  EXPECT_EQ(deletes().size(), 1u);
  EXPECT_EQ(log(), "");
}

TEST_F(stops_test, malformed_stops_restore_what_was_read_before_the_fault) {
  request_object();
  const int hub = shown_hub();
  const std::string parse_failed = "Elmora: parsing of stop points failed.\n";
  // Each row gives the stops text, the events expected and the text expected in the log. Parsing
  // stops at the first bad entry and keeps what came before. "(1/a),(2.x/b);(1/c)" yields only
  // S1.5:a, and nan and inf times count as bad.
  const struct {
    const char* stops;
    std::vector<std::string> made;
    std::string logged;
  } table[] = {
      {"(1.5/a),(2.x/b);(1/c)", {"S1.5:a"}, parse_failed},
      {"(1.5a)", {}, parse_failed},
      {"(1/a)", {"S1:a"}, ""},
      {"(1/a);", {"S1:a"}, ""},
      {"(1/a),(nan/b),(2/c)", {"S1:a"}, parse_failed},
      {"(inf/a)", {}, parse_failed},
  };
  for (const auto& row : table) {
    // Remove runs first so each row restores into an empty director.
    press(hub, "remove_stops");
    set_param(hub, "stops", row.stops, false);
    log();
    press(hub, "restore_stops");
    EXPECT_EQ(events(h.current_scene, placeholder_b), row.made) << row.stops;
    EXPECT_EQ(log(), row.logged) << row.stops;
  }
}

TEST_F(stops_test, restoring_again_adds_only_the_points_the_director_lacks) {
  int hub = hub_test::hub("$show");
  set_param(hub, "stops", "(1/a),(2/b);(2/b)", false);
  press(hub, "restore_stops");
  // A second restore adds nothing: a point matches only when kind, time and name are all equal.
  press(hub, "restore_stops");
  EXPECT_EQ(events(h.current_scene, "Default"), (std::vector<std::string>{"S1:a", "S2:b", "T2:b"}));
  // Another name or another time at a point the director has is a point of its own.
  set_param(hub, "stops", "(1/a),(1/z),(3/a),(1/a);(1/a)", false);
  press(hub, "restore_stops");
  EXPECT_EQ(events(h.current_scene, "Default"),
            (std::vector<std::string>{"S1:a", "S1:z", "T1:a", "S2:b", "T2:b", "S3:a"}));
  press(hub, "store_stops");
  EXPECT_EQ(param(hub, "stops"), "(1/a),(1/z),(2/b),(3/a);(1/a),(2/b)");
  EXPECT_EQ(log(), "");
}

TEST_F(stops_test, outside_a_placeholder_the_button_restores_onto_default_and_the_message_refuses) {
  int hub = hub_test::hub("$show");
  set_param(hub, "stops", "(1/a);(2/b)", false);
  // Outside a placeholder the restore message logs the error and creates nothing, while the button
  // below restores onto Default.
  h.dispatch(hub, restore_message, 0, 0);
  EXPECT_EQ(log(), "Error during object stop point management: No valid parent found, container path is: $show\n");
  EXPECT_TRUE(events(h.current_scene, "Default").empty());
  press(hub, "restore_stops");
  EXPECT_EQ(events(h.current_scene, "Default"), (std::vector<std::string>{"S1:a", "T2:b"}));
  EXPECT_EQ(log(), "");
  press(hub, "remove_stops");
  // Remove has no Default fallback, so both points remain.
  EXPECT_EQ(log(), "Error during object stop point management: No valid parent found, container path is: $show\n");
  EXPECT_EQ(events(h.current_scene, "Default").size(), 2u);
}

TEST_F(stops_test, a_placeholder_without_a_name_is_reported) {
  request_object();
  const int hub = shown_hub();
  set_param(hub, "stops", "(1/a)", false);
  // Setting an empty name leaves placeholder B without a name.
  send("0 $Scene$Group$Toggle$Scene,Group,Toggle,B*NAME SET ");
  log();
  press(hub, "remove_stops");
  EXPECT_EQ(log(), "Error during object stop point management: Cannot get container name.\n");
  h.dispatch(hub, restore_message, 0, 0);
  EXPECT_EQ(log(), "Error during object stop point management: Cannot get container name.\n");
  press(hub, "restore_stops");
  // Remove and the restore message report the missing name, but the restore button falls back to
  // Default.
  EXPECT_EQ(events(h.current_scene, "Default"), std::vector<std::string>{"S1:a"}) << "the button falls back";
}

TEST_F(stops_test, store_reports_a_missing_default_director_and_keeps_stops) {
  // Deleting Default makes store log the reason and leave the old "stops" value untouched.
  send("0 " + director(designer, "Default") + " DELETE");
  set_param(designer_hub, "stops", "(9/old)", false);
  press(designer_hub, "store_stops");
  EXPECT_EQ(log(), "Director Default is not defined.\n");
  EXPECT_EQ(param(designer_hub, "stops"), "(9/old)");
}

TEST_F(stops_test, a_missing_placeholder_director_stops_the_restore_with_its_reason) {
  request_object();
  const int hub = shown_hub();
  set_param(hub, "stops", "(1/a),(2/b)", false);
  send("0 " + director(h.current_scene, placeholder_b) + " DELETE");
  h.command_log.clear();
  log();
  press(hub, "restore_stops");
  EXPECT_EQ(log(), "Unable to restore stops: Cannot create event on director " + placeholder_b + ".\n");
  // Creating the first event fails, so the restore stops before any NAME SET is sent.
  for (const auto& c : h.command_log) EXPECT_EQ(c.find("NAME SET"), std::string::npos) << c;
}

}  // namespace
}  // namespace elmora_testing
