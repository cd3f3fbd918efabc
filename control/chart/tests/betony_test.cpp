/*
 * Drives the Betony chart control through a host test harness, sending requests as a control
 * application would. SetUp declares a Graph stub with X0 to X49 and Y0 to Y49 float parameters and
 * a Yarbic stub, then puts an Elmora hub on $show. Each test creates its chart first and calls
 * betony() after it, then checks parameters, the XML answers and the log. The helpers send a
 * request through the hub's "in" parameter and read "result" and "error", and rows and values
 * build the expected value XML.
 */
#include "control/chart/chart_control.h"

#include "host_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zelhost::param_kind;
using zelhost::param_values;
using zelhost::registration;

// Builds a float parameter registration for the Graph stub.
registration float_parameter(const std::string& name) {
  registration r;
  r.type = param_kind::floating;
  r.name = name;
  return r;
}

// The chart control on $show$chart below a hub on $show, driven through the hub's requests as a
// control application drives it. The bar and pie charts are the suite's own plug-ins; the Graph
// geometry is an outside plug-in, declared with its parameters.
class betony_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    std::vector<registration> graph;
    for (const char* axis : {"X", "Y"})
      for (int i = 0; i < 50; ++i) graph.push_back(float_parameter(axis + std::to_string(i)));
    h.declare_stub("Graph", 1, graph);
    registration vis_con;
    vis_con.type = param_kind::integer;
    vis_con.name = "vis_con";
    // Yarbic's one integer, vis_con, is the switch that the row field tests read and write.
    h.declare_stub("Yarbic", 2, {vis_con});
    hub = function("$show", "Elmora");
    // Here, and before later checks, log() takes what has been logged so far, so a later log()
    // comparison sees only the steps after it.
    log();
  }

  // Betony with field "data" on the chart container, after whatever the chart is.
  int betony() {
    betony_id = function("$show$chart", "Betony");
    // "data" is the field that requests name, as in "ON data GET", and the entry name inside each
    // row.
    set_param(betony_id, "field_id", "data");
    set_param(betony_id, "description", "Chart");
    return betony_id;
  }
  int zorin(const param_values& values) {
    load("Zorin");
    // The plug-in is loaded before it is added to the chart container.
    return h.add_function(container("$show$chart"), "Zorin", values);
  }
  int aldous(const param_values& values) {
    load("Aldous");
    return h.add_function(container("$show$chart"), "Aldous", values);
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
    // A request is written to the hub's "in" and answered in its "result"; any failure shows in
    // error().
    set_param(hub, "in", text);
    return param(hub, "result");
  }
  std::string error() { return param(hub, "error"); }
  // Gives "#<id>", the form in which edited() answers.
  std::string ref(const std::string& path) { return "#" + std::to_string(h.find_path(path)); }
  std::string edited() {
    // Asks the current scene for its EDITED_OBJECT, which a FOCUS request changes.
    return h.command("1 #" + std::to_string(h.current_scene) + "*EDITED_OBJECT GET").answer;
  }
  // The value XML of rows holding only the axes given, one text per row and axis.
  static std::string rows(const std::vector<std::vector<std::pair<std::string, std::string>>>& r) {
    // rows({{{"X","1.5"}}}) gives "<entry><element description=\"\"><entry name=\"data\"><entry
    // name=\"X\">1.5</entry></entry></element></entry>".
    std::string out = "<entry>";
    for (const auto& cells : r) {
      out += "<element description=\"\"><entry name=\"data\">";
      for (const auto& [name, value] : cells)
        out += "<entry name=\"" + name + "\">" + value + "</entry>";
      out += "</entry></element>";
    }
    return out + "</entry>";
  }
  static std::string values(const std::vector<std::string>& v) {
    std::vector<std::vector<std::pair<std::string, std::string>>> r;
    for (const auto& x : v) r.push_back({{"Value", x}});
    return rows(r);
  }
  int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    // Searching again from at + 1 counts every occurrence; with "<element" this is the number of
    // rows.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  int hub = -1, betony_id = -1;
};

