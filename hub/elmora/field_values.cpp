#include "hub/elmora/field_values.h"

#include "control/quoted_text.h"
#include "sdk/control_characters.h"
#include "sdk/words.h"

#include <algorithm>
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

// One number that is the whole value, as every reader of a single-number field takes it (the
// controls read the whole text as one number, the host a number parameter likewise): decimal,
// a sign in front allowed, nothing before or after it. A whole number (integer) is digits
// alone, as the host and the controls read one: "2.0" and "1e3" are none. number receives it,
// which may not be finite ("1e999", "inf"); false when the value is no such number.
bool single_number(std::string_view value, bool integer, double& number) {
  const char* p = value.data();
  const char* end = p + value.size();
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '+' || *p == '-')) ++p;
  if (p == end || *p == '+' || *p == '-') return false;
  if (integer)
    for (const char* d = p; d < end; ++d)
      if (*d < '0' || *d > '9') return false;
  double read = 0;
  const std::from_chars_result r = std::from_chars(p, end, read, std::chars_format::general);
  if (r.ptr != end) return false;
  if (r.ec == std::errc::result_out_of_range)
    read = std::strtod(std::string(p, end).c_str(), nullptr);  // beyond a double, or below it
  else if (r.ec != std::errc())
    return false;
  number = negative ? -read : read;
  return true;
}

// A switch counts the elements of a list value ("<entry><element/>...</entry>"; an empty text
// counts none): its control reads it by name and says in `error` when it is no list.
bool list_value(std::string_view value) { return value.empty() || value[0] == '<'; }

// Finite as the field's value is stored: a float's value in single precision.
bool finite_for(const value_bounds& bounds, double number) {
  return std::isfinite(number) &&
         (!bounds.single_precision ||
          std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max()));
}

// One number of a pair or triplet: the whole word, decimal, finite as a float (the controls
// and the host keep these in single precision).
bool float_word(const char* begin, const char* end, float& number) {
  if (begin < end && *begin == '+') ++begin;
  double read = 0;
  const std::from_chars_result r = std::from_chars(begin, end, read, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != end || !std::isfinite(read) ||
      std::fabs(read) > static_cast<double>(std::numeric_limits<float>::max()))
    return false;
  number = static_cast<float>(read);
  return true;
}

// The next word of numbers separated by blanks or tabs: [begin, end) of text from p, p left
// behind it.
bool next_word(const char*& p, const char* end, const char*& begin) {
  std::string_view rest;
  const std::string_view word = zelutil::first_word(std::string_view(p, end - p), &rest);
  begin = word.data();
  p = rest.data();
  return !word.empty();
}

// The listed bounds of each number of a pair or triplet: "-10 0 0" (an axis locked at 0
// lists 0 in both).
void read_axis_bounds(const std::string& listed, unsigned count, bool* has, float* bound) {
  const char* p = listed.data();
  const char* end = p + listed.size();
  for (unsigned i = 0; i < count; ++i) {
    const char* word = nullptr;
    if (!next_word(p, end, word)) return;
    has[i] = float_word(word, p, bound[i]);
  }
}

// The index of a choice, 0 or 1 for an on/off field: decimal digits only, as the host reads a
// radio or bool parameter.
bool choice_index(std::string_view value, unsigned long& index) {
  if (value.empty() || value.size() > 9) return false;
  index = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
    index = index * 10 + static_cast<unsigned long>(c - '0');
  }
  return true;
}

bool numbers_taken(const value_bounds& bounds, std::string_view value) {
  if (bounds.on_off) return value == "0" || value == "1";
  if (bounds.choice) {
    unsigned long index = 0;
    return choice_index(value, index) && !(bounds.has_max && index > bounds.max);
  }
  const char* p = value.data();
  const char* end = p + value.size();
  for (unsigned i = 0; i < bounds.numbers; ++i) {
    const char* word = nullptr;
    float number = 0;
    if (!next_word(p, end, word) || !float_word(word, p, number)) return false;
    if ((bounds.axis_has_min[i] && number < bounds.axis_min[i]) ||
        (bounds.axis_has_max[i] && number > bounds.axis_max[i]))
      return false;
  }
  // Nothing but blanks after the last number: a word more is no part of the value.
  return zelutil::first_word(std::string_view(p, end - p)).empty();
}

// "choices=A|B|C" among the aux items (", " between them).
std::string listed_choices(const std::string& aux) {
  static const std::string head = "choices=";
  for (size_t at = 0; at <= aux.size();) {
    size_t next = aux.find(", ", at);
    if (next == std::string::npos) next = aux.size();
    if (aux.compare(at, head.size(), head) == 0)
      return aux.substr(at + head.size(), next - at - head.size());
    at = next + 2;
  }
  return std::string();
}

const char* count_words(unsigned count) { return count == 2 ? "two" : "three"; }

}  // namespace

