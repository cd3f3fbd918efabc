#pragma once
// What a hub holds a field's value to before anything reaches the control plug-in behind it:
// the type, range and size it lists for the field. Every SET of every field, list cells
// included, passes this one check.
#include <string>
#include <string_view>

namespace elmora {

// What a value is held to, as numbers: all that a value that passes needs.
struct value_bounds {
  // "float" or "integer": the value is one number, nothing before or after it, finite and
  // within the range.
  bool numeric = false;
  bool single_precision = false;  // "float": finite as the host stores it, in single precision
  // "integer": the number is digits alone (a sign in front), unless the field extrapolates (a
  // mapped input). A switch's value, delivered to it by name, may be a list instead.
  bool whole = false;
  // The control takes the value by name and reads it itself (not set into a parameter).
  bool by_name = false;
  // "duplet" or "triplet" (2 or 3), "radio" or "bool" (1): the value must be that many numbers
  // (a choice's index, 0 or 1), whatever else it holds is refused too; 0 for every other type.
  unsigned char numbers = 0;
  bool choice = false, on_off = false;
  bool has_min = false, has_max = false;
  // Each number of a pair or triplet against its own range; the same axis of both lists.
  bool axis_has_min[3] = {}, axis_has_max[3] = {};
  float axis_min[3] = {}, axis_max[3] = {};
  // The control takes a value outside the range as it is (it extrapolates); such a value is
  // applied and the error says so.
  bool extrapolates = false;
  // Bytes the parameter behind the location holds; -1 when the location names no text parameter.
  long size = -1;
  double min = 0, max = 0;
};

struct field_limits : value_bounds {
  std::string min_text, max_text;  // as listed, for the words of an error
  std::string choices;             // a radio field's choices as listed ("A|B|C")
};

// The type and range from a field's details "type:min:max:maxchar:description[:aux]"; a bound
// that is empty or no number is not listed. A radio field takes the index of one of the
// choices its aux part lists ("choices=A|B|C": 0 to 2), a bool field 0 or 1, a duplet or
// triplet field two or three numbers separated by blanks or tabs and nothing more, each within
// the range listed for it at the same place in the minimum and maximum ("-10 0 0" and "10 0 0":
// only the first moves).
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

// A value holding a control character other than the tab, the line feed and the carriage return
// (any other C0 byte, NUL included, DEL, NEXT LINE, LINE SEPARATOR, PARAGRAPH SEPARATOR): no
// field takes one, as a control would pass it on into its host commands or show it. Line feeds
// and carriage returns are held where a value becomes a host command (a list's value holds them
// between its elements). latin1: the value is in the host's Latin-1 font code, where the byte
// 0x85 alone is NEXT LINE. message receives the error naming the field.
bool refuse_control_characters(const std::string& key, std::string_view value, bool latin1,
                               std::string& message);

enum class value_check { taken, refused, taken_outside_range };

// Whether check_value takes the value with nothing to say, told from the bounds alone: what
// nearly every request asks, without the texts of the limits.
bool value_taken(const value_bounds& bounds, std::string_view value);

// The value of a SET against the field's limits; a text is held to the size the limits give
// (none for a value a control takes by name into a parameter of its own). message receives the error text when the value is refused or taken outside its range.
value_check check_value(const std::string& key, const field_limits& limits,
                        const std::string& value, std::string& message);

}  // namespace elmora
