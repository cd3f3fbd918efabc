#include "control/chart/chart_value_qrb.h"

#include "control/chart/chart_names.h"
#include "control/chart/number_list.h"
#include "sdk/plugin_parameter.h"
#include "sdk/zelutil.h"

#include <algorithm>
#include <iostream>

namespace {

constexpr char zero_text[] = "0";

void log_error(const std::string& error) {
  std::clog << chart_errors::log_error << error << "\n";
}

}  // namespace

// ---- coordinate_memory ----

std::string coordinate_memory::axis_value(const std::string& axis) const {
  auto it = values.find(axis);
  return it == values.end() ? zero_text : it->second;
}

void coordinate_memory::set_axis_value(const std::string& axis, const std::string& text) {
  values[axis] = text;
}

std::string coordinate_memory::get_axis(const std::string& axis, std::string&) {
  return axis_value(axis);
}

void coordinate_memory::set_axis(const std::string& axis, const std::string& value,
                                 std::string& error) {
  // Only chart_value_qrb makes these rows.
  auto& owner = static_cast<chart_value_qrb&>(chart);
  std::string failure;
  if (!owner.ensure_loaded(failure)) {
    error = failure;
    return;
  }
  float number = 0;
  if (parse_chart_number(value, number, error)) owner.set_cell(index, axis, number);
}

// ---- chart_value_qrb ----

chart_value_qrb::chart_value_qrb(const CONTAINER& chart_container, const GEOMETRY& geometry,
                                 const chart_type& type, const FUNCTION& data_label)
    : chart_value(chart_container),
      geometry(geometry),
      x_optional(type.x_optional),
      value_axis(type.value_axis),
      data_label(data_label) {
  for (int i = 0; i < type.column_count; ++i)
    columns.push_back({type.columns[i].parameter, type.columns[i].axis});
}

std::unique_ptr<row> chart_value_qrb::new_row(std::size_t index) {
  return std::make_unique<coordinate_memory>(*this, index);
}

void chart_value_qrb::on_bound() {
  chart_value::on_bound();
  for (chart_column* column : used_columns()) add_axis(column->axis);
  update_field_names();
}

int chart_value_qrb::fixed_count() {
  std::string error;
  if (!ensure_loaded(error)) log_error(error);
  return static_cast<int>(longest(used_columns()));
}

void chart_value_qrb::default_counts(int& minimum, int& maximum, int& exposed) {
  minimum = 0;
  maximum = chart_names::qrb_max_rows;
  exposed = fixed_count();
}

void chart_value_qrb::on_row_count(int count) {
  // Resized from what the geometry holds now, not from an older copy. A series that cannot be
  // read is not resized: the reading operations report why.
  std::string error;
  if (!ensure_loaded(error)) return;
  const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
  const std::vector<chart_column*> used = used_columns();
  if (n == longest(used)) return;
  for (chart_column* column : used) {
    if (column->length == n) continue;
    for (std::size_t i = column->length; i < n; ++i)
      memory_row(i).set_axis_value(column->axis, zero_text);
    column->length = n;
    column->changed = true;
  }
  store_columns();
  // Rows past the end are no data any more: a list that grows again gets zeros there.
  for (std::size_t i = n; i < rows.size(); ++i) memory_row(i).clear_axis_values();
}

void chart_value_qrb::refresh_after_read() {
  std::string error;
  if (!ensure_loaded(error)) log_error(error);
  refresh();
}

void chart_value_qrb::refresh_after_set() {
  store_columns();
  refresh();
}

std::string chart_value_qrb::get_field(std::size_t index, const std::string& name,
                                       std::string& error) {
  // The command reports the failure, in the log too.
  if (!ensure_loaded(error)) return std::string();
  return chart_value::get_field(index, name, error);
}

void chart_value_qrb::set_field(std::size_t index, const std::string& name,
                                const std::string& value, std::string& error) {
  if (!ensure_loaded(error)) return;
  chart_value::set_field(index, name, value, error);
  store_columns();
}

bool chart_value_qrb::focus(std::size_t index, const std::string&, std::string&) {
  if (!data_label.valid()) return false;
  CONTAINER target = chart_container;
  target.level_down();
  for (std::size_t i = 0; i < index && target.valid(); ++i) target.next();
  if (!target.valid()) return false;
  edit_object(target);
  return true;
}

bool chart_value_qrb::can_read(std::string& error) {
  if (shared_memory_off()) return true;
  error = chart_errors::shared_memory_active;
  return false;
}