TEST_F(betony_test, registers_as_a_list_plugin_with_its_info_text) {
  zelhost::plugin_file* p = load("Betony");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->type, 2);
  EXPECT_EQ(p->folder, "Control");
  const char* names[] = {"field_id",       "description",      "expert_mode",
                         "custom_exposed_count", "exposed_count", "mutable_count",
                         "custom_min_count", "min_count",     "custom_max_count",
                         "max_count"};
  // That is one user data registration, the ten named parameters and the refresh button, 12 in
  // all.
  ASSERT_EQ(p->regs.size(), 1 + std::size(names) + 1);
  EXPECT_EQ(p->regs[0].kind, zelhost::reg_kind::user_data);
  for (size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(p->regs[i + 1].name, names[i]);
    EXPECT_EQ(p->regs[i + 1].index, static_cast<int>(i + 1));
  }
  EXPECT_EQ(p->regs.back().kind, zelhost::reg_kind::push_button);
  EXPECT_EQ(p->regs.back().name, "refresh");
  ASSERT_EQ(p->info_texts.size(), 1u);
  EXPECT_EQ(p->info_texts[0].first, "info");
  // rfind at position 0 checks the prefix, since the text after "$Id: " is not fixed.
  EXPECT_EQ(p->info_texts[0].second.rfind(
                "Betony 0.1\nBinds control of chart data to a Elmora.\n\n"
                "Currently supports the Graph geometry plugin and\nthe Zorin, Aldous and QRB "
                "function plugins.\nSupports also detection of sub control objects like "
                "Calder.\n\n$Id: ",
                0),
            0u);
}

TEST_F(betony_test, bar_values_are_the_bars_of_zorin) {
  int chart = zorin({{"NumBars", "3"}, {"Bar_Value__1", "10"}, {"Bar_Value__2", "20.5"}});
  betony();
  // The exposed count follows NumBars, 3, while the maximum is the chart's own, 25.
  EXPECT_EQ(param(betony_id, "exposed_count"), "3");
  EXPECT_EQ(param(betony_id, "max_count"), "25");
  // The third bar was not given and reads "1".
  EXPECT_EQ(request("ON data GET"), values({"10", "20.5", "1"}));
  EXPECT_EQ(error(), "");
  EXPECT_EQ(request("LIST"),
            "data:" + ref("$show$chart") +
                ":<field name=\"data\" type=\"list\" description=\"Chart\"><mincount>0</mincount>"
                "<maxcount>25</maxcount><schema><field name=\"Value\" type=\"float\"/></schema>"
                "</field>::::\n");

  EXPECT_EQ(request("WITH data INDEX 0 ON GET Value"), "10");
  EXPECT_EQ(request("WITH data INDEX 2 ON SET Value 42.25"), "");
  EXPECT_EQ(error(), "");
  // Row index 2 is the parameter Bar_Value__3.
  EXPECT_EQ(param(chart, "Bar_Value__3"), "42.25");

  // Not a number: the bar keeps its value and the request reports why.
  EXPECT_EQ(request("WITH data INDEX 2 ON SET Value 4x"), "");
  EXPECT_EQ(error(), "Betony: invalid value \"4x\", must be a floating point value.");
  EXPECT_EQ(param(chart, "Bar_Value__3"), "42.25");
  EXPECT_EQ(request("WITH data INDEX 1 ON SET Value nan"), "");
  EXPECT_EQ(error(), "Betony: invalid value \"nan\", must be a floating point value.");
  EXPECT_EQ(param(chart, "Bar_Value__2"), "20.5");
  // Cell errors are command errors: in the log as well.
  EXPECT_EQ(log(), "ERROR: Betony: invalid value \"4x\", must be a floating point value.\n"
                   "ERROR: Betony: invalid value \"nan\", must be a floating point value.\n");
}

