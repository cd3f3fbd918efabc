/*
 * Reads coordinate texts the way atof reads them in the classic locale, using from_chars with sign
 * and blanks handled by hand. It also judges whether a number fits the float Caddrel keeps, and
 * prints Caddrel's set command with six fixed decimals.
 */
#include "controls/geoposition/coordinate_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace corvin {

namespace {

constexpr int coordinate_decimals = 6;

// Space plus tab through carriage return, the classic isspace set.
bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The number at the start of the text as atof reads it; false when none reads.
bool leading_number(const std::string& text, double& number) {
  const char* p = text.c_str();
  const char* end = p + text.size();
  while (p < end && blank(*p)) ++p;
  bool negative = false;
  // from_chars accepts no '+', so one sign is taken here; a second sign reads as no number, so
  // "--1" gives 0.
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p == end || *p == '+' || *p == '-') return false;
  // Reads the longest number at the start: "2.5e2km" gives 250, and "1e" gives 1 because an
  // exponent without digits is left unread.
  const auto [stop, error] = std::from_chars(p, end, number);
  // On out of range from_chars leaves number untouched, so strtod re-reads just the matched text
  // for the infinity or the tiny value: "1e999" and "1e-999".
  if (error == std::errc::result_out_of_range)
    number = std::strtod(std::string(p, stop).c_str(), nullptr);  // infinity or underflow
  else if (error != std::errc())
    return false;
  if (negative) number = -number;
  return true;
}

// Caddrel keeps its coordinates as floats.
bool finite_float(double number) {
  // 3.4e38 passes and 3.5e38 fails, since float's largest value lies between them.
  return std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max();
}

}  // namespace

double read_coordinate(const std::string& text) {
  double number = 0;
  return leading_number(text, number) && finite_float(number) ? number : 0;
}

bool finite_coordinate(const std::string& text) {
  double number = 0;
  // A text with no number reads as 0 and so counts as finite: "north" and "" pass.
  return !leading_number(text, number) || finite_float(number);
}

std::string coordinate_command(int container_id, const char* coordinate, double value) {
  char number[400];  // the largest double has 309 integer digits
  const auto [stop, error] = std::to_chars(number, number + sizeof number, value,
                                           std::chars_format::fixed, coordinate_decimals);
  // The fallback prints zero in the same six-decimal form.
  const std::string printed = error == std::errc() ? std::string(number, stop) : "0.000000";
  // For object 7, latitude and -0.0000004 this gives "1 RENDERER*TREE*#7*FUNCTION*Caddrel*latitude
  // SET -0.000000".
  return "1 RENDERER*TREE*#" + std::to_string(container_id) + "*FUNCTION*Caddrel*" +
         coordinate + " SET " + printed;
}

}  // namespace corvin

