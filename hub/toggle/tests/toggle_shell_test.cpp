/*
 * Checks the Toggle plug-in's shell against the zelhost test host through the shared toggle_test
 * fixture: the order and settings of its registrations, which items the GUI status hides, what the
 * command, action and change entry points do, and how initialisation, reinitialisation, after-load
 * and clean-up build or tear down the two placeholders and their directors. Each test reads back
 * the host's containers, directors, log and the commands the plug-in sent. Calling commands()
 * ahead of a step drains what earlier steps sent, so that only the step under test is checked.
 */
#include "toggle_fixture.h"

#include "zelhost/surface.h"

#include <algorithm>
#include <set>

namespace toggle_testing {
namespace {

using zelhost::reg_kind;

// Gives the shell tests their own suite name; the fixture supplies all state and helpers.
class toggle_shell_test : public toggle_test {};

TEST_F(toggle_shell_test, registers_its_parameters_buttons_and_info_text_in_order) {
  zelhost::plugin_file* p = h.plugin("Toggle");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->type, 2);
  EXPECT_EQ(p->folder, "Container");
  // One row per expected registration, compared position by position with the plug-in's list.
  struct expected {
    const char* name;
    reg_kind kind;
    int index;  // parameters; the button id for push buttons
    bool hidden;
  };
  // The order is part of the contract and is not sorted by id: buttons 12 to 14 come before the
  // user data at index 7, and "initialize" (9) comes after "continue" (10) and
  // "delete_default_keyframes" (11). Only clear, clear_other and reset are registered hidden.
  const expected table[] = {
      {"object", reg_kind::plugin_param, 0, false},
      {"advanced", reg_kind::plugin_param, 1, false},
      {"manage_stops", reg_kind::plugin_param, 2, false},
      {"auto_continue", reg_kind::plugin_param, 3, false},
      {"controls_video", reg_kind::plugin_param, 4, false},
      {"preload", reg_kind::plugin_param, 5, false},
      {"director_command", reg_kind::plugin_param, 6, false},
      {"director_other", reg_kind::push_button, 12, false},
      {"director_current", reg_kind::push_button, 13, false},
      {"sitch_no_anim", reg_kind::push_button, 14, false},
      {"", reg_kind::user_data, 7, false},
      {"dummy", reg_kind::plugin_param, 8, false},
      {"switch", reg_kind::push_button, 1, false},
      {"out", reg_kind::push_button, 2, false},
      {"in", reg_kind::push_button, 3, false},
      {"switch_in", reg_kind::push_button, 4, false},
      {"switch_preview", reg_kind::push_button, 5, false},
      {"clear", reg_kind::push_button, 6, true},
      {"clear_other", reg_kind::push_button, 7, true},
      {"default_keyframes", reg_kind::push_button, 8, false},
      {"continue", reg_kind::push_button, 10, false},
      {"delete_default_keyframes", reg_kind::push_button, 11, false},
      {"initialize", reg_kind::push_button, 9, false},
      {"reset", reg_kind::push_button, 15, true},
      {"reset_current", reg_kind::push_button, 16, false},
  };
  // Asserted rather than expected so that the loop below never indexes past the end of regs.
  ASSERT_EQ(p->regs.size(), std::size(table));
  for (size_t i = 0; i < std::size(table); ++i) {
    const auto& r = p->regs[i];
    // Labels any failure in this row with the registration's name.
    SCOPED_TRACE(table[i].name);
    EXPECT_EQ(r.name, table[i].name);
    EXPECT_EQ(r.kind, table[i].kind);
    // Push buttons are compared by button id and everything else by index, so one column of the
    // table serves both.
    EXPECT_EQ(r.kind == reg_kind::push_button ? r.button_id : r.index, table[i].index);
    EXPECT_EQ(r.hidden, table[i].hidden);
  }
  const auto* object = p->find_param("object");
  EXPECT_EQ(object->label, "Object");
  EXPECT_EQ(object->size1, 40);
  EXPECT_EQ(object->size2, 256);
  EXPECT_EQ(p->find_param("manage_stops")->int_default, 1);
  EXPECT_EQ(p->find_param("auto_continue")->label, "Auto-continue other object on Switch");
  EXPECT_EQ(p->find_param("preload")->text_default,
            "# Preload Objects: One object location per line. E.g.:\n#   GEOM*MyDir/MyLogo\n\n");
  EXPECT_EQ(p->find_param("dummy")->float_default, 100);
  EXPECT_EQ(p->find_param("dummy")->float_min, -1e8f);
  EXPECT_EQ(p->find_param("sitch_no_anim")->label, "Switch without animation");
  EXPECT_EQ(p->find_param("reset_current")->label, "Reset");
  ASSERT_EQ(p->info_texts.size(), 1u);
  EXPECT_EQ(p->info_texts[0].first, "info");
  const std::string& info = p->info_texts[0].second;
  // rfind with position 0 only matches at the start, so this is a starts-with check.
  EXPECT_EQ(info.rfind("Toggle 0.2\nCreates two placeholder containers, and allows toggling between\n", 0), 0u);
  EXPECT_NE(info.find("show any kind of transition.\n\nThe currently showing object is named $current"),
            std::string::npos);
  const std::string last = "\n    Initialize: Clear cache, and reload preloaded geometries.\n";
  // Compares the tail of the info text, an ends-with check.
  EXPECT_EQ(info.substr(info.size() - last.size()), last);
}

TEST_F(toggle_shell_test, only_the_everyday_items_show_without_advanced) {
  zelhost::plugin_file* p = h.plugin("Toggle");
  // Sets "advanced", asks for the GUI status, then collects each registration that is neither user
  // data nor hidden and for which the status did not report "name=0".
  auto visible = [&](int advanced) {
    h.gui_shown.clear();
    h.set_parameter(inst(toggle), "advanced", std::to_string(advanced), false);
    h.call_entry(inst(toggle), "PLUGIN_GUI_STATUS");
    std::set<std::string> shown;
    for (const auto& r : p->regs) {
      // Hidden registrations and the user data never count as shown, whatever the status says.
      if (r.kind == reg_kind::user_data || r.hidden) continue;
      bool hidden = std::find(h.gui_shown.begin(), h.gui_shown.end(), r.name + "=0") != h.gui_shown.end();
      if (!hidden) shown.insert(r.name);
    }
    return shown;
  };
  EXPECT_EQ(visible(0), (std::set<std::string>{"object", "advanced", "switch", "switch_preview", "continue",
                                               "reset_current"}));
  // 25 registrations less the user data and the three hidden buttons leave 21, so with advanced on
  // the status hides none of them.
  EXPECT_EQ(visible(1).size(), 21u);
  // The status sent with advanced on has 17 entries, running from "out=1" to "controls_video=1".
  EXPECT_EQ(h.gui_shown.size(), 17u);
  EXPECT_EQ(h.gui_shown.front(), "out=1");
  EXPECT_EQ(h.gui_shown.back(), "controls_video=1");
}

TEST_F(toggle_shell_test, the_command_entry_point_only_logs) {
  // Number 3 and text "abc" must come back in the log line in the order text, then number.
  h.call_entry(inst(toggle), "PLUGIN_COMMAND", 3, 0, 0, "abc");
  EXPECT_EQ(log(), "Toggle: COMMAND(abc, 3)\n");
  EXPECT_TRUE(commands().empty());
}

TEST_F(toggle_shell_test, unknown_buttons_and_other_parameters_do_nothing) {
  // 0 and 17 lie outside the button ids 1 to 16, so run_action falls to its default case.
  h.call_entry(inst(toggle), "PLUGIN_EXEC_ACTION", 0);
  h.call_entry(inst(toggle), "PLUGIN_EXEC_ACTION", 17);
  // Only a change to the "object" parameter reaches the plug-in; preload and auto_continue changes
  // are ignored.
  set_param("preload", "GEOM*A\n");
  set_param("auto_continue", "1");
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(log(), "");
}

TEST_F(toggle_shell_test, initialisation_builds_two_placeholders_with_their_directors) {
  ASSERT_EQ(at(own).children.size(), 2u);
  EXPECT_EQ(at(holder_a()).name, name_a);
  EXPECT_EQ(at(holder_b()).name, name_b);
  // Holder B sits one unit behind holder A on the z axis and is scaled slightly up.
  EXPECT_EQ(at(holder_b()).position[2], -1.0f);
  EXPECT_EQ(at(holder_b()).scaling[0], 1.0004f);
  EXPECT_EQ(at(holder_a()).position[2], 0.0f);
  ASSERT_EQ(at(holder_a()).children.size(), 1u);
  ASSERT_EQ(at(holder_b()).children.size(), 1u);
  EXPECT_EQ(at(child(holder_a(), 0)).name, "current");
  EXPECT_EQ(at(child(holder_b(), 0)).name, "other");
  // Each holder gets an X director driving its own animation and an O director driving its object,
  // both named after the holder with the letter appended.
  EXPECT_EQ(director_of(holder_a()), std::string(name_a) + "X");
  EXPECT_EQ(director_of(holder_b()), std::string(name_b) + "X");
  EXPECT_EQ(director_of(child(holder_a(), 0)), std::string(name_a) + "O");
  EXPECT_EQ(director_of(child(holder_b(), 0)), std::string(name_b) + "O");
  EXPECT_NE(get(ref(holder_a()) + "*PROPERTIES").find("ANIMATION"), std::string::npos);
  // After set-up the surface value gui_open is 0 for the own container.
  EXPECT_EQ(zelhost::surface_store::get().value(own, "gui_open"), 0);
}

TEST_F(toggle_shell_test, the_crossfade_and_director_assignment_send_their_commands) {
  // A second instance on a fresh container shows the whole set-up of one placeholder.
  int second = function("$Scene$Two", "Toggle");
  (void)second;
  // A leading "1" marks a query and a leading "0" a command.
  std::vector<std::string> sent = commands();
  int ha = child(h.find_path("$Scene$Two"), 0);
  int empty = child(ha, 0);
  // The holder's name comes from the container path "$Scene$Two": "Scene,Two,A", plus X or O for
  // its directors.
  const std::string x = director("Scene,Two,AX"), o = director("Scene,Two,AO");
  // Holder A's alpha is keyed from 0 at key 0 to 100.0 at key 1 and handed to its X director; the
  // empty object's position is keyed from 0 0 1 to 0 0 0 and handed to the O director.
  std::vector<std::string> expected = {
      "1 " + ref(ha) + "*PROPERTIES GET",
      "0 " + ref(ha) + "*ALPHA SET ALPHA*Alpha",
      "0 " + ref(ha) + "*ALPHA*ALPHA SET 0",
      "0 " + ref(ha) + "*ANIMATION*KEY UPDATE 0",
      "0 " + ref(ha) + "*ALPHA*ALPHA SET 100.0",
      "0 " + ref(ha) + "*ANIMATION*KEY UPDATE 1",
      "0 " + x + "*OBJECT SET " + ref(ha),
      "0 " + x + " SHOW BEGIN",
      "0 " + ref(empty) + "*TRANSFORMATION*POSITION SET 0 0 1",
      "0 " + ref(empty) + "*ANIMATION*KEY UPDATE 0",
      "0 " + ref(empty) + "*TRANSFORMATION*POSITION SET 0 0 0",
      "0 " + ref(empty) + "*ANIMATION*KEY UPDATE 1",
      "0 " + o + "*OBJECT SET " + ref(empty),
      "0 " + ref(empty) + "*ANIMATION*KEY UPDATE 0",
  };
  // Only a prefix is compared; the set-up of holder B and later commands follow it unchecked.
  ASSERT_GE(sent.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + static_cast<long>(expected.size())), expected);
}