TEST_F(betony_test, the_number_of_bars_is_the_row_count) {
  int chart = zorin({{"NumBars", "7"}});
  betony();
  set_param(betony_id, "custom_max_count", "1");
  set_param(betony_id, "max_count", "5");
  set_param(betony_id, "custom_exposed_count", "1");
  // The value holds every bar whatever the custom counts say.
  EXPECT_EQ(count_of(request("ON data GET"), "<element"), 7);
  EXPECT_EQ(param(betony_id, "exposed_count"), "7");

  // Without the custom maximum the chart's own, 25 bars, holds again after a refresh.
  set_param(betony_id, "custom_max_count", "0");
  // Refresh makes the control take its counts again after the custom maximum is turned off.
  h.invoke(inst(betony_id), "refresh");
  set_param(betony_id, "exposed_count", "10");
  // Setting the exposed count goes through on_row_count, so NumBars and Bar_Anim both become 10.
  EXPECT_EQ(param(chart, "NumBars"), "10");
  EXPECT_EQ(param(chart, "Bar_Anim"), "10");
  EXPECT_EQ(count_of(request("ON data GET"), "<element"), 10);

  // A whole value sets the bars and makes the chart as long as the value.
  request("ON data SET " + values({"5", "6", "bad", "8"}));
  EXPECT_EQ(param(chart, "NumBars"), "4");
  EXPECT_EQ(param(chart, "Bar_Anim"), "4");
  EXPECT_EQ(param(chart, "Bar_Value__1"), "5");
  // The invalid piece leaves bar 3 at the "1" it already held, while the count still becomes 4.
  EXPECT_EQ(param(chart, "Bar_Value__3"), "1");
  EXPECT_EQ(param(chart, "Bar_Value__4"), "8");
  // Errors from a whole value are logged with "Error:", while cell errors at the start of the
  // suite are logged with "ERROR:".
  EXPECT_EQ(log(), "Error: Betony: invalid value \"bad\", must be a floating point value.\n");
  EXPECT_EQ(request("ON data GET"), values({"5", "6", "1", "8"}));
}

TEST_F(betony_test, zorin_makes_a_bar_chart_whatever_the_geometry) {
  // A Graph geometry with data sits on the same container, yet the Zorin bars are what the value
  // holds.
  h.set_geometry(container("$show$chart"), "Graph", {{"X0", "3"}});
  zorin({{"NumBars", "2"}, {"Bar_Value__1", "4"}});
  betony();
  EXPECT_EQ(request("ON data GET"), values({"4", "1"}));
}

TEST_F(betony_test, pie_values_are_the_slices_of_aldous) {
  int chart = aldous({{"value0", "10"}, {"value1", "20"}, {"value19", "7"}});
  betony();
  // All 20 rows are exposed although only three slices were given.
  EXPECT_EQ(param(betony_id, "exposed_count"), "20");
  const std::string value = request("ON data GET");
  EXPECT_EQ(count_of(value, "<element"), 20);
  EXPECT_EQ(value.rfind("<entry><element description=\"\"><entry name=\"data\">"
                        "<entry name=\"Value\">10</entry></entry></element>",
                        0),
            0u);
  // The last of the 20 elements is value19, holding 7.
  EXPECT_NE(value.find("<entry name=\"Value\">7</entry></entry></element></entry>"),
            std::string::npos);
  EXPECT_EQ(request("WITH data INDEX 1 ON GET Value"), "20");
  request("WITH data INDEX 19 ON SET Value 3.5");
  EXPECT_EQ(param(chart, "value19"), "3.5");

  // Rows past the chart's slices have no parameter to read.
  set_param(betony_id, "custom_max_count", "1");
  set_param(betony_id, "max_count", "21");
  set_param(betony_id, "custom_exposed_count", "1");
  set_param(betony_id, "exposed_count", "21");
  log();
  // Row 20 exists once the counts are 21, but Aldous has no value20 to read.
  EXPECT_EQ(request("WITH data INDEX 20 ON GET Value"), "");
  EXPECT_EQ(error(), "Betony: function \"Aldous\" has no parameter \"value20\".");
  const std::string longer = request("ON data GET");
  // The whole GET still lists row 20, as an empty data entry.
  EXPECT_NE(longer.find("<element description=\"\"><entry name=\"data\"/></element></entry>"),
            std::string::npos)
      << longer;
  // The failure is logged twice: as "ERROR:" from the cell request and as "Error:" from the whole
  // GET.
  EXPECT_EQ(log(), "ERROR: Betony: function \"Aldous\" has no parameter \"value20\".\n"
                   "Error: Betony: function \"Aldous\" has no parameter \"value20\".\n");
}

