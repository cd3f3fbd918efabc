/*
 * Drives the Zorin chart plug-in inside the test host and reads what it writes into the Bar
 * functions of the containers below it. chart() builds the usual layout: a chart container holding
 * Zorin, and child containers, some with Bar functions, where one container holds two Bars and one
 * holds none. A test then renders fields and reads each Bar parameter by its host address. The
 * tests cover registration, the staggered grow-in, scaling, automatic maximum, a full chart of 25
 * bars, the limit on the animation, redraw requests and the editor's status updates.
 */
#include "plugins/barchart/bar_chart.h"

#include "host_test.h"

#include <algorithm>

namespace {

using zelhost::param_kind;
using zelhost::param_values;
using zelhost::registration;

class zorin_test : public zelhost::testing::host_test {
 protected:
  // Every test builds on both plug-ins: Zorin for the chart container and Bar for the containers
  // under it.
  void SetUp() override {
    host_test::SetUp();
    load("Zorin");
    load("Bar");
  }
  // $chart with Zorin and below it:
  //   b1 (Bar)            bar 1
  //   label               no bar: takes no bar number
  //   b2                  bar 2
  //     body (Bar)
  //     shadow (Bar)
  //   b3 (Bar)            bar 3
  int chart(const param_values& values) {
    int id = h.add_function(container("$chart"), "Zorin", values);
    // Every container exists before any Bar is added, label included, although it never gets a
    // function.
    for (const char* path : {"$chart$b1", "$chart$label", "$chart$b2$body", "$chart$b2$shadow",
                             "$chart$b3"})
      container(path);
    // body and shadow both sit under b2, so both receive bar 2's value, as the grow-in test
    // checks.
    for (const char* path : {"$chart$b1", "$chart$b2$body", "$chart$b2$shadow", "$chart$b3"})
      h.add_function(h.find_path(path), "Bar");
    return id;
  }
  std::string bar(const std::string& path, const std::string& param) {
    // Builds a host address such as "$chart$b1*FUNCTION*Bar*value" and reads that parameter's
    // value as text.
    return get(path + "*FUNCTION*Bar*" + param);
  }
  int redraws() {
    auto c = calls();
    // Counts only host calls whose logged text matches the redraw call exactly.
    return static_cast<int>(std::count(c.begin(), c.end(), "_api__scene_redraw()"));
  }
};

TEST_F(zorin_test, registers_the_parameters_that_charts_address_by_name) {
  zelhost::plugin_file* p = h.plugin("Zorin");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->type, 2);
  EXPECT_EQ(p->folder, "Varaduzir");
  ASSERT_EQ(p->info_texts.size(), 1u);
  EXPECT_EQ(p->info_texts[0].first, "info");
  const struct {
    const char* name;
    const char* label;
    param_kind kind;
    float def, min, max;
  } table[] = {
      {"NumBars", "Num Bars", param_kind::integer, 1, 1, 25},
      {"Auto_Max", "Auto Max", param_kind::radio, 0, 0, 0},
      {"BarMax", "Bar Max", param_kind::floating, 100, -9999999, 9999999},
      {"BarMin", "Bar Min", param_kind::floating, 0, -9999999, 9999999},
      {"Scale", "Scale", param_kind::floating, 1, 0, 1},
      {"Bar_Anim", "Bar Animation", param_kind::floating, 24, 0, 24},
      {"Bar_Value__1", "Bar Value  1", param_kind::floating, 1, 0, 999999},
      {"Bar_Value__25", "Bar Value  25", param_kind::floating, 1, 0, 999999},
  };
  // No user data, no button: the 31 parameters alone take slots.
  ASSERT_EQ(p->regs.size(), 31u);
  // 31 = the six chart parameters NumBars, Auto_Max, BarMax, BarMin, Scale and Bar_Anim, plus 25
  // bar values; this matches Bar_Anim at index 5 and Bar_Value__25 at index 30.
  EXPECT_EQ(p->slots, 31);
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    const registration* r = p->find_param(c.name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->label, c.label);
    EXPECT_EQ(r->type, c.kind);
    // Integer and radio parameters keep their defaults and ranges in the int fields, so the
    // table's floats are compared with those.
    if (r->type == param_kind::floating) {
      EXPECT_EQ(r->float_default, c.def);
      EXPECT_EQ(r->float_min, c.min);
      EXPECT_EQ(r->float_max, c.max);
    } else {
      EXPECT_EQ(r->int_default, c.def);
      EXPECT_EQ(r->int_min, c.min);
      EXPECT_EQ(r->int_max, c.max);
    }
  }
  EXPECT_EQ(p->find_param("Auto_Max")->choices, (std::vector<std::string>{"Manual", " Auto "}));
  EXPECT_EQ(p->find_param("Bar_Anim")->index, 5);
  EXPECT_EQ(p->find_param("Bar_Value__25")->index, 30);
  EXPECT_TRUE(p->total_size_registered);
  // The block the host reserves per instance must be exactly the size of barchart::block.
  EXPECT_EQ(p->total_size, static_cast<int>(sizeof(barchart::block)));
}

