/*
 * Implements the chart values whose rows are numbered parameters. function_chart_value serves a
 * function plug-in with one value axis, and the bar and pie values specialise it only through the
 * rule that names a row's parameter. graph_chart_value does the same over a geometry with X and Y
 * axes. on_bound adds the axes, calls row_at on the last index, then updates the field names.
 * new_row hands each row the function or geometry together with its naming rule. Failures to bind
 * bar parameters are written to std::clog and do not stop the call.
 */
#include "control/chart/parameter_charts.h"

#include "control/chart/chart_names.h"
#include "sdk/plugin_parameter.h"

#include <iostream>

namespace {

void log_error(const std::string& error) {
  std::clog << chart_errors::log_error << error << "\n";
}

}  // namespace

// ---- function_chart_value ----

function_chart_value::function_chart_value(const CONTAINER& chart_container,
                                           const FUNCTION& function, parameter_rule rule,
                                           int rows, std::string carrier)
    : chart_value(chart_container),
      function(function),
      rule(std::move(rule)),
      rows(rows),
      carrier(std::move(carrier)) {}

std::unique_ptr<row> function_chart_value::new_row(std::size_t index) {
  return std::make_unique<coordinate_function>(*this, index, function, rule);
}

void function_chart_value::on_bound() {
  chart_value::on_bound();
  add_axis(chart_names::value_axis);
  // The guard keeps a zero count from asking for index rows - 1, which as size_t would be the
  // largest index.
  if (rows > 0) row_at(static_cast<std::size_t>(rows) - 1);
  // This runs after the axis and rows are added, so the names include the value axis.
  update_field_names();
}

void function_chart_value::default_counts(int& minimum, int& maximum, int& exposed) {
  minimum = 0;
  maximum = exposed = rows;
}

bool function_chart_value::focus(std::size_t index, const std::string&, std::string&) {
  // Delegates to focus_nth_function with the carrier name and the row index; the text and error
  // arguments are unused.
  return focus_nth_function(chart_container, carrier, index);
}

// ---- bar_chart_value ----

bar_chart_value::bar_chart_value(const CONTAINER& chart_container, const FUNCTION& zorin)
    : function_chart_value(
          chart_container, zorin,
          [](const std::string&, std::size_t index) {
            // The rule ignores the axis because there is only one, and numbers from 1: index 0
            // gives "Bar_Value__1".
            return chart_names::bar_value_prefix + std::to_string(index + 1);
          },
          chart_names::bar_rows, chart_names::bar_function) {}

int bar_chart_value::fixed_count() {
  PLUGIN_PARAMETER record;
  std::string error;
  // A parameter record must be bound by the function's type and name before get_params can fill
  // it.
  if (!bind_function_parameter(function_type(function), chart_names::num_bars, record, error)) {
    log_error(error);
    return 0;
  }
  function.get_params(record);
  return record.get_int();
}

void bar_chart_value::on_row_count(int count) {
  const std::string type = function_type(function);
  std::string error;
  PLUGIN_PARAMETER anim;
  if (bind_function_parameter(type, chart_names::bar_anim, anim, error)) {
    // The animation parameter gets the same count as a float, so a count of 10 reads back as "10".
    anim.set_float(static_cast<float>(count));
    function.set_params(anim);
  } else {
    log_error(error);
  }
  // The error text is emptied so the second bind starts with no message left from the first.
  error.clear();
  PLUGIN_PARAMETER bars;
  // Each of the two parameters is bound and set on its own, so a failure on the animation still
  // lets NumBars be set.
  if (bind_function_parameter(type, chart_names::num_bars, bars, error)) {
    bars.set_int(count);
    function.set_params(bars);
  } else {
    log_error(error);
  }
}

void bar_chart_value::default_counts(int& minimum, int& maximum, int& exposed) {
  minimum = 0;
  maximum = rows;
  // The maximum stays the fixed row count, while the exposed default follows the current NumBars,
  // so a chart with 3 bars shows 3 rows.
  exposed = fixed_count();
}

// ---- pie_chart_value ----

pie_chart_value::pie_chart_value(const CONTAINER& chart_container, const FUNCTION& aldous)
    : function_chart_value(
          chart_container, aldous,
          [](const std::string&, std::size_t index) {
            // Slices number from 0: index 0 gives "value0".
            return chart_names::pie_value_prefix + std::to_string(index);
          },
          chart_names::pie_rows, chart_names::pie_function) {}

// ---- graph_chart_value ----

graph_chart_value::graph_chart_value(const CONTAINER& chart_container, const GEOMETRY& graph)
    : chart_value(chart_container), graph(graph) {}

std::unique_ptr<row> graph_chart_value::new_row(std::size_t index) {
  return std::make_unique<coordinate_geometry>(
      *this, index, graph,
      [](const std::string& axis, std::size_t i) { return axis + std::to_string(i); });
}

void graph_chart_value::on_bound() {
  chart_value::on_bound();
  add_axis(chart_names::graph_x);
  add_axis(chart_names::graph_y);
  row_at(chart_names::graph_rows - 1);
  update_field_names();
}

void graph_chart_value::default_counts(int& minimum, int& maximum, int& exposed) {
  minimum = 0;
  maximum = exposed = chart_names::graph_rows;
}

bool graph_chart_value::focus(std::size_t, const std::string&, std::string&) {
  // The index and text are ignored, and the call reports success for every row.
  edit_object(graph);
  return true;
}