field_limits read_field_limits(const std::string& details) {
  field_limits limits;
  const std::vector<std::string> parts = split_details(details, 6);
  const std::string& type = parts[0];
  limits.numeric = type == "float" || type == "integer";
  limits.single_precision = type == "float";
  limits.whole = type == "integer";
  if (type == "duplet" || type == "triplet") {
    limits.numbers = type == "duplet" ? 2 : 3;
    if (parts.size() > 1) {
      read_axis_bounds(parts[1], limits.numbers, limits.axis_has_min, limits.axis_min);
      limits.min_text = parts[1];
    }
    if (parts.size() > 2) {
      read_axis_bounds(parts[2], limits.numbers, limits.axis_has_max, limits.axis_max);
      limits.max_text = parts[2];
    }
    return limits;
  }
  if (type == "bool") {
    limits.numbers = 1;
    limits.on_off = true;
    return limits;
  }
  if (type == "radio") {
    limits.numbers = 1;
    limits.choice = true;
    if (parts.size() > 5) limits.choices = listed_choices(parts[5]);
    if (!limits.choices.empty()) {
      limits.has_max = true;
      limits.max = static_cast<double>(
          std::count(limits.choices.begin(), limits.choices.end(), '|'));
    }
    return limits;
  }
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

bool refuse_control_characters(const std::string& key, std::string_view value, bool latin1,
                               std::string& message) {
  // Line feeds and carriage returns are left to the check of what reaches the host as a
  // command: a list's value holds them between its elements.
  std::size_t length = 0;
  const std::size_t at =
      zelutil::find_control_character(value, "\t\n\r", latin1, length);
  if (at == std::string::npos) return false;
  message = "Elmora error. Value refused: field id '" + quoted_text(key) +
            "' takes no control character (" +
            zelutil::control_character_name(value, at, length) + " at byte " +
            std::to_string(at) + ").\n";
  return true;
}

bool value_taken(const value_bounds& bounds, std::string_view value) {
  if (bounds.size >= 0 && value.size() > static_cast<size_t>(bounds.size))
    return false;
  if (bounds.numbers) return numbers_taken(bounds, value);
  if (!bounds.numeric) return true;
  double number = 0;
  if (!single_number(value, bounds.whole && !bounds.extrapolates, number))
    return bounds.whole && bounds.by_name && list_value(value);
  return finite_for(bounds, number) && !(bounds.has_min && number < bounds.min) &&
         !(bounds.has_max && number > bounds.max);
}

value_check check_value(const std::string& key, const field_limits& limits,
                        const std::string& value, std::string& message) {
  if (value_taken(limits, value)) return value_check::taken;
  if (limits.size >= 0 && value.size() > static_cast<size_t>(limits.size)) {
    message = "Elmora error. Value of " + std::to_string(value.size()) +
              " bytes refused: field id '" + quoted_text(key) + "' takes at most " +
              std::to_string(limits.size) + " bytes of UTF-8 text.\n";
    return value_check::refused;
  }
  const std::string refused =
      "Elmora error. Value '" + quoted_text(value) + "' refused: field id '" + quoted_text(key) + "' takes ";
  if (limits.on_off) {
    message = refused + "0 or 1.\n";
    return value_check::refused;
  }
  if (limits.choice) {
    message = refused + "the index of a choice" +
              (limits.choices.empty()
                   ? std::string()
                   : ", from 0 to " + std::to_string(static_cast<long>(limits.max)) + " (" +
                         limits.choices + ")") +
              ".\n";
    return value_check::refused;
  }
  if (limits.numbers) {
    message = refused + count_words(limits.numbers) + " numbers separated by blanks" +
              (limits.min_text.empty() && limits.max_text.empty()
                   ? std::string()
                   : ", from " + limits.min_text + " to " + limits.max_text) +
              ".\n";
    return value_check::refused;
  }
  // No number, or one not finite, outside the range or not whole.
  const bool whole = limits.whole && !limits.extrapolates;
  double number = 0;
  const bool read = single_number(value, whole, number);
  const bool finite = !read || finite_for(limits, number);
  // Only a value that is not taken as it is costs the words of its range.
  const std::string range = range_words(limits);
  if (!finite) {
    message = "Elmora error. Value '" + quoted_text(value) + "' refused: field id '" +
              quoted_text(key) + "' takes a finite number" + (range.empty() ? "" : " ") + range +
              ".\n";
    return value_check::refused;
  }
  if (limits.extrapolates && read) {
    message = "Elmora error. Value '" + quoted_text(value) + "' lies outside the range of field id '" +
              quoted_text(key) + "', " + range +
              "; applied as it is: the field extrapolates it.\n";
    return value_check::taken_outside_range;
  }
  message = refused + (whole ? "a whole number" : "a number") + (range.empty() ? "" : " ") +
            range + ".\n";
  return value_check::refused;
}

}  // namespace elmora
