#pragma once
// The list value of a chart: its rows are the chart's data points and its columns the chart's
// axes, whose values live in parameters of the chart plug-in on the chart's container. Rows may
// also be bound to the hubs of sub control objects, as in a plain list, and then carry their
// fields beside the axes.
#include "control/list_value.h"

#include "sdk/container.h"
#include "sdk/function.h"
#include "sdk/geometry.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class PLUGIN_PARAMETER;

// An axis of a chart as its list schema shows it: <field name="..." type="float"/>.
class chart_axis : public schema_field {
 public:
  chart_axis(std::string name, std::string type);
  std::string name() const override { return axis_name; }
  void write_schema(std::ostream& out) const override;

  std::string axis_name;
  std::string type;
};

class chart_value : public list_value {
 public:
  explicit chart_value(const CONTAINER& chart_container) : chart_container(chart_container) {}

  // A float axis: a schema field and an axis name.
  void add_axis(const std::string& name);
  bool is_axis(const std::string& name) const;
  // The chart starts without axes; each kind adds its own after this.
  void on_bound() override;
  // Every axis of the row, then the fields of its hub; a cell that cannot be read is reported
  // in the log stream and ends the row.
  void write_row(xml_writer& writer, std::size_t index) override;
  // Every row of a chart has its axes, made or not.
  std::string get_field(std::size_t index, const std::string& name, std::string& error) override;
  void set_field(std::size_t index, const std::string& name, const std::string& value,
                 std::string& error) override;

  std::vector<std::string> axis_names;
  CONTAINER chart_container;  // the chart control's own container
};

// The parameter that holds one axis value of row index.
typedef std::function<std::string(const std::string& axis, std::size_t index)> parameter_rule;

// A row of a chart: every axis is one of its fields, whatever its hub lists; other fields go to
// the hub as in a plain list.
class coordinate : public row {
 public:
  coordinate(chart_value& owner, std::size_t index) : row(owner), chart(owner), index(index) {}

  // From the list's value XML: an axis value goes to the chart, failures to the log stream.
  void set(const std::string& name, const std::string& value) override;
  bool has_field(const std::string& name) override;
  std::string get_field(const std::string& name, std::string& error) override;
  void set_field(const std::string& name, const std::string& value, std::string& error) override;

 protected:
  // The empty text, with error set, when the value cannot be read.
  virtual std::string get_axis(const std::string& axis, std::string& error) = 0;
  virtual void set_axis(const std::string& axis, const std::string& value,
                        std::string& error) = 0;

  chart_value& chart;
  std::size_t index;
};

// A row whose axis values are float parameters of a geometry plug-in.
class coordinate_geometry : public coordinate {
 public:
  coordinate_geometry(chart_value& owner, std::size_t index, const GEOMETRY& geometry,
                      parameter_rule rule)
      : coordinate(owner, index), geometry(geometry), rule(std::move(rule)) {}

 protected:
  std::string get_axis(const std::string& axis, std::string& error) override;
  void set_axis(const std::string& axis, const std::string& value, std::string& error) override;

 private:
  bool bind(const std::string& axis, PLUGIN_PARAMETER& record, std::string& error) const;

  GEOMETRY geometry;
  parameter_rule rule;
};

// A row whose axis values are float parameters of a function plug-in.
class coordinate_function : public coordinate {
 public:
  coordinate_function(chart_value& owner, std::size_t index, const FUNCTION& function,
                      parameter_rule rule)
      : coordinate(owner, index), function(function), rule(std::move(rule)) {}

 protected:
  std::string get_axis(const std::string& axis, std::string& error) override;
  void set_axis(const std::string& axis, const std::string& value, std::string& error) override;

 private:
  bool bind(const std::string& axis, PLUGIN_PARAMETER& record, std::string& error) const;

  FUNCTION function;
  parameter_rule rule;
};

// ---- what the chart kinds share ----

// A chart value's float as text: as a standard stream writes a float with seven significant
// digits, in the classic locale.
std::string chart_number(float value);
// The whole text as a finite float (boost lexical_cast); false, with the invalid-value error,
// otherwise.
bool parse_chart_number(const std::string& text, float& value, std::string& error);

// The host's registered name of a plug-in instance; empty when there is none.
std::string function_type(const FUNCTION& function);
std::string geometry_type(const GEOMETRY& geometry);

// Binds record to a parameter of a function or geometry plug-in; false, with the error text of
// the missing parameter, when the host knows no such parameter.
bool bind_function_parameter(const std::string& type, const std::string& parameter,
                             PLUGIN_PARAMETER& record, std::string& error);
bool bind_geometry_parameter(const std::string& type, const std::string& parameter,
                             PLUGIN_PARAMETER& record, std::string& error);

// Depth first from the first sub-container of start: the n-th container (from 0) that carries
// the named function becomes the editor's edited object. false when there are fewer.
bool focus_nth_function(const CONTAINER& start, const std::string& function, std::size_t n);
// The editor's edited object becomes the object of this handle.
void edit_object(const OBJECT& object);
