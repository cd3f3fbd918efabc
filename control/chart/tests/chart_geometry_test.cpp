/*
 * Drives the chart control through a test host: SetUp declares stub chart geometries and puts the
 * Elmora hub on "$show", and each test places one geometry with chart(), which also adds Betony
 * with field id "data". Requests go into the hub's "in" parameter, and each answer is read from
 * "result", with failure text in "error". The checks then read back the geometry's series, the
 * hub's schema, Betony's row counts, the host's command log and the log. chart() has to run before
 * series() or any request that names "data", since both use geometry and betony.
 */
#include "control/chart/chart_value_qrb.h"

#include "control/chart/number_list.h"
#include "host_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zelhost::param_kind;
using zelhost::param_values;
using zelhost::registration;

registration parameter(const std::string& name, param_kind kind) {
  registration r;
  r.type = kind;
  r.name = name;
  r.size1 = 64;
  r.size2 = 4000;
  return r;
}

// The chart geometries are outside plug-ins, declared here with the parameters the chart
// control reads. ScatterChart lacks its "DataZ", to show a series that cannot be read, and
// PieChart has none of the charts' own settings.
void declare_chart_geometries(zelhost::host& h) {
  // Each row declares one geometry type, and settings decides whether SpecifyXValues, DataDelim
  // and SharedMem come before its series parameters. PieChart, with false, gets only its Data.
  const struct {
    const char* type;
    bool settings;
    std::vector<const char*> series;
  } charts[] = {
      {"AreaChart", true, {"DataX", "DataY"}},
      {"BarChart", true, {"Data"}},
      {"LineChart", true, {"DataX", "DataY"}},
      {"PieChart", false, {"Data"}},
      {"ScatterChart", true, {"DataX", "DataY"}},
      {"StockChart", true, {"DataOpen", "DataClose", "DataHigh", "DataLow"}},
  };
  for (const auto& chart : charts) {
    std::vector<registration> params;
    if (chart.settings)
      params = {parameter("SpecifyXValues", param_kind::boolean),
                parameter("DataDelim", param_kind::string),
                parameter("SharedMem", param_kind::radio)};
    for (const char* series : chart.series) params.push_back(parameter(series, param_kind::string));
    h.declare_stub(chart.type, 1, params);
  }
  h.declare_stub("DataLabel", 2, {parameter("Data", param_kind::string)});
}

class chart_geometry_test : public zelhost::testing::host_test {
 protected:
  // The base set-up runs first, and the geometries are declared before any test places one. log()
  // is read once here so that the tests' exact log checks see only what each test caused.
  void SetUp() override {
    host_test::SetUp();
    declare_chart_geometries(h);
    hub = function("$show", "Elmora");
    log();
  }

  // A chart geometry of that type on the chart container, shared memory off unless the values
  // say otherwise, and Betony (field "data") after it.
  void chart(const std::string& type, param_values values, bool label = false,
             const std::string& path = "$show$chart") {
    // One chart at a time answers the field.
    if (betony >= 0) h.delete_instance(betony);
    // SharedMem "3" goes in front of the caller's values, so a SharedMem that the caller passes
    // comes later and wins, as the shared memory test relies on with "1".
    values.insert(values.begin(), {"SharedMem", "3"});
    geometry = h.set_geometry(container(path), type, values);
    if (label) data_label = h.add_function(h.find_path(path), "DataLabel");
    // Betony is added after the geometry and the label function. Its field id "data" is the name
    // that every request uses, as in "ON data GET".
    betony = function(path, "Betony");
    set_param(betony, "field_id", "data");
  }
  std::string series(const std::string& name) {
    return get("#" + std::to_string(geometry) + "*" + name);
  }
  std::string param(int id, const std::string& name) {
    std::string v;
    h.get_parameter(inst(id), name, v);
    return v;
  }
  void set_param(int id, const std::string& name, const std::string& value) {
    h.set_parameter(inst(id), name, value, true);
  }
  // Each request is one write to the hub's "in" parameter, and its answer is read back from
  // "result" straight after.
  std::string request(const std::string& text) {
    set_param(hub, "in", text);
    return param(hub, "result");
  }
  std::string error() { return param(hub, "error"); }
  std::string schema() {
    const std::string listing = request("LIST");
    const size_t from = listing.find("<schema>"), to = listing.find("</schema>");
    // When either tag is missing, the whole listing comes back, so a failing comparison shows it.
    // Otherwise the text between the tags is returned, 8 being the length of "<schema>".
    if (from == std::string::npos || to == std::string::npos) return listing;
    return listing.substr(from + 8, to - from - 8);
  }
  // The value XML of rows of one axis.
  static std::string column(const std::string& axis, const std::vector<std::string>& values) {
    // Builds the expected answer of a read. For example, column("Y", {"1"}) gives one element
    // whose "data" entry holds <entry name="Y">1</entry>. No values give "<entry></entry>", not
    // the "<entry/>" that empty reads are checked against.
    std::string out = "<entry>";
    for (const auto& v : values)
      out += "<element description=\"\"><entry name=\"data\"><entry name=\"" + axis + "\">" + v +
             "</entry></entry></element>";
    return out + "</entry>";
  }