TEST_F(zorin_test, bars_grow_in_one_after_another) {
  chart({{"NumBars", "3"}, {"Bar_Anim", "1.5"}, {"BarMin", "5"}, {"BarMax", "50"},
         {"Bar_Value__1", "10"}, {"Bar_Value__2", "20"}, {"Bar_Value__3", "30"}});
  h.render_fields(1);
  // The first field binds; nothing reaches the bars yet.
  EXPECT_EQ(bar("$chart$b1", "value"), "0");
  // 100 is still what b1 held before the chart wrote to it, not the chart's 50.
  EXPECT_EQ(bar("$chart$b1", "BarMax"), "100");
  h.render_fields(1);
  // With Bar_Anim 1.5, bar 1 shows 10 * 1 = 10, bar 2 shows 20 * 0.5 = 10 and bar 3 shows 30 * 0 =
  // 0.
  const struct {
    const char* path;
    const char* value;
  } table[] = {{"$chart$b1", "10"},        // in full
               {"$chart$b2$body", "10"},   // half of 20
               {"$chart$b2$shadow", "10"},  // the same bar
               {"$chart$b3", "0"}};       // not yet
  for (const auto& c : table) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(bar(c.path, "value"), c.value);
    // BarMin and BarMax pass through unchanged, because Auto_Max stays at its Manual default.
    EXPECT_EQ(bar(c.path, "BarMin"), "5");
    EXPECT_EQ(bar(c.path, "BarMax"), "50");
  }
  // Driven by command, as a control application does.
  send("0 $chart*FUNCTION*Zorin*Bar_Anim SET 3");
  send("0 $chart*FUNCTION*Zorin*Bar_Value__3 SET 40");
  // After anim 3 all three bars are full: b2 shows its whole 20, and b3 shows the new value 40.
  h.render_fields(1);
  EXPECT_EQ(bar("$chart$b2$body", "value"), "20");
  EXPECT_EQ(bar("$chart$b3", "value"), "40");
  // Neither the commands nor the render wrote anything to the log.
  EXPECT_EQ(log(), "");
}

TEST_F(zorin_test, scale_shrinks_every_value) {
  chart({{"NumBars", "3"}, {"Scale", "0.5"}, {"Bar_Value__1", "10"}, {"Bar_Value__2", "20"},
         {"Bar_Value__3", "30"}});
  // Bar_Anim's default of 24 is held to 3, so every bar is full, and Scale 0.5 halves 10, 20 and
  // 30 to 5, 10 and 15.
  h.render_fields(2);
  EXPECT_EQ(bar("$chart$b1", "value"), "5");
  EXPECT_EQ(bar("$chart$b2$shadow", "value"), "10");
  EXPECT_EQ(bar("$chart$b3", "value"), "15");
}

TEST_F(zorin_test, auto_max_takes_the_largest_shown_value) {
  chart({{"NumBars", "3"}, {"Auto_Max", "1"}, {"BarMax", "100"}, {"Bar_Value__1", "3"},
         {"Bar_Value__2", "8"}, {"Bar_Value__3", "5"}, {"Bar_Value__4", "900"}});
  // A BarMax set by hand on b1's Bar is overwritten: with Auto_Max on, the chart sends 8, the
  // largest of the three shown values, and Bar_Value__4's 900 lies beyond NumBars.
  h.set_parameter(inst(h.find_container(h.find_path("$chart$b1"))->functions[0]), "BarMax",
                  "1000", false);
  h.render_fields(2);
  for (const char* path : {"$chart$b1", "$chart$b2$body", "$chart$b3"})
    EXPECT_EQ(bar(path, "BarMax"), "8") << path;
  send("0 $chart*FUNCTION*Zorin*Auto_Max SET 0");
  h.render_fields(1);
  // Back on Manual, the chart's own BarMax of 100 reaches the bars again.
  EXPECT_EQ(bar("$chart$b1", "BarMax"), "100");
}

