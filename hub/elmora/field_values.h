#pragma once
// What a hub holds a field's value to before anything reaches the control plug-in behind it:
// the type, range and size it lists for the field. Every SET of every field, list cells
// included, passes this one check.
#include <string>

namespace elmora {

// What a value is held to, as numbers: all that a value that passes needs.
struct value_bounds {
  // "float" or "integer": a value that reads as a number must be finite and within the range.
  bool numeric = false;
  bool single_precision = false;  // "float": finite as the host stores it, in single precision
  bool has_min = false, has_max = false;
  // The control takes a value outside the range as it is (it extrapolates); such a value is
  // applied and the error says so.
  bool extrapolates = false;
  // Bytes the parameter behind the location holds; -1 when the location names no text parameter.
  long size = -1;
  double min = 0, max = 0;
};

struct field_limits : value_bounds {
  std::string min_text, max_text;  // as listed, for the words of an error
};

// The type and range from a field's details "type:min:max:maxchar:description[:aux]"; a bound
// that is empty or no number is not listed.
field_limits read_field_limits(const std::string& details);

// The details as LIST gives them: the size of the parameter that holds the field's value in the
// characters column, where the column is empty, lists no number or more than the parameter
// holds (a smaller number the descriptor gives stays); unchanged for a size below 0 or details
// without that column.
std::string details_with_size(const std::string& details, long size);

// "<...>*FUNCTION*<plug-in>*<parameter>": the plug-in and the parameter; false for any other
// location.
bool function_parameter(const std::string& location, std::string& plugin, std::string& parameter);

// Whether the control plug-in behind a parameter takes values outside its listed range as they
// are, extrapolating them (the parameter and keyframe controls' inputs).
bool extrapolating_parameter(const std::string& plugin, const std::string& parameter);

// A value holding a control character other than the tab and the line breaks (any other C0 byte,
// NUL included, or DEL): no field takes one, as a control would pass it on into its host
// commands or show it. Line breaks are held where a value becomes a host command (a list's value
// holds them between its elements). message receives the error naming the field.
bool refuse_control_characters(const std::string& key, const std::string& value,
                               std::string& message);

enum class value_check { taken, refused, taken_outside_range };

// Whether check_value takes the value with nothing to say, told from the bounds alone: what
// nearly every request asks, without the texts of the limits.
bool value_taken(const value_bounds& bounds, const std::string& value, bool by_parameter);

// The value of a SET against the field's limits. by_parameter: the value is set into the
// parameter behind the location (not delivered by name), so the parameter's size holds it.
// message receives the error text when the value is refused or taken outside its range.
value_check check_value(const std::string& key, const field_limits& limits,
                        const std::string& value, bool by_parameter, std::string& message);

}  // namespace elmora
