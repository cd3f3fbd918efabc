#pragma once
// Formatting of a number text for display: verbatim or reformatted with a thousand separator,
// plus and minus texts, a suffix, a decimal point, a number of decimal places, a leading zero
// and a zero replacement. Used by the number control and the data view.
#include <string>

struct number_format_settings {
  bool verbatim = false;            // show the input exactly as given
  std::string thousand_separator = ",";
  std::string plus_prefix;          // put before values that are not zero and not negative
  std::string minus_prefix = "-";   // replaces the minus sign
  std::string suffix;
  std::string decimal_point = ".";
  int decimal_places = 2;           // 0 to 8
  bool leading_zero = true;         // "0.5" rather than ".5"; always on without decimal places
  std::string zero_replacement;     // shown alone for a zero value when not empty
};

// One formatting of one value text. The flags tell what the value turned out to be; the
// number control does not read them, the data view does.
class number_formatter {
 public:
  explicit number_formatter(std::string value_text) : value(std::move(value_text)) {}

  std::string format(const number_format_settings& settings);

  bool zero = false;
  bool positive = false;
  bool negative = false;
  std::string value;
  std::string default_text = "N/A";  // shown for an empty or unusable value
};
