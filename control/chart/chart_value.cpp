/*
 * Implements the chart list value and its rows. chart_value keeps the axis names and schema
 * fields, which on_bound empties and add_axis fills, and writes each row as XML with the axes
 * first and the hub's fields after. coordinate sends a field name to its axis handlers when
 * chart_value lists it as an axis, and to the plain row otherwise. coordinate_geometry and
 * coordinate_function read and write axis values as float parameters of one plug-in instance, the
 * parameter named by a rule from axis and row index. Shared helpers format and parse chart
 * numbers, bind parameter records with error texts, and move the editor's focus.
 */
#include "control/chart/chart_value.h"

#include "control/chart/chart_names.h"
#include "control/field_descriptor.h"
#include "control/xml_writer.h"
#include "sdk/plugin_parameter.h"
#include "sdk/zelutil.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

constexpr char field_tag[] = "field";
constexpr char element_tag[] = "element";
constexpr char entry_tag[] = "entry";
constexpr char name_attribute[] = "name";
constexpr char type_attribute[] = "type";
constexpr char description_attribute[] = "description";
constexpr char data_key[] = "data";
constexpr char log_row_error[] = "Error: ";

// An element's content after its attributes: the writer puts text behind an attribute into the
// attribute's value until the value is closed.
void write_content(xml_writer& writer, const std::string& text) {
  // An attribute value still open (state 2) gets its closing quote here, and the writer moves to
  // state 1, so the text becomes element content rather than part of the value.
  if (writer.state == 2) {
    writer.out << '"';
    writer.state = 1;
  }
  writer.text(text);
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// ---- chart_axis ----

chart_axis::chart_axis(std::string name, std::string type)
    : axis_name(std::move(name)), type(std::move(type)) {}

// Produces the schema element of one axis, its name then its type, for example name Y and type
// float.
void chart_axis::write_schema(std::ostream& out) const {
  xml_writer writer(out);
  writer.start_element(field_tag);
  writer.attribute(name_attribute);
  writer.text(axis_name);
  writer.attribute(type_attribute);
  writer.text(type);
  writer.end_element(field_tag);
}

// ---- chart_value ----

void chart_value::add_axis(const std::string& name) {
  // Both lists grow together, so the nth schema field and the nth axis name always describe the
  // same axis.
  schema_fields.push_back(std::make_unique<chart_axis>(name, chart_names::axis_type));
  axis_names.push_back(name);
}

bool chart_value::is_axis(const std::string& name) const {
  return std::find(axis_names.begin(), axis_names.end(), name) != axis_names.end();
}

void chart_value::on_bound() {
  // Both are emptied together, so a rebind never keeps the axes of an earlier chart.
  axis_names.clear();
  schema_fields.clear();
}

void chart_value::write_row(xml_writer& writer, std::size_t index) {
  row_element* element = element_at(index);
  row& target = row_at(index);
  xml_element_scope element_scope(writer, element_tag);
  // A row not bound to any hub has no element; it gets an empty description and carries its axes
  // only.
  writer.attribute(description_attribute);
  // The host's texts are Latin-1 under the font code DEFAULT; the value XML is UTF-8, and its
  // reader converts back, so a value read and set again leaves every cell as it was.
  writer.text(zelutil::font_text_to_utf8(element ? element->description() : std::string()));
  xml_element_scope data_scope(writer, entry_tag);
  writer.attribute(name_attribute);
  writer.text(data_key);
  // The axes first, then the hub's fields; both as the list's field names order them.
  std::vector<std::string> names = axis_names;
  // The hub's names are sorted and deduplicated, and any that are axes are skipped so each axis is
  // written once. Example: axes {Y}, hub fields {b, Y, a, a} give Y, a, b.
  if (element) {
    std::vector<std::string> own = element->field_names();
    std::sort(own.begin(), own.end());
    own.erase(std::unique(own.begin(), own.end()), own.end());
    for (const std::string& name : own)
      if (!is_axis(name)) names.push_back(name);
  }
  for (const std::string& name : names) {
    std::string error;
    const std::string value = target.get_field(name, error);
    if (!error.empty()) {
      std::clog << log_row_error << error << "\n";
      // The row stops at the first unreadable cell; the cells already written stay in the output.
      return;
    }
    xml_element_scope cell(writer, entry_tag);
    writer.attribute(name_attribute);
    writer.text(name);
    write_content(writer, zelutil::font_text_to_utf8(value));
  }
}

std::string chart_value::get_field(std::size_t index, const std::string& name,
                                   std::string& error) {
  // Going through the row object lets an axis name reach the chart whether or not the row's hub
  // lists it.
  return row_at(index).get_field(name, error);
}

void chart_value::set_field(std::size_t index, const std::string& name, const std::string& value,
                            std::string& error) {
  row_at(index).set_field(name, value, error);
}

// ---- coordinate ----

void coordinate::set(const std::string& name, const std::string& value) {
  // set has no error parameter, so a failed axis value is both logged and handed to the chart
  // through refuse_cell.
  if (!chart.is_axis(name)) {
    row::set(name, value);
    return;
  }
  std::string error;
  set_axis(name, value, error);
  if (error.empty()) return;
  std::clog << log_row_error << error << "\n";
  chart.refuse_cell(error);
}

bool coordinate::has_field(const std::string& name) {
  // An axis counts as a field of every row, whatever its hub lists.
  return chart.is_axis(name) || row::has_field(name);
}

std::string coordinate::get_field(const std::string& name, std::string& error) {
  return chart.is_axis(name) ? get_axis(name, error) : row::get_field(name, error);
}

void coordinate::set_field(const std::string& name, const std::string& value,
                           std::string& error) {
  if (chart.is_axis(name))
    set_axis(name, value, error);
  else
    row::set_field(name, value, error);
}

// ---- coordinate_geometry ----

bool coordinate_geometry::bind(const std::string& axis, PLUGIN_PARAMETER& record,
                               std::string& error) const {
  // The rule turns axis and row index into a parameter name, which is looked up under the
  // geometry's registered type name.
  return bind_geometry_parameter(geometry_type(geometry), rule(axis, index), record, error);
}

std::string coordinate_geometry::get_axis(const std::string& axis, std::string& error) {
  PLUGIN_PARAMETER record;
  // A failed bind leaves error set and answers the empty text.
  if (!bind(axis, record, error)) return std::string();
  geometry.get_params(record);
  return chart_number(record.get_single());
}

void coordinate_geometry::set_axis(const std::string& axis, const std::string& value,
                                   std::string& error) {
  PLUGIN_PARAMETER record;
  float number = 0;
  // Short-circuiting keeps the first failure's error and leaves the parameter untouched unless the
  // name binds and the text parses.
  if (!bind(axis, record, error) || !parse_chart_number(value, number, error)) return;
  record.set_float(number);
  geometry.set_params(record);
}

// ---- coordinate_function ----

bool coordinate_function::bind(const std::string& axis, PLUGIN_PARAMETER& record,
                               std::string& error) const {
  return bind_function_parameter(function_type(function), rule(axis, index), record, error);
}

std::string coordinate_function::get_axis(const std::string& axis, std::string& error) {
  PLUGIN_PARAMETER record;
  if (!bind(axis, record, error)) return std::string();
  function.get_params(record);
  return chart_number(record.get_single());
}

void coordinate_function::set_axis(const std::string& axis, const std::string& value,
                                   std::string& error) {
  PLUGIN_PARAMETER record;
  float number = 0;
  if (!bind(axis, record, error) || !parse_chart_number(value, number, error)) return;
  record.set_float(number);
  function.set_params(record);
}

// ---- shared ----

std::string chart_number(float value) { return descriptor_number(value); }

bool parse_chart_number(const std::string& text, float& value, std::string& error) {
  try {
    // lexical_cast takes only a text that converts whole: "1.5" passes, while "1.5x" or an empty
    // text throws and falls through to the same error as nan or inf.
    value = boost::lexical_cast<float>(text);
    // "nan" and "inf" read as floats, but no chart can show them.
    if (std::isfinite(value)) return true;
  } catch (const boost::bad_lexical_cast&) {
  }
  error = std::string(chart_names::plugin) + ": invalid value " + quoted(text) +
          ", must be a floating point value.";
  return false;
}

std::string function_type(const FUNCTION& function) {
  const char* type = nullptr;
  // A failed lookup and a null name both give the empty text, which matches no entry of the
  // chart-type table.
  if (!function.get_type(&type) || !type) return std::string();
  return type;
}

std::string geometry_type(const GEOMETRY& geometry) {
  const char* type = nullptr;
  if (!geometry.get_type(&type) || !type) return std::string();
  return type;
}

bool bind_function_parameter(const std::string& type, const std::string& parameter,
                             PLUGIN_PARAMETER& record, std::string& error) {
  // The same lookup as for geometries; only the error text differs, naming a function.
  if (record.set_plugin_parameter(type.c_str(), parameter.c_str())) return true;
  error = std::string(chart_names::plugin) + ": function " + quoted(type) + " has no parameter " +
          quoted(parameter) + ".";
  return false;
}

bool bind_geometry_parameter(const std::string& type, const std::string& parameter,
                             PLUGIN_PARAMETER& record, std::string& error) {
  if (record.set_plugin_parameter(type.c_str(), parameter.c_str())) return true;
  error = std::string(chart_names::plugin) + ": parameter " + quoted(parameter) + " of " +
          quoted(type) + " geometry not known.";
  return false;
}

namespace {

// Walks a run of siblings and their subtrees; count holds the carriers passed so far.
bool focus_walk(CONTAINER current, const std::string& function, std::size_t n,
                std::size_t& count) {
  // Pre-order walk: a container is tested before its subtree, and its subtree before its next
  // sibling. count is shared across the recursion, so numbering runs over the whole tree. Example:
  // with n = 1, a first carrier A on the top level and a second carrier inside A's subtree, the
  // second becomes the edited object.
  for (; current.valid(); current.next()) {
    if (zelutil::has_function(current, function)) {
      if (count == n) {
        edit_object(current);
        return true;
      }
      ++count;
    }
    // A copy, so that level_down does not move the loop's own cursor over the siblings.
    CONTAINER child = current;
    child.level_down();
    if (child.valid() && focus_walk(child, function, n, count)) return true;
  }
  return false;
}

}  // namespace

bool focus_nth_function(const CONTAINER& start, const std::string& function, std::size_t n) {
  // start itself is never tested or counted; only what lies below it.
  CONTAINER first = start;
  first.level_down();
  std::size_t count = 0;
  return first.valid() && focus_walk(first, function, n, count);
}

void edit_object(const OBJECT& object) {
  // The object reference names the object for the editor, which then edits that object.
  zelutil::set_edited_object(zelutil::object_reference(object));
}
