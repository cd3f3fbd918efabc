#pragma once
// The charts whose data points are numbered parameters of one plug-in on the chart container:
// the bar chart Zorin, the pie chart Aldous and the Graph geometry.
#include "control/chart/chart_value.h"

#include <string>

// A chart over a function plug-in with one "Value" axis; focusing a row selects the container
// of the row's bar or slice.
class function_chart_value : public chart_value {
 public:
  // rows: how many rows the chart has and shows by default; carrier: the function on the
  // containers of the bars or slices.
  function_chart_value(const CONTAINER& chart_container, const FUNCTION& function,
                       parameter_rule rule, int rows, std::string carrier);

  std::unique_ptr<row> new_row(std::size_t index) override;
  void on_bound() override;
  void default_counts(int& minimum, int& maximum, int& exposed) override;
  bool focus(std::size_t index, const std::string& text, std::string& error) override;

  FUNCTION function;

 protected:
  parameter_rule rule;
  int rows;
  std::string carrier;
};

// Zorin: row i is "Bar_Value__<i + 1>", and the chart shows as many rows as it has bars.
class bar_chart_value : public function_chart_value {
 public:
  bar_chart_value(const CONTAINER& chart_container, const FUNCTION& zorin);

  bool has_fixed_count() override { return true; }
  // NumBars; 0, with a log line, when it cannot be read.
  int fixed_count() override;
  // A new count becomes the number of bars, grown in at once.
  void on_row_count(int count) override;
  void default_counts(int& minimum, int& maximum, int& exposed) override;
};

// Aldous: row i is "value<i>".
class pie_chart_value : public function_chart_value {
 public:
  pie_chart_value(const CONTAINER& chart_container, const FUNCTION& aldous);
};

// The Graph geometry: row i is "X<i>" and "Y<i>".
class graph_chart_value : public chart_value {
 public:
  graph_chart_value(const CONTAINER& chart_container, const GEOMETRY& graph);

  std::unique_ptr<row> new_row(std::size_t index) override;
  void on_bound() override;
  void default_counts(int& minimum, int& maximum, int& exposed) override;
  // Every row selects the geometry.
  bool focus(std::size_t index, const std::string& text, std::string& error) override;

  GEOMETRY graph;
};