  int hub = -1, geometry = -1, data_label = -1, betony = -1;
};

TEST_F(chart_geometry_test, x_is_an_axis_only_while_the_chart_takes_x_values) {
  // SpecifyXValues "0" leaves DataX out, so the schema has Y alone and the rows follow DataY,
  // three of them.
  chart("LineChart", {{"SpecifyXValues", "0"}, {"DataX", "5,6"}, {"DataY", "1,2,3"}});
  EXPECT_EQ(schema(), "<field name=\"Y\" type=\"float\"/>");
  EXPECT_EQ(request("ON data GET"), column("Y", {"1", "2", "3"}));

  chart("LineChart", {{"SpecifyXValues", "1"}, {"DataX", "5,6"}, {"DataY", "1,2,3"}}, false,
        "$show$other");
  EXPECT_EQ(schema(), "<field name=\"X\" type=\"float\"/><field name=\"Y\" type=\"float\"/>");
  // With X as an axis, the rows follow the longer series. DataY has three values and DataX two, so
  // the third row reads X 0 and Y 3.
  EXPECT_NE(request("ON data GET")
                .find("<entry name=\"X\">0</entry><entry name=\"Y\">3</entry></entry>"
                      "</element></entry>"),
            std::string::npos);
  EXPECT_EQ(log(), "");
}

TEST_F(chart_geometry_test, series_split_at_any_delimiter_character) {
  // Each row gives the DataDelim text, the Data series and the rows a read returns. Any one
  // delimiter character splits, empty pieces are dropped and "x" reads as 0, so "1;;x;4.5" gives
  // 1, 0, 4.5.
  const struct {
    const char* delimiter;
    const char* data;
    std::vector<std::string> rows;
  } table[] = {
      {";", "1;2;3", {"1", "2", "3"}},
      {";,", "1;2,3", {"1", "2", "3"}},
      {";", "1;;x;4.5", {"1", "0", "4.5"}},
      {",", "10, 20", {"10", "20"}},
  };
  int n = 0;
  for (const auto& row : table) {
    SCOPED_TRACE(row.data);
    chart("BarChart", {{"DataDelim", row.delimiter}, {"Data", row.data}}, false,
          "$show$c" + std::to_string(n++));
    EXPECT_EQ(request("ON data GET"), column("Y", row.rows));
    EXPECT_EQ(error(), "");
    EXPECT_EQ(param(betony, "exposed_count"), std::to_string(row.rows.size()));
  }
}

TEST_F(chart_geometry_test, values_are_written_back_as_whole_series) {
  chart("AreaChart", {{"DataDelim", ";"}, {"SpecifyXValues", "1"}, {"DataX", "1;2;3"},
                      {"DataY", "7;8;9"}});
  // Indexes count from 0, so index 1 is the second row, Y 8.
  EXPECT_EQ(request("WITH data INDEX 1 ON GET Y"), "8");
  // The write rewrites the whole DataY with the chart's ";" delimiter and replaces only the second
  // value.
  EXPECT_EQ(request("WITH data INDEX 1 ON SET Y 2.5"), "");
  EXPECT_EQ(error(), "");
  EXPECT_EQ(series("DataY"), "7;2.5;9");
  EXPECT_EQ(series("DataX"), "1;2;3");

  // What is no number leaves the series alone; nothing but numbers reaches the host.
  EXPECT_EQ(request("WITH data INDEX 0 ON SET Y 1;2"), "");
  EXPECT_EQ(error(), "Betony: invalid value \"1;2\", must be a floating point value.");
  EXPECT_EQ(series("DataY"), "7;2.5;9");

  // Five rows: the series grow by zeros.
  set_param(betony, "exposed_count", "5");
  EXPECT_EQ(series("DataY"), "7;2.5;9;0;0");
  EXPECT_EQ(series("DataX"), "1;2;3;0;0");
  // Two rows, then four again: the dropped values do not come back.
  set_param(betony, "exposed_count", "2");
  EXPECT_EQ(series("DataY"), "7;2.5");
  set_param(betony, "exposed_count", "4");
  EXPECT_EQ(series("DataY"), "7;2.5;0;0");

  // A whole value makes the series as long as it is.
  request("ON data SET " + column("Y", {"4", "5", "6"}));
  EXPECT_EQ(series("DataY"), "4;5;6");
  EXPECT_EQ(series("DataX"), "1;2;0");
  EXPECT_EQ(log(), "ERROR: Betony: invalid value \"1;2\", must be a floating point value.\n");
}

