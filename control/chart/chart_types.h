#pragma once
// The chart geometries the chart control knows, by their plug-in type names, with the text
// parameters that hold their data series and the axis each series is.
#include <string>

// The axis that the X-optional charts use only while they take X values.
constexpr char x_axis_name[] = "X";

// One entry of the chart-type table.
struct chart_type {
  static constexpr int max_columns = 5;
  struct data_parameter {
    const char* parameter;
    const char* axis;
  };

  const char* name;  // the geometry's plug-in type name
  bool x_optional;   // the X series is used only while "SpecifyXValues" is 1
  int column_count;
  data_parameter columns[max_columns];
  const char* value_axis;
};

// The entry for a geometry type name (exact), or null.
const chart_type* find_chart_type(const std::string& type_name);