TEST_F(betony_test, focus_selects_the_container_of_a_slice_or_bar) {
  aldous({});
  load("Yelton");
  // Depth first below the chart: s0, then s1 and s2 inside grp, then s3.
  for (const char* path : {"$show$chart$s0", "$show$chart$grp$s1", "$show$chart$grp$s2",
                           "$show$chart$s3"})
    h.add_function(container(path), "Yelton");
  betony();
  // Index 2 is the third container carrying the function in depth-first order, s2 inside grp.
  EXPECT_EQ(request("WITH data INDEX 2 FOCUS"), "");
  EXPECT_EQ(error(), "");
  EXPECT_EQ(edited(), ref("$show$chart$grp$s2"));
  EXPECT_EQ(request("WITH data INDEX 3 FOCUS"), "");
  EXPECT_EQ(edited(), ref("$show$chart$s3"));
  // A fifth slice container does not exist: the focus stays where it was.
  EXPECT_EQ(request("WITH data INDEX 4 FOCUS"), "");
  EXPECT_EQ(edited(), ref("$show$chart$s3"));
}

TEST_F(betony_test, bar_focus_counts_the_containers_carrying_bar) {
  zorin({{"NumBars", "3"}});
  load("Bar");
  for (const char* path : {"$show$chart$b0", "$show$chart$b1$body", "$show$chart$b2"})
    h.add_function(container(path), "Bar");
  betony();
  request("WITH data INDEX 1 FOCUS");
  // Index 1 is the second container carrying Bar, the nested $show$chart$b1$body.
  EXPECT_EQ(edited(), ref("$show$chart$b1$body"));
}

TEST_F(betony_test, a_graph_has_x_and_y_per_point) {
  int chart_container = container("$show$chart");
  // Only X0, Y0 and X1 are given; Y1 and the later points read "0".
  int graph = h.set_geometry(chart_container, "Graph", {{"X0", "1.5"}, {"Y0", "-2"}, {"X1", "3"}});
  betony();
  EXPECT_EQ(param(betony_id, "exposed_count"), "50");
  const std::string value = request("ON data GET");
  EXPECT_EQ(count_of(value, "<element"), 50);
  const std::string first_two = rows({{{"X", "1.5"}, {"Y", "-2"}}, {{"X", "3"}, {"Y", "0"}}});
  // The expected text is compared without its closing "</entry>", eight characters, because 48
  // more rows follow.
  EXPECT_EQ(value.rfind(first_two.substr(0, first_two.size() - 8), 0), 0u) << value;
  EXPECT_NE(request("LIST").find("<schema><field name=\"X\" type=\"float\"/>"
                                 "<field name=\"Y\" type=\"float\"/></schema>"),
            std::string::npos);

  request("WITH data INDEX 49 ON SET Y 12");
  // Row 49 is the last point and writes Y49.
  EXPECT_EQ(get("#" + std::to_string(graph) + "*Y49"), "12");

  // Every point selects the geometry.
  request("WITH data INDEX 7 FOCUS");
  EXPECT_EQ(edited(), "#" + std::to_string(graph));

  set_param(betony_id, "custom_max_count", "1");
  set_param(betony_id, "max_count", "51");
  request("WITH data INDEX 50 ON SET X 1");
  // A larger maximum alone does not add a row: the exposed count is still 50, so index 50 is out
  // of Calder's bounds.
  EXPECT_EQ(error(), "Calder: index 50 out of bounds [0, 49].");
  set_param(betony_id, "custom_exposed_count", "1");
  set_param(betony_id, "exposed_count", "51");
  request("WITH data INDEX 50 ON SET X 1");
  // With 51 rows exposed, row 50 exists, but the geometry has no X50 parameter.
  EXPECT_EQ(error(), "Betony: parameter \"X50\" of \"Graph\" geometry not known.");
  EXPECT_NE(log().find("ERROR: Betony: parameter \"X50\" of \"Graph\" geometry not known.\n"),
            std::string::npos);
}

