#include "controls/number/number_format.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace {

constexpr int max_decimal_places = 8;

// The text that an overflowed single-precision number of an older writer shows as.
constexpr char overflow_text[] = "-1.23457e+009";

bool has_letter_or_slash(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    return c == '/' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

// Reads a number as scanf's "%f" does: blanks skipped, an optional sign, the longest prefix
// that is a number; 0 when there is none. Unlike scanf it never depends on the locale.
float read_number(const std::string& text) {
  const char* p = text.c_str();
  const char* end = p + text.size();
  while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p == end || *p == '+' || *p == '-') return 0;
  float number = 0;
  auto [stop, error] = std::from_chars(p, end, number, std::chars_format::fixed);
  if (error == std::errc::result_out_of_range)
    number = std::strtof(std::string(p, stop).c_str(), nullptr);  // infinity or underflow
  else if (error != std::errc())
    return 0;
  return negative ? -number : number;
}

// As printf's "%.<places>f" prints the number widened to double, in the classic locale.
std::string print_fixed(float number, int places) {
  char buffer[64];  // the largest float has 39 integer digits
  auto [stop, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(number),
                                     std::chars_format::fixed, places);
  return error == std::errc() ? std::string(buffer, stop) : std::string();
}

}  // namespace

std::string number_formatter::format(const number_format_settings& s) {
  zero = positive = negative = false;
  if (s.verbatim) return value;

  const int places = std::clamp(s.decimal_places, 0, max_decimal_places);
  const bool leading_zero = s.leading_zero || places == 0;
  if (value.empty() || value.compare(0, sizeof overflow_text - 1, overflow_text) == 0)
    return default_text;

  std::string result;
  if (has_letter_or_slash(value)) {
    result = value;  // not a plain number: shown as given, with the sign texts and suffix
  } else {
    const float number = read_number(value);
    if (number == 0 && !s.zero_replacement.empty()) {
      zero = true;
      return s.zero_replacement;
    }
    zero = number == 0;
    const std::string printed = print_fixed(number, places);
    const size_t point = printed.find('.');
    const size_t integer_end = point == std::string::npos ? printed.size() : point;
    size_t digits = integer_end;
    if (!printed.empty() && printed[0] == '-') {
      result = "-";
      --digits;
      zero = false;  // a negative number that prints as zero still shows its sign
      if (!leading_zero && printed.size() > 1 && printed[1] == '0') --digits;
    } else if (!leading_zero && !printed.empty() && printed[0] == '0') {
      --digits;
    }
    std::string group;
    for (size_t taken = 1; taken <= digits; ++taken) {
      group.insert(group.begin(), printed[integer_end - taken]);
      if (taken % 3 == 0 && taken < digits) group.insert(0, s.thousand_separator);
    }
    result += group;
    if (places > 0) {
      result += s.decimal_point;
      if (point != std::string::npos) result.append(printed, point + 1, std::string::npos);
    }
  }

  if (!result.empty() && result[0] == '-') {
    negative = true;
    result.replace(0, 1, s.minus_prefix);
  } else if (!zero) {
    positive = true;
    result.insert(0, s.plus_prefix);
  }
  return result + s.suffix;
}
