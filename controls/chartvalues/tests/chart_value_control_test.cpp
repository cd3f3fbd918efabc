/*
 * Runs the same checks over both chart controls, Yarrel and Gilder, driven by a table of what each
 * should register and which chart parameters its first three fields point at. Each case puts the
 * chart plug-in and then the control on $show$chart below a hub on $show. It sets field_id to
 * "top" and description to "Votes", and talks to the hub through its in and result parameters. The
 * tests cover registration, LIST output, hub writes into the chart, two-digit ids, clamping of the
 * range and whether field_id is shown.
 */
#include "controls/chartvalues/chart_value_control.h"

#include "host_test.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace {

using zelhost::param_kind;

// Each control with the chart plug-in it drives: Yarrel over the pie chart Aldous, Gilder over
// the bar chart Zorin, both on $show$chart below a hub on $show.
struct control_case {
  const char* plugin;
  const char* chart;
  const char* short_text;
  const char* start_label;
  const char* end_label;
  const char* expose_name;
  const char* expose_label;
  // The chart parameters of the first three value fields, and the maximum's description.
  const char* values[3];
  const char* max_description;
};

const control_case cases[] = {
    {"Yarrel", "Aldous", "Control Pie slices", "First Slice Field ID", "Last Slice Field ID",
     "expose_pie_max", "Expose Pie Max/Total value", {"value0", "value1", "value2"},
     "Pie Max/Total value"},
    {"Gilder", "Zorin", "Control Bars", "First Bar Field ID", "Last Bar Field ID",
     "expose_bars_max", "Expose Bars Max/Total value",
     {"Bar_Value__1", "Bar_Value__2", "Bar_Value__3"}, "Bars Max/Total value"},
};

class chart_value_control_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    hub = function("$show", "Elmora");
  }
  // The chart plug-in and then the control on $show$chart.
  int control(const control_case& c) {
    function("$show$chart", c.chart);
    int id = function("$show$chart", c.plugin);
    set_param(id, "field_id", "top");
    set_param(id, "description", "Votes");
    return id;
  }
  std::string param(int id, const std::string& name) {
    std::string v;
    h.get_parameter(inst(id), name, v);
    return v;
  }
  void set_param(int id, const std::string& name, const std::string& value) {
    h.set_parameter(inst(id), name, value, true);
  }
  std::string request(const std::string& text) {
    // A request goes in through the hub's in parameter, and its answer is read back from result.
    set_param(hub, "in", text);
    return param(hub, "result");
  }
  std::string chart_ref(const control_case& c) {
    // Builds "#<index>*FUNCTION*<chart>*", the prefix that each listed location should start with.
    return "#" + std::to_string(h.find_path("$show$chart")) + "*FUNCTION*" + c.chart + "*";
  }

  int hub = -1;
};

TEST_F(chart_value_control_test, registers_its_range_and_expose_flag) {
  for (const control_case& c : cases) {
    SCOPED_TRACE(c.plugin);
    zelhost::plugin_file* p = load(c.plugin);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, 2);
    EXPECT_EQ(p->folder, "Control");
    // Seven registrations: the four common ones, then the control's own three at indices 4 to 6.
    ASSERT_EQ(p->regs.size(), 7u);
    const struct {
      const char* name;
      const char* label;
      param_kind kind;
      // max is checked only for integer rows, so the boolean row's 0 is never compared.
      int def, max;
    } table[] = {
        {"start_field", c.start_label, param_kind::integer, 0, 99},
        {"end_field", c.end_label, param_kind::integer, 10, 99},
        {c.expose_name, c.expose_label, param_kind::boolean, 1, 0},
    };
    for (size_t i = 0; i < std::size(table); ++i) {
      const zelhost::registration& r = p->regs[4 + i];
      EXPECT_EQ(r.name, table[i].name);
      EXPECT_EQ(r.label, table[i].label);
      EXPECT_EQ(r.type, table[i].kind);
      // The expose flag's default of true is stored as 1.
      EXPECT_EQ(r.int_default, table[i].def);
      EXPECT_EQ(r.index, static_cast<int>(4 + i));
      if (r.type == param_kind::integer) {
        EXPECT_EQ(r.int_min, 0);
        EXPECT_EQ(r.int_max, table[i].max);
      }
    }
    ASSERT_EQ(p->info_texts.size(), 1u);
    // The info text must begin with the plug-in name, " 0.1", the short text, blank lines and
    // "$Id: ". rfind with position 0 is a prefix test.
    EXPECT_EQ(p->info_texts[0].second.rfind(
                  std::string(c.plugin) + " 0.1\n" + c.short_text + "\n\n\n\n$Id: ", 0),
              0u);
  }
}

