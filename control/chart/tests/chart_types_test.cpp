/*
 * Checks the chart type table row by row: for each known type, whether its X series is optional,
 * its series parameters and axes in order, and its value axis. Unknown or wrongly cased names give
 * nullptr.
 */
#include "control/chart/chart_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(chart_types, the_table_names_each_charts_series) {
  const struct {
    const char* type;
    bool x_optional;
    std::vector<std::string> parameters, axes;
    const char* value_axis;
  } table[] = {
      {"AreaChart", true, {"DataX", "DataY"}, {"X", "Y"}, "Y"},
      {"BarChart", false, {"Data"}, {"Y"}, "Y"},
      {"LineChart", true, {"DataX", "DataY"}, {"X", "Y"}, "Y"},
      {"PieChart", false, {"Data"}, {"Y"}, "Y"},
      {"ScatterChart", false, {"DataX", "DataY", "DataZ"}, {"X", "Y", "Z"}, "Y"},
      {"StockChart",
       false,
       {"DataOpen", "DataClose", "DataHigh", "DataLow"},
       {"Open", "Close", "High", "Low"},
       "Close"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.type);
    const chart_type* type = find_chart_type(row.type);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->x_optional, row.x_optional);
    // ASSERT stops the row on a wrong column count before columns[i] is read past its end.
    ASSERT_EQ(type->column_count, static_cast<int>(row.parameters.size()));
    for (int i = 0; i < type->column_count; ++i) {
      EXPECT_EQ(type->columns[i].parameter, row.parameters[i]);
      EXPECT_EQ(type->columns[i].axis, row.axes[i]);
    }
    EXPECT_STREQ(type->value_axis, row.value_axis);
  }
  // Lookup is by exact name, so "linechart" is not found even though it differs from "LineChart"
  // only in case.
  EXPECT_EQ(find_chart_type("linechart"), nullptr);
  EXPECT_EQ(find_chart_type("Graph"), nullptr);
}

}  // namespace
