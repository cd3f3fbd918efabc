#include "controls/number/number_format.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int max_decimal_places = 8;

// The text that an overflowed single-precision number of an older writer shows as.
constexpr char overflow_text[] = "-1.23457e+009";

bool has_letter_or_slash(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    return c == '/' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

std::string print_fixed(float number, int places) {
  std::vector<char> buffer(64);
  int n = std::snprintf(buffer.data(), buffer.size(), "%.*f", places,
                        static_cast<double>(number));
  if (n >= static_cast<int>(buffer.size())) {  // large numbers print every integer digit
    buffer.resize(static_cast<size_t>(n) + 1);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", places, static_cast<double>(number));
  }
  return n < 0 ? std::string() : std::string(buffer.data(), static_cast<size_t>(n));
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
    float number = 0;
    if (std::sscanf(value.c_str(), "%f", &number) != 1) number = 0;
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