TEST_F(chart_geometry_test, counts_set_past_their_range_hold_a_series_to_the_list_maximum) {
  chart("LineChart", {{"DataY", "1,2,3"}});
  // With the custom flags set, the counts are taken from what is written into max_count and
  // exposed_count.
  set_param(betony, "custom_max_count", "1");
  set_param(betony, "max_count", "1000000");
  set_param(betony, "custom_exposed_count", "1");
  set_param(betony, "exposed_count", "1000000");
  // The rows, and with them every series, stop at the list's maximum of 65536 (the declared
  // series parameter then cuts the text shorter still).
  EXPECT_EQ(param(betony, "exposed_count"), "65536");
  // max_count keeps the 1000000 written to it; only the row count is held back.
  EXPECT_EQ(param(betony, "max_count"), "1000000");
  request("ON data GET");
  EXPECT_LE(std::stoi(param(betony, "exposed_count")), 65536);
  EXPECT_EQ(series("DataY").compare(0, 6, "1,2,3,"), 0);
}

TEST_F(chart_geometry_test, a_read_leaves_every_series_as_it_is) {
  chart("LineChart", {{"DataDelim", ";"}, {"SpecifyXValues", "1"}, {"DataX", "1.50; 2"},
                      {"DataY", "12345678;1234.5678;0.1"}});
  h.command_log.clear();
  // Numbers come back as written, "1.50" rather than 1.5. The third row's X is 0 because DataX has
  // only two values.
  EXPECT_EQ(request("ON data GET"),
            "<entry><element description=\"\"><entry name=\"data\"><entry name=\"X\">1.50</entry>"
            "<entry name=\"Y\">12345678</entry></entry></element><element description=\"\">"
            "<entry name=\"data\"><entry name=\"X\">2</entry><entry name=\"Y\">1234.5678</entry>"
            "</entry></element><element description=\"\"><entry name=\"data\"><entry name=\"X\">"
            "0</entry><entry name=\"Y\">0.1</entry></entry></element></entry>");
  EXPECT_EQ(request("WITH data INDEX 0 ON GET Y"), "12345678");
  EXPECT_EQ(series("DataX"), "1.50; 2");
  EXPECT_EQ(series("DataY"), "12345678;1234.5678;0.1");
  // No command containing " SET " means the reads wrote nothing back, not even the unchanged
  // series.
  for (const std::string& command : h.command_log)
    EXPECT_EQ(command.find(" SET "), std::string::npos) << command;
}

TEST_F(chart_geometry_test, numbers_written_read_back_as_the_same_float) {
  chart("BarChart", {{"Data", "1,2,3"}});
  // Written values are formatted so they read back as the same float: 12345678 stays without an
  // exponent, and 0.1 reads back as "0.1".
  request("WITH data INDEX 0 ON SET Y 12345678");
  request("WITH data INDEX 1 ON SET Y 1234.5678");
  request("WITH data INDEX 2 ON SET Y 0.1");
  EXPECT_EQ(error(), "");
  EXPECT_EQ(series("Data").rfind("12345678,", 0), 0u);
  EXPECT_EQ(split_number_list(series("Data"), ","),
            (std::vector<float>{12345678.0f, 1234.5678f, 0.1f}));
  EXPECT_EQ(request("WITH data INDEX 2 ON GET Y"), "0.1");
}

TEST_F(chart_geometry_test, each_operation_starts_from_the_series_the_geometry_holds_now) {
  chart("AreaChart", {{"DataDelim", ";"}, {"SpecifyXValues", "1"}, {"DataX", "1;2"},
                      {"DataY", "1;2"}});
  request("ON data GET");
  // A designer edits the series: a new row count extends what the geometry holds now.
  set("#" + std::to_string(geometry) + "*DataY", "7;8;9");
  // The count of 4 extends the three values now in DataY, not the two that the read saw, and it
  // pads DataX from "1;2" to "1;2;0;0".
  set_param(betony, "exposed_count", "4");
  EXPECT_EQ(series("DataY"), "7;8;9;0");
  EXPECT_EQ(series("DataX"), "1;2;0;0");

  // A value that names only Y leaves X as the geometry holds it, and does not write it.
  set("#" + std::to_string(geometry) + "*DataX", "50;60;70;80");
  h.command_log.clear();
  request("ON data SET " + column("Y", {"3", "4", "5", "6"}));
  EXPECT_EQ(series("DataY"), "3;4;5;6");
  EXPECT_EQ(series("DataX"), "50;60;70;80");
  for (const std::string& command : h.command_log)
    EXPECT_EQ(command.find("*DataX SET"), std::string::npos) << command;
  EXPECT_EQ(log(), "");
}

