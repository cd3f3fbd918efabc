/*
 * Tests Aldous by way of the host harness. Each test puts Aldous on $pie and Yelton slices on
 * containers carrying a Cylinder geometry, renders a field, and then reads back what the chart
 * wrote into each slice's value1 (start) and value2 (size). The tests cover the registration
 * table, consecutive layout, the cut at Max Value, the Slice animation, the minimum and scale,
 * tree order below the chart, the twenty-slice limit and action 1.
 */
#include "plugins/piechart/pie_chart.h"

#include "plugins/bar/tests/chart_test.h"

#include <algorithm>

namespace {

using zelhost::param_kind;
using zelhost::param_values;
using zelhost::reg_kind;
using zelhost::registration;
using charts::testing::stub_param;

class aldous_test : public charts::testing::chart_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    // The sector geometry of a slice.
    h.declare_stub("Cylinder", 1,
                   {stub_param(param_kind::floating, "angle"),
                    stub_param(param_kind::floating, "rotation")});
    // Both plug-ins are loaded, because the chart's output is only visible in the Yelton instances
    // it feeds.
    load("Aldous");
    load("Yelton");
  }
  int pie(const param_values& values) { return h.add_function(container("$pie"), "Aldous", values); }
  // The Cylinder is set before Yelton is added, so that the slice's first-field initialise finds
  // the angle and rotation parameters to bind.
  int slice(const std::string& path, const param_values& values = {}) {
    h.set_geometry(container(path), "Cylinder");
    return h.add_function(h.find_path(path), "Yelton", values);
  }
  // What the chart gave a slice: "start size".
  std::string fed(const std::string& path) {
    // Start and size are joined with a space, so that one layout entry compares as a single string
    // such as "10 20".
    return get(path + "*FUNCTION*Yelton*value1") + " " + get(path + "*FUNCTION*Yelton*value2");
  }
};

TEST_F(aldous_test, registers_the_parameters_that_charts_address_by_name) {
  zelhost::plugin_file* p = chart_plugin("Aldous");
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->info_texts.size(), 1u);
  EXPECT_EQ(p->info_texts[0].first, "info");
  EXPECT_EQ(p->info_texts[0].second,
            "Aldous: this plugin is used to manage a pie-chart. The individualpie slices are "
            "cylinders that are controlled by the Yelton plugin.");
  // Only the first and last values are checked by name. Together with value19 at index 25 of 26
  // parameters, this expects the values to end the parameter list, with the user data after them
  // at index 26.
  const struct {
    const char* name;
    const char* label;
    float def, min, max;
  } table[] = {
      {"BarMin", "Pie Min", 0, -9999999, 9999999},  {"BarMax", "Pie Max", 100, -9999999, 9999999},
      {"MinVal", "Min Value", 0, -9999999, 9999999}, {"MaxVal", "Max Value", 100, -9999999, 9999999},
      {"Scale", "Scale", 1, 0, 1},                   {"Slice", "Slice", 19, 0, 19},
      {"value0", "Value 0", 0, 0, 9999999},          {"value19", "Value 19", 0, 0, 9999999},
  };
  // 26 parameters, no button, then the user data.
  ASSERT_EQ(p->regs.size(), 27u);
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    const registration* r = p->find_param(c.name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->label, c.label);
    EXPECT_EQ(r->type, param_kind::floating);
    EXPECT_EQ(r->float_default, c.def);
    EXPECT_EQ(r->float_min, c.min);
    EXPECT_EQ(r->float_max, c.max);
  }
  EXPECT_EQ(p->find_param("value19")->index, 25);
  EXPECT_EQ(p->regs[26].kind, reg_kind::user_data);
  EXPECT_EQ(p->regs[26].index, 26);
  // The registered size must cover piechart::block, which action_one_binds_again reads back
  // through block::of.
  EXPECT_EQ(p->regs[26].user_data_size, static_cast<int>(sizeof(piechart::block)));
}

TEST_F(aldous_test, values_become_slices_one_after_another) {
  pie({{"value0", "10"}, {"value1", "20"}, {"value2", "30"}});
  const char* slices[] = {"$pie$a", "$pie$b", "$pie$c", "$pie$d"};
  for (const char* s : slices) slice(s);
  calls();
  h.render_fields(1);
  EXPECT_EQ(fed("$pie$a"), "0 10");
  EXPECT_EQ(fed("$pie$b"), "10 20");
  // Starts are running sums: 0, 10, 30. The fourth slice has no value, so it starts at 60 with
  // size 0 and is not cut, because 60 does not exceed the total of 60.
  EXPECT_EQ(fed("$pie$c"), "30 30");
  EXPECT_EQ(fed("$pie$d"), "60 0");
  // The slices took it up in the same field: 0..100 onto 0..360 degrees.
  EXPECT_EQ(get("$pie$b*GEOM*rotation"), "36");
  // The size 20 of b becomes 72 degrees, and the start 30 of c becomes 108.
  EXPECT_EQ(get("$pie$b*GEOM*angle"), "72");
  EXPECT_EQ(get("$pie$c*GEOM*rotation"), "108");
  EXPECT_EQ(get("$pie$d*ACTIVE"), "0");  // an empty slice is hidden
  // The chart passes its own range, here the BarMax default of 100, on to each slice.
  EXPECT_EQ(get("$pie$a*FUNCTION*Yelton*BarMax"), "100");
  // Chart and slices each initialise once and ask for a redraw every field.
  EXPECT_EQ(redraws(), 10);
  EXPECT_EQ(log(), "");

  // The maximum cuts the pie: the slice reaching past it ends there.
  send("0 $pie*FUNCTION*Aldous*MaxVal SET 25");
  // The total is now 25, not 60. c would start at 30 > 25, so b is cut to 25 - 10 = 15, and c and
  // d start at 25 with size 0.
  h.render_fields(1);
  EXPECT_EQ(fed("$pie$a"), "0 10");
  EXPECT_EQ(fed("$pie$b"), "10 15");
  EXPECT_EQ(fed("$pie$c"), "25 0");
  EXPECT_EQ(fed("$pie$d"), "25 0");
}