TEST_F(toggle_shell_test, initialising_again_reuses_the_placeholders_and_drops_loaded_objects) {
  int ha = holder_a(), hb = holder_b();
  int empty_a = child(ha, 0), empty_b = child(hb, 0);
  // Loaded objects, one of them on air, beside containers the designer put there himself,
  // one of them holding a pool object too.
  design("GEOM*One");
  design("GEOM*Two");
  set_param("object", "One");
  press("switch");
  set_param("object", "Two");
  // The empty object and the two loaded objects.
  ASSERT_EQ(at(ha).children.size(), 3u);
  int own_a = h.add_container(ha, "logo");
  int own_b = h.add_container(hb, "merged");
  // Merging a pool object into the designer's container must not make initialisation drop it.
  zelhost::object_pool::get().merge(own_b, "GEOM*One");
  commands();
  press("initialize");
  std::vector<std::string> sent = commands();
  EXPECT_EQ(holder_a(), ha);
  EXPECT_EQ(holder_b(), hb);
  EXPECT_EQ(at(ha).children, (std::vector<int>{empty_a, own_a}));
  EXPECT_EQ(at(hb).children, (std::vector<int>{empty_b, own_b}));
  // The holders keep their crossfades; only the empty objects, deselected while objects were
  // shown, go back to their placeholders' object directors.
  for (const auto& c : sent) {
    // No alpha is set again, so the crossfades are reused as they are.
    EXPECT_EQ(c.find("ALPHA SET"), std::string::npos) << c;
    // The only director assignments allowed are those of the two empty objects.
    if (c.find("OBJECT SET") != std::string::npos) {
      EXPECT_TRUE(c.find("OBJECT SET " + ref(empty_a)) != std::string::npos ||
                  c.find("OBJECT SET " + ref(empty_b)) != std::string::npos)
          << c;
    }
  }
  EXPECT_EQ(director_of(empty_a), std::string(name_a) + "O");
  EXPECT_EQ(director_of(empty_b), std::string(name_b) + "O");
}

