#include "controls/number/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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

// As printf's "%.<places>f" prints the number widened to double, in the classic locale. Most
// numbers a control shows are exact in whole 64-bit arithmetic: the float's mantissa times
// 10^places, shifted by its binary exponent and rounded half to even as printf rounds; the
// others (very large or very small) go through the library.
std::string print_fixed(float number, int places) {
  char buffer[64];  // the largest float has 39 integer digits
  std::uint32_t bits;
  std::memcpy(&bits, &number, sizeof bits);
  const bool negative = bits >> 31;
  const int exponent_bits = static_cast<int>((bits >> 23) & 0xFF);
  std::uint64_t mantissa = bits & 0x7FFFFF;
  if (exponent_bits != 0) mantissa |= 0x800000;
  // number = mantissa * 2^exponent
  const int exponent = (exponent_bits == 0 ? 1 : exponent_bits) - 150;
  if (exponent_bits != 0xFF && exponent <= 10 && exponent >= -60) {
    std::uint64_t scaled = mantissa;  // below 2^24
    for (int p = 0; p < places; ++p) scaled *= 10;  // below 2^51
    std::uint64_t whole;
    if (exponent >= 0) {
      whole = scaled << exponent;  // below 2^61
    } else {
      const int shift = -exponent;
      whole = scaled >> shift;
      const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
      const std::uint64_t half = std::uint64_t{1} << (shift - 1);
      if (rest > half || (rest == half && (whole & 1))) ++whole;
    }
    char digits[24];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + whole % 10);
      whole /= 10;
    } while (whole != 0);
    while (count <= places) digits[count++] = '0';  // at least one integer digit
    char* out = buffer;
    if (negative) *out++ = '-';
    for (int k = count - 1; k >= places; --k) *out++ = digits[k];
    if (places > 0) {
      *out++ = '.';
      for (int k = places - 1; k >= 0; --k) *out++ = digits[k];
    }
    return std::string(buffer, out);
  }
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
  constexpr size_t overflow_length = sizeof overflow_text - 1;
  if (value.empty() ||
      (value.size() >= overflow_length && value.compare(0, overflow_length, overflow_text) == 0))
    return default_text;

  std::string result;
  if (has_letter_or_slash(value)) {
    result = value;  // not a plain number: shown as given, with the sign texts and suffix
  } else {
    const float number = read_number(value);
    // Digits beyond the float range are no number that can be shown ("inf."): shown as the
    // overflow of an older writer is.
    if (!std::isfinite(number)) return default_text;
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
    result.reserve(printed.size() + digits / 3 * s.thousand_separator.size() +
                   s.decimal_point.size());
    // Digits in groups of three from the point, the separator before each group that has
    // digits to its left.
    const size_t first = integer_end - digits;
    for (size_t k = 0; k < digits; ++k) {
      if (k > 0 && (digits - k) % 3 == 0) result += s.thousand_separator;
      result += printed[first + k];
    }
    if (places > 0) {
      result += s.decimal_point;
      if (point != std::string::npos) result.append(printed, point + 1, std::string::npos);
    }
  }

  // Most controls keep the plain minus and no plus or suffix: nothing to move then.
  if (!result.empty() && result[0] == '-') {
    negative = true;
    if (s.minus_prefix != "-") result.replace(0, 1, s.minus_prefix);
  } else if (!zero) {
    positive = true;
    if (!s.plus_prefix.empty()) result.insert(0, s.plus_prefix);
  }
  if (!s.suffix.empty()) result += s.suffix;
  return result;
}