TEST_F(aldous_test, the_slice_parameter_grows_the_pie_in) {
  // With Slice 2.5 the total is 10 + 20 + 15 = 45, so d's start of 60 cuts c to 15. With Slice 1
  // the total is 10, so b starting exactly at 10 is cut to 0 by c.
  const struct {
    const char* slice;
    std::vector<std::string> fed;
  } table[] = {
      {"2.5", {"0 10", "10 20", "30 15", "45 0"}},
      {"1", {"0 10", "10 0", "10 0", "10 0"}},
      {"0", {"0 0", "0 0", "0 0", "0 0"}},
      {"3", {"0 10", "10 20", "30 30", "60 0"}},
  };
  pie({{"value0", "10"}, {"value1", "20"}, {"value2", "30"}, {"value3", "0"}});
  const char* slices[] = {"$pie$a", "$pie$b", "$pie$c", "$pie$d"};
  for (const char* s : slices) slice(s);
  // The rows run in order on one chart, so each Slice value replaces the previous one. One field
  // is enough for the new layout to reach every slice.
  for (const auto& c : table) {
    SCOPED_TRACE(c.slice);
    set("$pie*FUNCTION*Aldous*Slice", c.slice);
    h.render_fields(1);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(fed(slices[i]), c.fed[i]) << slices[i];
  }
}

TEST_F(aldous_test, range_minimum_and_scale_reach_every_slice) {
  pie({{"value0", "10"}, {"value1", "20"}, {"MinVal", "4"}, {"Scale", "0.5"}, {"BarMin", "-5"},
       {"BarMax", "50"}});
  slice("$pie$a");
  slice("$pie$b");
  h.render_fields(1);
  // Every fed value is halved by Scale 0.5. Unscaled, a starts at MinVal 4 with size 10, and b
  // starts at 14 with size 20, cut to 30 - 14 = 16. Halved, these give 2 5 and 7 8.
  EXPECT_EQ(fed("$pie$a"), "2 5");
  // The minimum moves the slices on but not the total (30): the second ends there.
  EXPECT_EQ(fed("$pie$b"), "7 8");
  // The range reaches the slices unscaled.
  EXPECT_EQ(get("$pie$b*FUNCTION*Yelton*BarMin"), "-5");
  EXPECT_EQ(get("$pie$b*FUNCTION*Yelton*BarMax"), "50");
}

TEST_F(aldous_test, slices_are_fed_in_tree_order_from_the_charts_own_container) {
  pie({{"value0", "1"}, {"value1", "2"}, {"value2", "3"}, {"value3", "4"}, {"value4", "5"}});
  // Order of creation is tree order among siblings.
  slice("$pie");
  // The chart's own container counts as the first slice, and slices are found at any depth below
  // it.
  slice("$pie$group$inner");
  // A container without a slice is passed over and uses up no value.
  container("$pie$group$inner$deeper");
  slice("$pie$group$inner$deeper$deepest");
  slice("$pie$group$after");
  slice("$pie$last");
  slice("$beside");  // not below the chart
  // The marker value1 of 99 shows that the chart never writes this slice: value1 stays 99 and
  // value2 keeps its default of 0.
  h.set_parameter(inst(h.find_container(h.find_path("$beside"))->functions[0]), "value1", "99",
                  false);
  h.render_fields(1);
  EXPECT_EQ(fed("$pie"), "0 1");
  EXPECT_EQ(fed("$pie$group$inner"), "1 2");
  EXPECT_EQ(fed("$pie$group$inner$deeper$deepest"), "3 3");
  EXPECT_EQ(fed("$pie$group$after"), "6 4");
  EXPECT_EQ(fed("$pie$last"), "10 5");
  EXPECT_EQ(fed("$beside"), "99 0");
}

TEST_F(aldous_test, a_slice_beyond_the_twentieth_is_left_alone) {
  pie({{"value0", "1"}});
  for (int i = 0; i < 21; ++i) slice("$pie$s" + std::to_string(i));
  h.set_parameter(inst(h.find_container(h.find_path("$pie$s20"))->functions[0]), "value1", "77",
                  false);
  h.render_fields(1);
  EXPECT_EQ(fed("$pie$s0"), "0 1");
  // The twentieth slice gets value19, which is 0. It starts at the total of 1 with size 0, while
  // the twenty-first keeps its marker.
  EXPECT_EQ(fed("$pie$s19"), "1 0");
  EXPECT_EQ(fed("$pie$s20"), "77 0");
}

TEST_F(aldous_test, action_one_binds_again) {
  int id = pie({});
  h.render_fields(1);
  piechart::pie_chart* chart = piechart::block::of(inst(id).data())->get();
  EXPECT_TRUE(chart->ready());
  calls();
  // Action 1 leaves the chart ready and asks for one redraw. Action 2 causes none.
  h.call_entry(inst(id), "PLUGIN_EXEC_ACTION", 1);
  EXPECT_TRUE(chart->ready());
  EXPECT_EQ(redraws(), 1);
  h.call_entry(inst(id), "PLUGIN_EXEC_ACTION", 2);
  EXPECT_EQ(redraws(), 0);
}

}  // namespace