TEST_F(toggle_shell_test, a_long_placeholder_name_keeps_its_last_twenty_characters) {
  function("$Root$AVeryLongGroupName$Toggle", "Toggle");
  int holder = child(h.find_path("$Root$AVeryLongGroupName$Toggle"), 0);
  // "ongGroupName,Toggle," is the last 20 characters of "Root,AVeryLongGroupName,Toggle,", and the
  // letter A follows them.
  EXPECT_EQ(at(holder).name, "ongGroupName,Toggle,A") << "cut inside a name; $Root is not reached";
}

TEST_F(toggle_shell_test, a_legacy_visibility_animation_removes_the_first_objects) {
  int scene_root = h.ensure_path("$Old$Toggle");
  int ha = h.add_container(scene_root, "ha");
  int legacy = h.add_container(ha, "legacy");
  int hb = h.add_container(scene_root, "hb");
  int plain = h.add_container(hb, "plain");
  auto& s = zelhost::stage_store::get();
  // A VISIBLE channel with keys at 0 and 2 on the first object of the first holder: two keys, and
  // a second key whose time starts with a digit, are what remove_legacy_object requires.
  zelhost::channel* ch = s.channel_named(*s.animation_of(legacy, true), "VISIBLE", true);
  s.add_key(*ch, 0);
  s.add_key(*ch, 2);
  log();
  function("$Old$Toggle", "Toggle");
  // The first object of holder B has no VISIBLE channel, so only one line is logged and "plain"
  // stays.
  EXPECT_EQ(log(), "2/1/1/1 has legacy ACTIVE animation, removing it.\n");
  EXPECT_EQ(h.find_container(legacy), nullptr);
  EXPECT_NE(h.find_container(plain), nullptr);
  EXPECT_EQ(at(ha).children.size(), 1u) << "a new empty object";
}

