/*
 * Checks the plug-in shell around the Ambrel scroll geometry rather than its motion: what it
 * registers with the host, the three groups it keeps under its container, the bounds it draws,
 * which advanced items it shows, and how it talks to an Elmora hub. Each test builds a scroll
 * through the ambrel_test fixture, drives it with parameter writes, button presses and `fields`
 * (one video field each), and reads back parameters, log lines, GUI errors or hub results. The hub
 * tests also cover a scroll outliving its hub, being deleted, and scene reloads.
 */
#include "scroll/ambrel.h"

#include "ambrel_fixture.h"

#include "control/messages.h"

namespace ambrel_testing {
namespace {

using zelhost::reg_kind;

// The plug-in registers as type 1, with no folder and no level of detail.
TEST_F(ambrel_test, registers_a_geometry_with_its_parameters_buttons_and_info_text) {
  zelhost::plugin_file* p = h.plugin("Ambrel");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->type, 1);
  EXPECT_FALSE(p->folder_registered);
  EXPECT_EQ(p->use_lod, 0);
  struct row {
    const char* name;
    const char* label;
    param_kind kind;
    const char* def;
    float min, max;
    int size1, size2;
  };
  // Rows are listed in registration order, since the loop below pairs row i with registration i +
  // 1. min and max are checked only for floating rows, and size1/size2 only where size1 is
  // non-zero.
  const row table[] = {
      {"field_id", "Field Identifier", param_kind::string, "1", 0, 0, 32, 256},
      {"description", "Description", param_kind::string, "", 0, 0, 64, 256},
      {"expert_mode", "Show only in Expert Mode", param_kind::boolean, "0", 0, 0, 0, 0},
      {"mode", "Mode", param_kind::radio, "0", 0, 0, 0, 0},
      {"width", "Scroll area width", param_kind::floating, "500", 1, 100000, 0, 0},
      {"height", "Scroll area height", param_kind::floating, "375", 1, 100000, 0, 0},
      {"speed", "Scroll speed", param_kind::floating, "1", 0, 100, 0, 0},
      {"targetTime", "Wanted total scroll time", param_kind::floating, "0", 0, 100000, 0, 0},
      {"totalTime", "Actual total scroll time", param_kind::floating, "0", 0, 100000, 0, 0},
      {"spacing", "Global spacing", param_kind::floating, "0", -1000, 1000, 0, 0},
      {"loop", "Loop", param_kind::boolean, "0", 0, 0, 0, 0},
      {"showBounds", "Show bounds", param_kind::boolean, "0", 0, 0, 0, 0},
      {"autostart", "Auto-start scroll", param_kind::boolean, "0", 0, 0, 0, 0},
      {"progress", "Progress (%)", param_kind::floating, "0", 0, 1000000, 0, 0},
      {"animateProgress", "Use progress animation", param_kind::boolean, "0", 0, 0, 0, 0},
      {"startPos", "Start position", param_kind::floating, "0", -100000, 100000, 0, 0},
      {"alignment", "Alignment", param_kind::radio, "0", 0, 0, 0, 0},
      {"endDirector", "End-of-scroll director", param_kind::string, "", 0, 0, 64, 256},
      {"showAdvanced", "Show advanced", param_kind::boolean, "0", 0, 0, 0, 0},
      {"elementData", "", param_kind::text, "<entry></entry>", 0, 0, 450, 64},
      {"currentPos", "Current position", param_kind::floating, "0", -100000, 100000, 0, 0},
      {"command", "Command", param_kind::string, "", 0, 0, 32, 256},
      {"commandResult", "Command Result", param_kind::string, "", 0, 0, 32, 256},
  };
  // One user-data slot first, then the 23 rows, then the 6 buttons: 30 registrations in all.
  ASSERT_EQ(p->regs.size(), 1 + std::size(table) + 6);
  EXPECT_EQ(p->regs[0].kind, reg_kind::user_data);
  EXPECT_EQ(p->regs[0].index, 0);
  EXPECT_EQ(p->regs[0].offset, 0);
  make_scroll();
  for (size_t i = 0; i < std::size(table); ++i) {
    const row& t = table[i];
    const registration& r = p->regs[i + 1];
    SCOPED_TRACE(t.name);
    EXPECT_EQ(r.name, t.name);
    EXPECT_EQ(r.label, t.label);
    EXPECT_EQ(r.type, t.kind);
    EXPECT_EQ(r.index, static_cast<int>(i + 1));
    // Slots are packed one after another, so row 0 (field_id) sits at index 1, offset 1 ×
    // zel_slot_size, and elementData (row 19) at index 20.
    EXPECT_EQ(r.offset, static_cast<int>(i + 1) * zel_slot_size);
    EXPECT_FALSE(r.hidden);
    if (t.kind == param_kind::floating) {
      EXPECT_EQ(r.float_min, t.min);
      EXPECT_EQ(r.float_max, t.max);
    }
    if (t.size1) {
      EXPECT_EQ(r.size1, t.size1);
      EXPECT_EQ(r.size2, t.size2);
    }
    // The text parameter's default is read from the registration itself. Every other default is
    // read back from the live scroll, except currentPos and totalTime, which the scroll writes
    // itself as it lays out and moves.
    if (t.kind == param_kind::text)
      EXPECT_EQ(r.text_default, t.def);
    else if (std::string(t.name) != "currentPos" && std::string(t.name) != "totalTime")
      EXPECT_EQ(param(t.name), t.def);
  }
  EXPECT_EQ(p->find_param("mode")->choices,
            (std::vector<std::string>{"Up (roll)", "Down", "Left (crawl)", "Right"}));
  EXPECT_EQ(p->find_param("alignment")->choices,
            (std::vector<std::string>{"None", "Left/Bottom", "Center", "Right/Top"}));
  const std::pair<const char*, const char*> buttons[] = {
      {"init", "Initialize"}, {"reload", "Reload prototypes"}, {"start", "Start"},
      {"stop", "Stop"}, {"continue", "Continue"}, {"execCommand", "Execute command"}};
  // Buttons follow the parameters, and their ids run from 1 to 6 in the order listed.
  for (size_t i = 0; i < 6; ++i) {
    const registration& r = p->regs[1 + std::size(table) + i];
    EXPECT_EQ(r.kind, reg_kind::push_button);
    EXPECT_EQ(r.name, buttons[i].first);
    EXPECT_EQ(r.label, buttons[i].second);
    EXPECT_EQ(r.button_id, static_cast<int>(i + 1));
  }
  ASSERT_EQ(p->info_texts.size(), 1u);
  EXPECT_EQ(p->info_texts[0].first, "Ambrel");
  const std::string& info = p->info_texts[0].second;
  // Only the first 70 and last 30 characters of the info text are pinned, so the wording in
  // between can change without breaking this.
  EXPECT_EQ(info.substr(0, 70),
            "This is a geometry plugin for positioning and scrolling a fixed set of");
  EXPECT_EQ(info.substr(info.size() - 30), "pushing\nthe Initialize button.");
}

TEST_F(ambrel_test, a_new_scroll_keeps_its_three_groups_and_nothing_else) {
  // A child left under the scroll's container beforehand must be gone once the scroll is made.
  h.ensure_path(scroll + "$leftover");
  make_scroll();
  EXPECT_EQ(children(scroll),
            (std::vector<std::string>{"prototypes", "base_elements", "active_elements"}));
  EXPECT_FALSE(h.find_container(find(scroll + "$prototypes"))->active);
  EXPECT_TRUE(h.find_container(find(scroll + "$base_elements"))->active);
  // The base elements group stays active but stands at 100000 on both axes; the prototypes group
  // is inactive instead.
  EXPECT_EQ(position(scroll + "$base_elements"), (xyz{100000, 100000, 0}));
  // The default element data parses on the first field into an empty scroll.
  fields(1);
  // The default element data, "<entry></entry>", holds no elements, so the first field yields an
  // empty list and no error.
  EXPECT_TRUE(children(scroll + "$base_elements").empty());
  EXPECT_TRUE(gui_errors().empty());
}

TEST_F(ambrel_test, the_bounds_are_four_bars_two_units_thick_around_the_area) {
  make_scroll({{"width", "200"}, {"height", "100"}});
  // The single output holds no meshes until showBounds is set.
  ASSERT_EQ(inst(scroll_id).geometry_output.size(), 1u);
  EXPECT_EQ(inst(scroll_id).geometry_output[0].name, "Scoll_Area");
  EXPECT_EQ(inst(scroll_id).geometry_output[0].kind, 2);
  EXPECT_TRUE(inst(scroll_id).geometry_output[0].meshes.empty());

  set(scroll + "*GEOM*showBounds", "1");
  const auto& out = inst(scroll_id).geometry_output;
  ASSERT_EQ(out.size(), 1u);
  // Each bar is four vertices of x, y, z. With width 200 and height 100 the edges lie at x = ±100
  // and y = ±50. Each bar straddles its edge by 1 on either side: the top runs from y 49 to 51,
  // the left from x -101 to -99.
  const std::vector<std::vector<float>> bars = {
      {-100, 51, 0, -100, 49, 0, 100, 51, 0, 100, 49, 0},     // top
      {-100, -49, 0, -100, -51, 0, 100, -49, 0, 100, -51, 0},  // bottom
      {-101, 50, 0, -101, -50, 0, -99, 50, 0, -99, -50, 0},    // left
      {99, 50, 0, 99, -50, 0, 101, 50, 0, 101, -50, 0},        // right
  };
  ASSERT_EQ(out[0].meshes.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(out[0].meshes[i].kind, 1);
    EXPECT_EQ(out[0].meshes[i].vertices, bars[i]);
  }
}

TEST_F(ambrel_test, the_advanced_items_show_with_show_advanced) {
  make_scroll();
  const char* items[] = {"elementData", "currentPos", "command", "commandResult", "init",
                         "reload", "start", "stop", "continue", "execCommand"};
  for (const char* flag : {"0", "1"}) {
    param("showAdvanced", flag);
    h.gui_shown.clear();
    // The status call reports each of the ten advanced items as item=flag, in this order, so all
    // follow showAdvanced together.
    h.call_entry(inst(scroll_id), "PLUGIN_GUI_STATUS");
    std::vector<std::string> expected;
    for (const char* item : items) expected.push_back(std::string(item) + "=" + flag);
    EXPECT_EQ(h.gui_shown, expected);
  }
}

TEST_F(ambrel_test, exposes_eleven_fields_in_its_hub) {
  make_scroll();
  // g names the geometry instance that the hub fields point into. c names the container that is
  // given as elementData's location.
  const std::string g = "#" + std::to_string(scroll_id);
  const std::string c = "#" + std::to_string(find(scroll));
  // The hub lists the fields by key.
  set(hub_in, "LIST");
  // Keys start with field_id (default "1"). elementData takes the bare id and the other ten follow
  // in key order. The ranges listed here are the hub's own, not the registered ones: height is
  // 0..10000 here against 1..100000.
  EXPECT_EQ(get("$show*FUNCTION*Elmora*result"),
            "1:" + g + "*elementData:scroll_elements::::List of scroll elements:location=1/1, "
            "location_id=" + c + "\n"
            "1.scroll_alignment:" + g + "*alignment:radio::::Scroll alignment:"
            "choices=None|Left/bottom|Center|Right/top\n"
            "1.scroll_autostart:" + g + "*autostart:bool::::Auto start\n"
            "1.scroll_height:" + g + "*height:float:0:10000::Scroll area height\n"
            "1.scroll_loop:" + g + "*loop:bool::::Toggle looping\n"
            "1.scroll_mode:" + g + "*mode:radio::::Scroll direction:"
            "choices=Up (roll)|Down|Left (crawl)|Right\n"
            "1.scroll_spacing:" + g + "*spacing:float::::Global spacing\n"
            "1.scroll_speed:" + g + "*speed:float:0:10000::Scroll speed\n"
            "1.scroll_start_pos:" + g + "*startPos:float:-10000:10000::Start offset\n"
            "1.scroll_target_time:" + g + "*targetTime:float:0:10000::Wanted total time\n"
            "1.scroll_width:" + g + "*width:float:0:10000::Scroll area width\n");
  // A field set through the hub lands in the scroll's parameter.
  set(hub_in, "ON 1.scroll_width SET 640");
  // The hub sets the parameter at once, without a field passing.
  EXPECT_EQ(param("width"), "640");
  // A new field id describes the fields anew.
  param("field_id", "crawl");
  set(hub_in, "ON crawl.scroll_speed SET 4");
  EXPECT_EQ(param("speed"), "4");
  EXPECT_EQ(get("$show*FUNCTION*Elmora*error"), "");
}

TEST_F(ambrel_test, messages_other_than_a_named_value_only_write_a_line) {
  make_scroll();
  log();
  // A message id the scroll does not handle is only logged, with both of its words.
  h.dispatch(scroll_id, 4711, 42, 0);
  EXPECT_EQ(log(), "Ambrel: unknown DISPATCHER_CALLBACK(4711, 42)\n");
  set_named_value_record record;
  record.name = "colour";
  record.value = "red";
  // The record is passed by address in the message word. Its name matches no field, so the same
  // text goes both to the GUI errors and to the log.
  h.dispatch(scroll_id, control_message::set_named_value, reinterpret_cast<zel_word>(&record), 0);
  EXPECT_EQ(gui_errors(), std::vector<std::string>{"Ambrel plugin: Unknown set_field id colour"});
  EXPECT_EQ(log(), "ERROR in Ambrel plugin: Unknown set_field id colour\n");
}

TEST_F(ambrel_test, results_written_from_outside_only_warn) {
  make_scroll();
  log();
  set(scroll + "*GEOM*totalTime", "12");
  set(scroll + "*GEOM*commandResult", "x");
  // Both writes still take place but warn, one line each, in the order written.
  EXPECT_EQ(log(),
            "Warning: totalTime field should not be modified externally, use targetTime "
            "instead.\nWarning: command result field should not be modified externally.\n");
}

TEST_F(ambrel_test, a_deleted_scroll_takes_its_entries_out_of_the_hub) {
  make_scroll();
  // Replacing the geometry deletes the scroll, and the hub then lists nothing.
  h.set_geometry(find(scroll), "Text");
  set(hub_in, "LIST");
  EXPECT_EQ(get("$show*FUNCTION*Elmora*result"), "");
}

// A scroll with no hub above it makes one on the topmost container of its branch, and finds
// that one again whenever the scene is loaded: the hub starts after the scroll's geometry on
// the same container, and was made anew at each load. It is found at once after the load, so
// that a request right after it reaches the scroll.
TEST_F(ambrel_test, a_scroll_makes_one_hub_and_finds_it_again_at_every_load) {
  struct placement {
    const char* scroll;
    const char* hub;
  };
  // A scroll on a top-level container gets its hub there. One nested under $top gets it on $top,
  // the topmost container of its branch.
  for (const placement& p : {placement{"$Credits", "$Credits"}, placement{"$top$roll", "$top"}}) {
    h.reset();
    scroll_id = h.set_geometry(h.ensure_path(p.scroll), "Ambrel");
    fields(1);
    const auto hubs_on = [&](const std::string& path) {
      int n = 0;
      for (int f : h.find_container(find(path))->functions)
        n += h.find_instance(f)->plugin->name == "Elmora";
      return n;
    };
    ASSERT_EQ(hubs_on(p.hub), 1) << p.scroll;
    const std::string in = std::string(p.hub) + "*FUNCTION*Elmora*in";
    // The request is sent right after the reload with no field between, on rounds 0, 25, 50 and
    // 75, to show that the hub is found again at once.
    for (int round = 0; round < 100; ++round) {
      h.reload_scene();
      if (round % 25 == 0) {
        set(in, "ON 1.scroll_speed SET 3");
        EXPECT_EQ(get(std::string(p.hub) + "*FUNCTION*Elmora*error"), "") << p.scroll;
        EXPECT_EQ(get(std::string(p.scroll) + "*GEOM*speed"), "3") << p.scroll;
      }
      fields(1);
    }
    // After 100 reloads there is still exactly one hub, so none are added on the way.
    EXPECT_EQ(hubs_on(p.hub), 1) << p.scroll;
  }
}

// The hub the scroll registered with goes: the hub above takes the scroll over and makes it
// register again at its next request, as it does a control plug-in.
TEST_F(ambrel_test, a_scroll_whose_hub_goes_registers_with_the_hub_above) {
  function(show, "Elmora");
  const int inner = function(show + "$inner", "Elmora");
  // Two fields let the scroll register with the nearer hub, $inner, before that hub is deleted.
  scroll_id = h.set_geometry(h.ensure_path(show + "$inner$roll"), "Ambrel");
  fields(2);
  // The request below goes to the outer hub on $show, which takes the scroll over without any
  // error.
  h.delete_instance(inner);
  set(hub_in, "ON 1.scroll_speed SET 3");
  EXPECT_EQ(get("$show*FUNCTION*Elmora*error"), "");
  EXPECT_EQ(param("speed"), "3");
}

}  // namespace
}  // namespace ambrel_testing
