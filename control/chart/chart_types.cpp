/*
 * Holds the fixed table of known chart geometries and finds an entry by exact type name with a
 * linear scan; the pointer returned points into the static table and stays valid for the program's
 * life.
 */
#include "control/chart/chart_types.h"

namespace {

constexpr char y_axis_name[] = "Y";

// Only AreaChart and LineChart are X-optional, and StockChart's value axis is Close rather than Y.
const chart_type chart_types[] = {
    {"AreaChart", true, 2, {{"DataX", x_axis_name}, {"DataY", y_axis_name}}, y_axis_name},
    {"BarChart", false, 1, {{"Data", y_axis_name}}, y_axis_name},
    {"LineChart", true, 2, {{"DataX", x_axis_name}, {"DataY", y_axis_name}}, y_axis_name},
    {"PieChart", false, 1, {{"Data", y_axis_name}}, y_axis_name},
    {"ScatterChart",
     false,
     3,
     {{"DataX", x_axis_name}, {"DataY", y_axis_name}, {"DataZ", "Z"}},
     y_axis_name},
    {"StockChart",
     false,
     4,
     {{"DataOpen", "Open"}, {"DataClose", "Close"}, {"DataHigh", "High"}, {"DataLow", "Low"}},
     "Close"},
};

}  // namespace

const chart_type* find_chart_type(const std::string& type_name) {
  for (const chart_type& type : chart_types)
    if (type_name == type.name) return &type;
  return nullptr;
}