bool chart_value_qrb::load_columns(std::string& error) {
  // While the geometry reads shared memory its lists are not the chart's data.
  columns_loaded = false;
  if (!shared_memory_off()) {
    error = chart_errors::shared_memory_active;
    return false;
  }
  const std::string delimiters = delimiter();
  const std::string type = geometry_type(geometry);
  const std::vector<chart_column*> used = used_columns();
  // All series are read before any is taken, so that a failure leaves everything as it was.
  std::vector<std::vector<std::string>> loaded;
  for (chart_column* column : used) {
    PLUGIN_PARAMETER record;
    if (!bind_geometry_parameter(type, column->parameter, record, error)) return false;
    geometry.get_params(record);
    const char* text = record.get_string();
    loaded.push_back(split_number_texts(text ? text : "", delimiters));
  }
  for (chart_column& column : columns) column.changed = false;
  for (std::size_t c = 0; c < used.size(); ++c) used[c]->length = loaded[c].size();
  columns_loaded = true;

  // Each number keeps the text the geometry holds, so that a series stored again for another
  // row's change comes back as it was.
  const std::size_t n = longest(used);
  if (n > 0) row_at(n - 1);
  for (std::size_t c = 0; c < used.size(); ++c)
    for (std::size_t i = 0; i < n; ++i)
      memory_row(i).set_axis_value(used[c]->axis,
                                   i < loaded[c].size() ? loaded[c][i] : std::string(zero_text));
  for (std::size_t i = n; i < rows.size(); ++i) memory_row(i).clear_axis_values();
  return true;
}

bool chart_value_qrb::ensure_loaded(std::string& error) {
  if (columns_loaded && has_changes()) return true;
  return load_columns(error);
}

void chart_value_qrb::set_cell(std::size_t index, const std::string& axis, float number) {
  const std::string text = round_trip_number(number);
  coordinate_memory& cell_row = memory_row(index);
  chart_column* column = nullptr;
  for (chart_column* c : used_columns())
    if (c->axis == axis) column = c;
  if (!column) {
    // An axis the chart does not use now (X while it takes no X values) is never stored.
    cell_row.set_axis_value(axis, text);
    return;
  }
  if (index >= column->length) {
    for (std::size_t i = column->length; i < index; ++i)
      memory_row(i).set_axis_value(axis, zero_text);
    column->length = index + 1;
    column->changed = true;
  }
  if (cell_row.axis_value(axis) == text) return;
  cell_row.set_axis_value(axis, text);
  column->changed = true;
}

bool chart_value_qrb::has_changes() const {
  for (const chart_column& column : columns)
    if (column.changed) return true;
  return false;
}

void chart_value_qrb::store_columns() {
  // Nothing is written while the geometry reads shared memory, whose lists it keeps for later,
  // nor over series that could not be read; such changes are dropped, so that the next
  // operation reads the geometry again.
  const bool writable = columns_loaded && has_changes() && shared_memory_off();
  std::vector<chart_column*> changed;
  for (chart_column& column : columns) {
    if (column.changed) changed.push_back(&column);
    column.changed = false;
  }
  if (!writable) return;
  const std::string delimiters = delimiter();
  const std::vector<chart_column*> used = used_columns();
  const std::size_t n = longest(used);
  if (n > 0) row_at(n - 1);
  const std::string target = zelutil::object_reference(geometry) + "*";
  for (chart_column* column : used) {
    if (std::find(changed.begin(), changed.end(), column) == changed.end()) continue;
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < column->length; ++i)
      pieces.push_back(memory_row(i).axis_value(column->axis));
    const std::string joined = join_number_list(pieces, delimiters);
    zelutil::send_query(target + column->parameter + " SET " + joined);
    if (data_label.valid() && column->axis == value_axis)
      zelutil::send_query(zelutil::object_reference(data_label) + "*" +
                          chart_names::data_label_parameter + " SET " + joined);
  }
}

std::vector<chart_column*> chart_value_qrb::used_columns() {
  bool use_x = true;
  if (x_optional) use_x = read_geometry_int(chart_names::specify_x_values, 0) == 1;
  std::vector<chart_column*> used;
  for (chart_column& column : columns)
    if (use_x || column.axis != x_axis_name) used.push_back(&column);
  return used;
}

int chart_value_qrb::read_geometry_int(const char* parameter, int fallback) {
  PLUGIN_PARAMETER record;
  std::string error;
  if (!bind_geometry_parameter(geometry_type(geometry), parameter, record, error)) {
    log_error(error);
    return fallback;
  }
  geometry.get_params(record);
  return record.get_int();
}

std::string chart_value_qrb::delimiter() {
  PLUGIN_PARAMETER record;
  std::string error;
  if (!bind_geometry_parameter(geometry_type(geometry), chart_names::data_delimiter, record,
                               error)) {
    log_error(error);
    return chart_names::default_delimiter;
  }
  geometry.get_params(record);
  const char* text = record.get_string();
  // Without a delimiter the stored numbers would run together into one.
  return text && *text ? text : chart_names::default_delimiter;
}

bool chart_value_qrb::shared_memory_off() {
  // Not known counts as on: the control then leaves the geometry alone.
  return read_geometry_int(chart_names::shared_memory, chart_names::shared_memory_off - 1) ==
         chart_names::shared_memory_off;
}

coordinate_memory& chart_value_qrb::memory_row(std::size_t index) {
  return static_cast<coordinate_memory&>(row_at(index));
}

std::size_t chart_value_qrb::longest(const std::vector<chart_column*>& used) const {
  std::size_t n = 0;
  for (const chart_column* column : used) n = std::max(n, column->length);
  return n;
}
