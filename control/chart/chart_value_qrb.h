#pragma once
// The chart geometries (AreaChart, BarChart, LineChart, PieChart, ScatterChart, StockChart):
// each data series is a text parameter of the geometry holding a list of numbers. The chart
// value loads the lists into its rows before it reads and stores them back after it writes; a
// "DataLabel" function beside the geometry gets the value axis's list too. The geometries can
// also take their data from shared memory; the chart control works only while that source is
// off.
#include "control/chart/chart_types.h"
#include "control/chart/chart_value.h"

#include <map>
#include <string>
#include <vector>

// One data series: where it lives, how many values it holds (the values themselves are the
// rows' texts) and whether an operation changed it since it was last loaded or stored.
struct chart_column {
  std::string parameter;
  std::string axis;
  std::size_t length = 0;
  bool changed = false;
};

// A row of a chart geometry: its axis values as texts; an axis without a value reads "0".
class coordinate_memory : public coordinate {
 public:
  coordinate_memory(chart_value& owner, std::size_t index) : coordinate(owner, index) {}

  // Any axis of the table, exposed or not; "0" when it has no value.
  std::string axis_value(const std::string& axis) const;
  void set_axis_value(const std::string& axis, const std::string& text);
  void clear_axis_values() { values.clear(); }

 protected:
  std::string get_axis(const std::string& axis, std::string& error) override;
  // Only a number is taken, as the shortest text that reads back as the same float: the texts
  // are joined into the geometry's lists.
  void set_axis(const std::string& axis, const std::string& value, std::string& error) override;

 private:
  std::map<std::string, std::string> values;
};

class chart_value_qrb : public chart_value {
 public:
  // data_label: the "DataLabel" function on the chart container; not valid when there is none.
  chart_value_qrb(const CONTAINER& chart_container, const GEOMETRY& geometry,
                  const chart_type& type, const FUNCTION& data_label);

  std::unique_ptr<row> new_row(std::size_t index) override;
  // One axis per used column, in column order.
  void on_bound() override;
  bool has_fixed_count() override { return true; }
  // The longest used series, loaded now.
  int fixed_count() override;
  void default_counts(int& minimum, int& maximum, int& exposed) override;
  // Every series gets n values (new ones 0) and the changed ones are stored; a count equal to
  // the longest series, as a read syncs it, changes nothing.
  void on_row_count(int count) override;
  void refresh_after_read() override;
  void refresh_after_set() override;
  std::string get_field(std::size_t index, const std::string& name, std::string& error) override;
  void set_field(std::size_t index, const std::string& name, const std::string& value,
                 std::string& error) override;
  // With a label function: the container of row index among the chart container's children.
  bool focus(std::size_t index, const std::string& text, std::string& error) override;
  bool can_read(std::string& error) override;

  // Reads the used series into the columns and the rows; false, with error, when a series
  // cannot be read (the rows stay as they were).
  bool load_columns(std::string& error);
  // Loads the series unless an operation has changed some that are not stored yet: each
  // operation starts from what the geometry holds now (a designer may have edited it), and
  // what it changed is not read over before it is stored.
  bool ensure_loaded(std::string& error);
  // Sets the axis value of row index to the number; the axis's series grows to reach the row.
  void set_cell(std::size_t index, const std::string& axis, float number);
  // Writes the series that were changed from the rows into the geometry (and the value series
  // into the label function); the others are left as the geometry holds them.
  void store_columns();
  // The columns in use: X of an X-optional chart only while "SpecifyXValues" is 1.
  std::vector<chart_column*> used_columns();

  GEOMETRY geometry;
  std::vector<chart_column> columns;
  bool x_optional;
  std::string value_axis;
  FUNCTION data_label;

 private:
  // Whether the columns hold what the geometry holds: a store after a failed load would write
  // empty or stale series over the chart's data.
  bool columns_loaded = false;
  // A number parameter of the geometry; fallback, with a log line, when it cannot be read.
  int read_geometry_int(const char* parameter, int fallback);
  std::string delimiter();
  bool shared_memory_off();
  coordinate_memory& memory_row(std::size_t index);
  bool has_changes() const;
  std::size_t longest(const std::vector<chart_column*>& used) const;
};