TEST_F(chart_geometry_test, the_label_function_takes_the_value_series) {
  chart("StockChart",
        {{"DataOpen", "1,2"}, {"DataClose", "3,4"}, {"DataHigh", "5,6"}, {"DataLow", "0,1"}},
        true);
  EXPECT_EQ(schema(),
            "<field name=\"Open\" type=\"float\"/><field name=\"Close\" type=\"float\"/>"
            "<field name=\"High\" type=\"float\"/><field name=\"Low\" type=\"float\"/>");
  // Setting Close on row 0 rewrites DataClose as "9,4" and copies it to the label function's Data,
  // while DataHigh stays as it was.
  request("WITH data INDEX 0 ON SET Close 9");
  EXPECT_EQ(series("DataClose"), "9,4");
  EXPECT_EQ(get("#" + std::to_string(data_label) + "*Data"), "9,4");
  EXPECT_EQ(series("DataHigh"), "5,6");

  // With a label function a row's focus is the chart container's child of that position.
  container("$show$chart$p0");
  container("$show$chart$p1$inner");
  container("$show$chart$p2");
  EXPECT_EQ(request("WITH data INDEX 1 FOCUS"), "");
  // Focusing row 1 makes p1 the scene's edited object, answered as "#" followed by its id.
  EXPECT_EQ(h.command("1 #" + std::to_string(h.current_scene) + "*EDITED_OBJECT GET").answer,
            "#" + std::to_string(h.find_path("$show$chart$p1")));
}

TEST_F(chart_geometry_test, nothing_is_read_or_written_while_shared_memory_feeds_the_chart) {
  // SharedMem "1" overrides the "3" that chart() puts first.
  chart("BarChart", {{"SharedMem", "1"}, {"Data", "1,2,3"}});
  log();
  // While shared memory is on, a read answers an empty "<entry/>" and reports the error.
  EXPECT_EQ(request("ON data GET"), "<entry/>");
  EXPECT_EQ(error(), "Betony: shared memory has to be inactive for QRB plugins");
  EXPECT_EQ(series("Data"), "1,2,3");
  EXPECT_EQ(request("WITH data INDEX 0 ON SET Y 5"), "");
  request("ON data SET " + column("Y", {"4"}));
  EXPECT_EQ(series("Data"), "1,2,3");
  EXPECT_NE(log().find("ERROR: Betony: shared memory has to be inactive for QRB plugins\n"),
            std::string::npos);

  // Switched off, the same control reads the series.
  set("#" + std::to_string(geometry) + "*SharedMem", "3");
  EXPECT_EQ(request("ON data GET"), column("Y", {"1", "2", "3"}));
  EXPECT_EQ(error(), "");
}

TEST_F(chart_geometry_test, a_series_that_cannot_be_read_leaves_the_rows_alone) {
  // The ScatterChart type also names DataZ, which the stub lacks, so the read fails as a whole.
  chart("ScatterChart", {{"DataX", "1"}, {"DataY", "2"}});
  EXPECT_EQ(request("ON data GET"), "<entry/>");
  EXPECT_NE(log().find("ERROR: Betony: parameter \"DataZ\" of \"ScatterChart\" geometry not "
                       "known.\n"),
            std::string::npos);
  EXPECT_EQ(series("DataY"), "2");
}

TEST_F(chart_geometry_test, without_its_settings_a_chart_is_left_alone) {
  // "SharedMem" unknown counts as on: every reading reports it, nothing is written.
  chart("PieChart", {{"Data", "1,2"}});
  log();
  EXPECT_EQ(request("ON data GET"), "<entry/>");
  EXPECT_EQ(error(), "Betony: shared memory has to be inactive for QRB plugins");
  EXPECT_NE(log().find("ERROR: Betony: parameter \"SharedMem\" of \"PieChart\" geometry not "
                       "known.\n"),
            std::string::npos);
  EXPECT_EQ(series("Data"), "1,2");
}

}  // namespace
