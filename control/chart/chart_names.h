#pragma once
// The names by which the chart control finds and addresses the chart plug-ins on its container:
// the bar and pie charts of the suite, the Graph geometry and the chart geometries with their
// number lists, and the label function beside them.

namespace chart_names {

constexpr char plugin[] = "Betony";
// The list model's command errors carry the plain list plug-in's name in every list plug-in;
// control applications match them as they stand.
constexpr char list_error_prefix[] = "Calder";

// Bar chart: Zorin feeds the Bar functions below it.
constexpr char bar_chart[] = "Zorin";
constexpr char bar_function[] = "Bar";
constexpr char bar_value_prefix[] = "Bar_Value__";  // followed by the bar's number from 1
constexpr char num_bars[] = "NumBars";
constexpr char bar_anim[] = "Bar_Anim";
constexpr int bar_rows = 25;

// Pie chart: Aldous feeds the Yelton slices below it.
constexpr char pie_chart[] = "Aldous";
constexpr char pie_function[] = "Yelton";
constexpr char pie_value_prefix[] = "value";  // followed by the slice's index from 0
constexpr int pie_rows = 20;

// The Graph geometry: "X0", "Y0", "X1", ...
constexpr char graph[] = "Graph";
constexpr char graph_x[] = "X";
constexpr char graph_y[] = "Y";
constexpr int graph_rows = 50;

// The one axis of the bar and pie charts.
constexpr char value_axis[] = "Value";
constexpr char axis_type[] = "float";

// The chart geometries' own parameters.
constexpr char specify_x_values[] = "SpecifyXValues";
constexpr char data_delimiter[] = "DataDelim";
constexpr char shared_memory[] = "SharedMem";
constexpr int shared_memory_off = 3;  // the chart control works only with this source
constexpr char default_delimiter[] = ",";
constexpr int qrb_max_rows = 65536;

// The label function beside a chart geometry takes the value axis's list too.
constexpr char data_label[] = "DataLabel";
constexpr char data_label_parameter[] = "Data";

}  // namespace chart_names

// The texts of the chart control's failures.
namespace chart_errors {
constexpr char log_error[] = "ERROR: ";
constexpr char no_container[] = "Betony: no valid container found.";
constexpr char shared_memory_active[] =
    "Betony: shared memory has to be inactive for QRB plugins";
}  // namespace chart_errors
