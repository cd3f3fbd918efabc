#include "hub/elmora/field_values.h"

#include "control/quoted_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace elmora {

namespace {

std::vector<std::string> split_details(const std::string& details, size_t pieces) {
  std::vector<std::string> out;
  size_t start = 0;
  while (out.size() + 1 < pieces) {
    size_t colon = details.find(':', start);
    if (colon == std::string::npos) break;
    out.push_back(details.substr(start, colon - start));
    start = colon + 1;
  }
  out.push_back(details.substr(start));
  return out;
}

// A whole number text as the descriptor writes it ("0", "1e+08", "-2.5").
bool whole_text_number(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(value);
}

std::string range_words(const field_limits& limits) {
  if (limits.has_min && limits.has_max)
    return "from " + limits.min_text + " to " + limits.max_text;
  if (limits.has_min) return "of at least " + limits.min_text;
  if (limits.has_max) return "of at most " + limits.max_text;
  return std::string();
}

// The number at the start of a value as strtod reads it (blanks skipped, a sign, what follows
// the number left); false when there is none. A plain decimal number, what a control sends
// nearly always, goes through the quicker conversion, which rounds exactly as strtod does;
// anything else (hexadecimal, "inf", a number beyond the range) through strtod itself.
bool leading_number(const std::string& value, double& number) {
  const char* start = value.c_str();
  const char* end = start + value.size();
  const char* p = start;
  while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
  const bool negative = p < end && *p == '-';
  const char* digits = p + (p < end && (*p == '+' || *p == '-'));
  const bool decimal = digits < end && ((*digits >= '0' && *digits <= '9') || *digits == '.') &&
                       !(*digits == '0' && digits + 1 < end && (digits[1] | 0x20) == 'x');
  if (decimal) {
    double read = 0;
    if (std::from_chars(digits, end, read, std::chars_format::general).ec == std::errc()) {
      number = negative ? -read : read;
      return true;
    }
  }
  char* stop = nullptr;
  number = std::strtod(start, &stop);
  return stop != start;
}

// Finite as the field's value is stored: a float's value in single precision.
bool finite_for(const value_bounds& bounds, double number) {
  return std::isfinite(number) &&
         (!bounds.single_precision ||
          std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max()));
}

}  // namespace

field_limits read_field_limits(const std::string& details) {
  field_limits limits;
  const std::vector<std::string> parts = split_details(details, 4);
  const std::string& type = parts[0];
  limits.numeric = type == "float" || type == "integer";
  limits.single_precision = type == "float";
  if (parts.size() > 1 && whole_text_number(parts[1], limits.min)) {
    limits.has_min = true;
    limits.min_text = parts[1];
  }
  if (parts.size() > 2 && whole_text_number(parts[2], limits.max)) {
    limits.has_max = true;
    limits.max_text = parts[2];
  }
  return limits;
}

std::string details_with_size(const std::string& details, long size) {
  if (size < 0) return details;
  std::vector<std::string> parts = split_details(details, 5);
  if (parts.size() < 5) return details;
  double listed = 0;
  if (whole_text_number(parts[3], listed) && listed >= 0 && listed <= static_cast<double>(size))
    return details;
  parts[3] = std::to_string(size);
  std::string out;
  out.reserve(details.size() + parts[3].size());
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out.push_back(':');
    out.append(parts[i]);
  }
  return out;
}

bool function_parameter(const std::string& location, std::string& plugin,
                        std::string& parameter) {
  static const std::string function = "*FUNCTION*";
  const size_t at = location.rfind(function);
  if (at == std::string::npos) return false;
  const size_t name = at + function.size();
  const size_t star = location.find('*', name);
  if (star == std::string::npos || star == name || star + 1 == location.size() ||
      location.find('*', star + 1) != std::string::npos)
    return false;
  plugin = location.substr(name, star - name);
  parameter = location.substr(star + 1);
  return true;
}

bool extrapolating_parameter(const std::string& plugin, const std::string& parameter) {
  return parameter == "input" && (plugin == "Rendal" || plugin == "Pellam" || plugin == "Sorrel");
}

bool refuse_control_characters(const std::string& key, const std::string& value,
                               std::string& message) {
  for (size_t i = 0; i < value.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(value[i]);
    // Line breaks are left to the check of what reaches the host as a command: a list's value
    // holds them between its elements.
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", c);
      message = "Elmora error. Value refused: field id '" + quoted_text(key) +
                "' takes no control character (" + code + " at byte " + std::to_string(i) +
                ").\n";
      return true;
    }
  }
  return false;
}

bool value_taken(const value_bounds& bounds, const std::string& value, bool by_parameter) {
  if (by_parameter && bounds.size >= 0 && value.size() > static_cast<size_t>(bounds.size))
    return false;
  if (!bounds.numeric) return true;
  // Read as the host reads a number parameter: blanks before it skipped, what follows it left.
  double number = 0;
  if (!leading_number(value, number)) return true;  // the control reads the text itself
  return finite_for(bounds, number) && !(bounds.has_min && number < bounds.min) &&
         !(bounds.has_max && number > bounds.max);
}

value_check check_value(const std::string& key, const field_limits& limits,
                        const std::string& value, bool by_parameter, std::string& message) {
  if (value_taken(limits, value, by_parameter)) return value_check::taken;
  if (by_parameter && limits.size >= 0 && value.size() > static_cast<size_t>(limits.size)) {
    message = "Elmora error. Value of " + std::to_string(value.size()) +
              " bytes refused: field id '" + quoted_text(key) + "' takes at most " +
              std::to_string(limits.size) + " bytes of UTF-8 text.\n";
    return value_check::refused;
  }
  // A number, not finite or outside the range.
  double number = 0;
  leading_number(value, number);
  const bool finite = finite_for(limits, number);
  // Only a value that is not taken as it is costs the words of its range.
  const std::string range = range_words(limits);
  if (!finite) {
    message = "Elmora error. Value '" + quoted_text(value) + "' refused: field id '" +
              quoted_text(key) + "' takes a finite number" + (range.empty() ? "" : " ") + range +
              ".\n";
    return value_check::refused;
  }
  if (limits.extrapolates) {
    message = "Elmora error. Value '" + quoted_text(value) + "' lies outside the range of field id '" +
              quoted_text(key) + "', " + range +
              "; applied as it is: the field extrapolates it.\n";
    return value_check::taken_outside_range;
  }
  message = "Elmora error. Value '" + quoted_text(value) + "' refused: field id '" +
            quoted_text(key) + "' takes a number " + range + ".\n";
  return value_check::refused;
}

}  // namespace elmora