TEST_F(chart_value_control_test, one_field_per_value_and_the_maximum) {
  for (const control_case& c : cases) {
    SCOPED_TRACE(c.plugin);
    SetUp();  // a fresh scene and hub for each control
    int id = control(c);
    set_param(id, "start_field", "3");
    set_param(id, "end_field", "5");
    const std::string chart = chart_ref(c);
    // Start 3 and end 5 give ids 03, 04 and 05, which map to the chart's first three values with
    // descriptions Votes-1 to Votes-3. The ":0:" is the minimum, 0.
    EXPECT_EQ(request("LIST"),
              "03:" + chart + c.values[0] + ":float:0:::Votes-1\n" +
              "04:" + chart + c.values[1] + ":float:0:::Votes-2\n" +
              "05:" + chart + c.values[2] + ":float:0:::Votes-3\n" +
              "top.max:" + chart + "BarMax:float:0:::" + c.max_description + "\n");

    // The hub writes each value into the chart plug-in itself.
    request("ON 04 SET 12.5");
    // Field 04 is second in the run, so its value lands in values[1].
    EXPECT_EQ(get(chart + c.values[1]), "12.5");
    request("ON top.max SET 300");
    EXPECT_EQ(get(chart + "BarMax"), "300");
    EXPECT_EQ(log(), "");
  }
}

TEST_F(chart_value_control_test, field_ids_have_two_digits_and_follow_the_range) {
  int id = control(cases[0]);
  set_param(id, "end_field", "2");
  // End is now 2 and start is 4, so the loop never runs.
  set_param(id, "start_field", "4");
  // No value fields, the maximum still.
  EXPECT_EQ(request("LIST"),
            "top.max:" + chart_ref(cases[0]) + "BarMax:float:0:::Pie Max/Total value\n");
  set_param(id, "start_field", "9");
  set_param(id, "end_field", "10");
  const std::string chart = chart_ref(cases[0]);
  // Only single-digit numbers get padded, so 9 lists as "09" and 10 stays "10".
  EXPECT_EQ(request("LIST").rfind("09:" + chart + "value0:float:0:::Votes-1\n10:" + chart +
                                      "value1:float:0:::Votes-2\n",
                                  0),
            0u);
  set_param(id, "start_field", "0");
  set_param(id, "end_field", "0");
  // A range of 0 to 0 still lists one field, "00".
  EXPECT_EQ(request("LIST").rfind("00:" + chart + "value0:", 0), 0u);
}

TEST_F(chart_value_control_test, field_numbers_stay_within_the_registered_range) {
  for (const control_case& c : cases) {
    SCOPED_TRACE(c.plugin);
    SetUp();
    int id = control(c);
    // Hiding the maximum makes the line count equal the number of value fields.
    set_param(id, c.expose_name, "0");
    // Held to 0 .. 99: a hundred fields at most, never 20,000 or a loop past the int range.
    for (const char* end : {"20000", "2147483647"}) {
      set_param(id, "start_field", "-5");
      set_param(id, "end_field", end);
      const std::string listed = request("LIST");
      // 100 lines means ids 00 through 99, the clamped range.
      EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 100);
      EXPECT_EQ(listed.rfind("00:", 0), 0u);
      EXPECT_NE(listed.find("\n99:"), std::string::npos);
    }
  }
}

TEST_F(chart_value_control_test, without_the_maximum_field_id_is_hidden) {
  int id = control(cases[1]);
  set_param(id, "end_field", "1");
  h.gui_shown.clear();
  h.call_entry(inst(id), "PLUGIN_GUI_STATUS");
  // The expose flag is on by default, so the status call shows field_id.
  EXPECT_EQ(h.gui_shown, std::vector<std::string>{"field_id=1"});

  // cases[1] is Gilder, whose flag is named expose_bars_max.
  set_param(id, "expose_bars_max", "0");
  EXPECT_EQ(request("LIST").find(".max:"), std::string::npos);
  EXPECT_EQ(request("LIST").rfind("00:", 0), 0u);
  h.gui_shown.clear();
  h.call_entry(inst(id), "PLUGIN_GUI_STATUS");
  EXPECT_EQ(h.gui_shown, std::vector<std::string>{"field_id=0"});
}

}  // namespace
