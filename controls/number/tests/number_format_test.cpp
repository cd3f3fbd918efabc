/*
 * Checks number_formatter against tables of inputs and settings, checks the flags it sets, and
 * checks that its digits match a fixed-notation print of pseudo-random floats widened to double.
 * Each case starts from default settings plus an optional function that changes only the fields it
 * needs, so a row shows exactly what differs from the defaults.
 */
#include "controls/number/number_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace {

// One table row: the input text, the expected display and an optional settings change. Null keeps
// the defaults: a "," separator, two places and a leading zero.
struct format_case {
  const char* input;
  const char* expected;
  void (*adjust)(number_format_settings&);
};

// Builds fresh settings for each call, so a change made for one case never carries into the next.
std::string formatted(const char* input, void (*adjust)(number_format_settings&)) {
  number_format_settings s;
  if (adjust) adjust(s);
  return number_formatter(input).format(s);
}

TEST(number_format, formats_by_the_settings) {
  const format_case cases[] = {
      {"1234.5", "1,234.50", nullptr},
      {"-1234.5", "-1,234.50", nullptr},
      {"0", "0.00", [](number_format_settings& s) { s.plus_prefix = "+"; }},
      {"0.5", ".50", [](number_format_settings& s) { s.leading_zero = false; }},
      {"-0.5", "-.50", [](number_format_settings& s) { s.leading_zero = false; }},
      {"1234567", "1,234,567", [](number_format_settings& s) { s.decimal_places = 0; }},
      {"12/5", "+12/5%",
       [](number_format_settings& s) {
         s.plus_prefix = "+";
         s.suffix = "%";
       }},
      {"0.4", "0",
       [](number_format_settings& s) {
         s.decimal_places = 0;
         s.leading_zero = false;
       }},
      {"1234567.25", "1'''234'''567.25", [](number_format_settings& s) { s.thousand_separator = "'''"; }},
      {"1234567", "1234567.00", [](number_format_settings& s) { s.thousand_separator = ""; }},
      {"1234.5", "1.234,5", [](number_format_settings& s) {
         s.thousand_separator = ".";
         s.decimal_point = ",";
         s.decimal_places = 1;
       }},
      {"-7", "minus 7.00", [](number_format_settings& s) { s.minus_prefix = "minus "; }},
      {"7", "+7.00 pts", [](number_format_settings& s) {
         s.plus_prefix = "+";
         s.suffix = " pts";
       }},
      {"0", "0.00%", [](number_format_settings& s) { s.suffix = "%"; }},
      {"0", "nil", [](number_format_settings& s) {
         s.zero_replacement = "nil";
         s.plus_prefix = "+";
         s.suffix = "%";
       }},
      {"-", "0.00", nullptr},  // unreadable without letters: zero
      {".", "0.00", nullptr},
      {"", "N/A", [](number_format_settings& s) { s.zero_replacement = "nil"; }},
      {"-1.23457e+009", "N/A", nullptr},
      {"-1.23457e+0091x", "N/A", nullptr},
      {"1e5", "1e5", nullptr},  // letters: shown as given
      {"-abc", "(abc", [](number_format_settings& s) { s.minus_prefix = "("; }},
      {"", "", [](number_format_settings& s) { s.verbatim = true; }},
      {" 12 x", " 12 x", [](number_format_settings& s) { s.verbatim = true; }},
      {"999.996", "1,000.00", nullptr},  // rounding carries into a new group
      {"-0.001", "-0.00", nullptr},      // prints as zero, keeps its sign
      {"3.14159265", "3.14159274", [](number_format_settings& s) { s.decimal_places = 8; }},
      {"5", "5.00000000", [](number_format_settings& s) { s.decimal_places = 99; }},  // at most 8
      {"5", "5", [](number_format_settings& s) { s.decimal_places = -3; }},
      // Read as scanf's "%f" reads: blanks, one sign, the longest number in front.
      {" \t12", "12.00", nullptr},
      {"+5", "5.00", nullptr},
      {"--5", "0.00", nullptr},
      {"+-5", "0.00", nullptr},
      {"5-3", "5.00", nullptr},
      {"1,5", "1.00", nullptr},
      {".5", "0.50", nullptr},
      {"5.", "5.00", nullptr},
      {"-0", "-0.00", nullptr},
      {"- 5", "0.00", nullptr},
      {"340282346638528859811704183484516925440", "340,282,346,638,528,859,811,704,183,484,516,925,440.00", nullptr},
  };
  // The input is streamed into the failure message, naming the row that broke.
  for (const auto& c : cases) EXPECT_EQ(formatted(c.input, c.adjust), c.expected) << c.input;
}

TEST(number_format, flags_tell_what_the_value_was) {
  number_format_settings s;
  number_formatter zero("0");
  zero.format(s);
  EXPECT_TRUE(zero.zero);
  EXPECT_FALSE(zero.positive || zero.negative);
  number_formatter negative("-3");
  negative.format(s);
  EXPECT_TRUE(negative.negative);
  EXPECT_FALSE(negative.zero || negative.positive);
  // A text that reads as no number still ends up flagged positive.
  number_formatter positive("n/a");
  positive.format(s);
  EXPECT_TRUE(positive.positive);
}


// Numbers print as printf's "%.<places>f" prints the float widened to double (rounded half to
// even on the exact binary value), through every exponent and number of places.
TEST(number_format, prints_each_float_as_printf_does) {
  number_format_settings s;
  // The separator is cleared so the output can be compared with plain fixed-notation digits.
  s.thousand_separator.clear();
  std::uint32_t bits = 12345;
  for (int k = 0; k < 200000; ++k) {
    // A linear congruential step walks pseudo-randomly through 32-bit patterns, each reinterpreted
    // as a float.
    bits = bits * 1664525u + 1013904223u;  // every exponent and sign
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // Infinities, NaNs and both zeros are skipped; only finite, nonzero floats are compared.
    if (!std::isfinite(f) || f == 0) continue;
    char text[128];
    // Without a precision, fixed to_chars gives the shortest text that reads back as the same
    // float, so the formatter is fed exactly that float's value.
    const auto written = std::to_chars(text, text + sizeof text, f, std::chars_format::fixed);
    // A text that does not fit the buffer is skipped rather than compared.
    if (written.ec != std::errc()) continue;
    // Cycles the places through 0 to 8, the whole allowed range.
    s.decimal_places = k % 9;
    number_formatter formatter(std::string(text, written.ptr));
    char expected[128];
    // The expected digits come from the double with the chosen precision, so they are the exact
    // decimal rounding of the float's binary value.
    const auto printed = std::to_chars(expected, expected + sizeof expected,
                                       static_cast<double>(f), std::chars_format::fixed,
                                       s.decimal_places);
    ASSERT_EQ(formatter.format(s), std::string(expected, printed.ptr)) << formatter.value;
  }
  // Halfway cases round to even, as printf does.
  s.decimal_places = 1;
  // 0.25 and 0.75 are exact binary halves and go to the even digit. The float nearest 0.05 lies
  // just above it, so it rounds up to 0.1.
  for (const auto& [value, shown] : {std::pair{"0.25", "0.2"}, {"0.75", "0.8"}, {"-2.25", "-2.2"},
                                     {"1024.125", "1024.1"}, {"0.05", "0.1"}})
    EXPECT_EQ(number_formatter(value).format(s), shown) << value;
}

}  // namespace