TEST_F(toggle_shell_test, after_a_load_every_placeholder_director_is_at_frame_zero) {
  auto& s = zelhost::stage_store::get();
  for (const char* d : {"Scene,Group,Toggle,AX", "Scene,Group,Toggle,AO", "Scene,Group,Toggle,BO"})
    s.director_named(s.stage_of_scene(h.current_scene)->id, d)->time = 3;
  h.call_entry(inst(toggle), "PLUGIN_AFTER_LOAD");
  for (const char* d : {"Scene,Group,Toggle,AX", "Scene,Group,Toggle,AO", "Scene,Group,Toggle,BO"})
    EXPECT_EQ(s.director_named(s.stage_of_scene(h.current_scene)->id, d)->time, 0) << d;
}

TEST_F(toggle_shell_test, clean_up_deletes_the_animations_and_the_four_directors) {
  int ha = holder_a(), empty_a = child(ha, 0);
  h.delete_instance(toggle);
  std::vector<std::string> sent = commands();
  for (const char* d : {"AX", "BX", "AO", "BO"}) {
    EXPECT_FALSE(has_director(std::string("Scene,Group,Toggle,") + d)) << d;
    // Each director is deleted by a query, hence the leading "1".
    EXPECT_NE(std::find(sent.begin(), sent.end(), "1 " + director("Scene,Group,Toggle,") + d + " DELETE"),
              sent.end());
  }
  // An empty answer means the animation is gone from the holder and from its empty object.
  EXPECT_EQ(get(ref(ha) + "*ANIMATION"), "");
  EXPECT_EQ(get(ref(empty_a) + "*ANIMATION"), "");
  EXPECT_EQ(get(ref(ha) + "*PROPERTIES").find("ANIMATION"), std::string::npos);
  EXPECT_NE(h.find_container(ha), nullptr) << "the placeholders stay in the scene";
}

}  // namespace
}  // namespace toggle_testing