TEST_F(betony_test, rows_carry_the_fields_of_their_hubs_beside_the_axes) {
  zorin({{"NumBars", "2"}, {"Bar_Value__1", "4"}, {"Bar_Value__2", "5"}});
  betony();
  // A sub control object in the first bar's container: a hub with one switch control.
  int row_hub = function("$show$chart$b0", "Elmora");
  // The hub's description becomes the element's description, "first".
  set_param(row_hub, "description", "first");
  function("$show$chart$b0", "Yarbic");
  // A Dorvik with field "sel" in the first bar's container adds that field to row 0, beside
  // "Value".
  set_param(function("$show$chart$b0", "Dorvik"), "field_id", "sel");
  set("$show$chart$b0*FUNCTION*Yarbic*vis_con", "3");
  log();
  // The second bar's container has no hub, so its element has an empty description and no "sel".
  EXPECT_EQ(request("ON data GET"),
            "<entry><element description=\"first\"><entry name=\"data\">"
            "<entry name=\"Value\">4</entry><entry name=\"sel\">3</entry></entry></element>"
            "<element description=\"\"><entry name=\"data\"><entry name=\"Value\">5</entry>"
            "</entry></element></entry>");
  request("WITH data INDEX 0 ON SET sel 6");
  EXPECT_EQ(get("$show$chart$b0*FUNCTION*Yarbic*vis_con"), "6");
  // Neither the GET nor the SET of the extra field logs anything.
  EXPECT_EQ(log(), "");
}

TEST_F(betony_test, without_a_chart_it_is_a_plain_list_with_the_list_errors) {
  betony();
  for (const char* path : {"$show$chart$r0", "$show$chart$r1"}) {
    function(path, "Elmora");
    function(path, "Yarbic");
    set_param(function(path, "Dorvik"), "field_id", "sel");
  }
  set("$show$chart$r1*FUNCTION*Yarbic*vis_con", "2");
  // With no chart plug-in, the rows are the two containers with hubs, r0 and r1.
  EXPECT_EQ(param(betony_id, "exposed_count"), "2");
  EXPECT_EQ(request("WITH data INDEX 1 ON GET sel"), "2");
  EXPECT_NE(request("LIST").find("<schema><field name=\"sel\""), std::string::npos);
  log();
  // The list's command errors read as every list plug-in's do.
  EXPECT_EQ(request("WITH data INDEX 5 ON GET sel"), "");
  // These errors come from Calder and name its bounds and commands, as any list plug-in's do.
  EXPECT_EQ(error(), "Calder: index 5 out of bounds [0, 1].");
  EXPECT_EQ(request("WITH data PICK 1"), "");
  EXPECT_EQ(error(), "Calder: unrecognized command: \"PICK\"");
  EXPECT_EQ(log(),
            "ERROR: Calder: index 5 out of bounds [0, 1].\n"
            "ERROR: Calder: unrecognized command: \"PICK\"\n");
}

// A value that names no field of the chart is a mistake: the chart keeps its bars.
TEST_F(betony_test, a_value_naming_no_field_of_the_chart_keeps_every_bar) {
  int chart = zorin({{"NumBars", "7"}});
  betony();
  request("ON data SET " + rows({{{"Valu", "5"}}}));
  // "Valu" matches no field, so the whole value is refused and the bar count stays 7.
  EXPECT_EQ(error(), "Calder: list value refused: it names no field of the list");
  EXPECT_EQ(param(chart, "NumBars"), "7");
  request("ON data SET " + values({"5", "x"}));
  EXPECT_EQ(error(), "Calder: not all of the list value was applied: Betony: invalid value \"x\", "
                     "must be a floating point value.");
  // The value is applied in part: the count becomes 2 although the piece "x" is refused.
  EXPECT_EQ(param(chart, "NumBars"), "2");
}

}  // namespace