TEST_F(zorin_test, a_full_chart_holds_twenty_five_bars) {
  param_values values = {{"NumBars", "25"}};
  int id = h.add_function(container("$chart"), "Zorin", values);
  // 26 containers each get a Bar holding 77; the value index is held to 25, so Bar_Value__25 is
  // set twice.
  for (int i = 1; i <= 26; ++i) {
    const std::string path = "$chart$b" + std::to_string(i);
    h.add_function(container(path), "Bar", {{"value", "77"}});
    set("$chart*FUNCTION*Zorin*Bar_Value__" + std::to_string(std::min(i, 25)), "10");
  }
  // With 25 bars the default of 24 lies under the limit and stays, and grow_factor(24, 24) is 0,
  // so bar 25 gets 10 * 0.
  EXPECT_EQ(get("$chart*FUNCTION*Zorin*Bar_Anim"), "24");
  h.render_fields(2);
  EXPECT_EQ(bar("$chart$b1", "value"), "10");
  EXPECT_EQ(bar("$chart$b24", "value"), "10");
  EXPECT_EQ(bar("$chart$b25", "value"), "0");  // the animation stops short of it
  EXPECT_EQ(bar("$chart$b26", "value"), "77");  // beyond the chart's values: left alone
  EXPECT_TRUE(barchart::block::of(inst(id).data())->get()->ready());
}

TEST_F(zorin_test, the_animation_is_held_to_the_number_of_bars) {
  chart({{"NumBars", "3"}});
  // The default of 24 is already held to NumBars 3 when the chart is added.
  EXPECT_EQ(get("$chart*FUNCTION*Zorin*Bar_Anim"), "3");
  set("$chart*FUNCTION*Zorin*Bar_Anim", "10");
  // 10 is held to 3; 2.5 below lies under the limit and stands.
  EXPECT_EQ(get("$chart*FUNCTION*Zorin*Bar_Anim"), "3");
  set("$chart*FUNCTION*Zorin*Bar_Anim", "2.5");
  EXPECT_EQ(get("$chart*FUNCTION*Zorin*Bar_Anim"), "2.5");
  // Fewer bars do not shorten a running animation.
  set("$chart*FUNCTION*Zorin*NumBars", "1");
  EXPECT_EQ(get("$chart*FUNCTION*Zorin*Bar_Anim"), "2.5");
}

TEST_F(zorin_test, a_chart_asks_for_no_redraw) {
  h.add_function(container("$chart"), "Zorin");
  container("$chart$empty");
  // calls() is read once here to pass over the calls made while the chart was built, so only the
  // three fields' calls are counted.
  calls();
  h.render_fields(3);
  EXPECT_EQ(redraws(), 0);
}

TEST_F(zorin_test, the_editor_shows_the_values_of_the_bars_in_use) {
  int id = chart({{"NumBars", "3"}});
  h.call_entry(inst(id), "PLUGIN_GUI_STATUS");
  std::vector<std::string> expected;
  for (int i = 1; i <= 25; ++i)
    expected.push_back("Bar_Value__" + std::to_string(i) + (i <= 3 ? "=1" : "=0"));
  expected.push_back("BarMax=1");
  EXPECT_EQ(h.gui_shown, expected);
  // Only what changed is sent again.
  h.gui_shown.clear();
  h.call_entry(inst(id), "PLUGIN_GUI_STATUS");
  EXPECT_TRUE(h.gui_shown.empty());
  set("$chart*FUNCTION*Zorin*Auto_Max", "1");
  h.call_entry(inst(id), "PLUGIN_GUI_STATUS");
  // Auto Max hides BarMax, and that change is the only one sent.
  EXPECT_EQ(h.gui_shown, std::vector<std::string>{"BarMax=0"});
  h.gui_shown.clear();
  set("$chart*FUNCTION*Zorin*NumBars", "4");
  h.call_entry(inst(id), "PLUGIN_GUI_STATUS");
  // Raising NumBars to 4 sends all 25 bar entries again, with bar 4 now shown; BarMax, unchanged,
  // is not among them.
  ASSERT_EQ(h.gui_shown.size(), 25u);
  EXPECT_EQ(h.gui_shown[3], "Bar_Value__4=1");
  EXPECT_EQ(h.gui_shown[4], "Bar_Value__5=0");
}

}  // namespace
