/*
 * Implements the token helpers on boost: a char_separator that drops blank, tab and line feed and
 * keeps braces as tokens, whole-token lexical casts, and a stream for times.
 */
#include "hub/stops/stop_tokens.h"

#include <boost/lexical_cast.hpp>
#include <boost/tokenizer.hpp>

#include <locale>
#include <sstream>

namespace stop_tokens {

namespace {

constexpr char separators[] = " \t\n";
constexpr char kept_separators[] = "{}";
constexpr int time_digits = 7;

}  // namespace

std::vector<std::string> split(const std::string& answer) {
  typedef boost::tokenizer<boost::char_separator<char>> tokenizer;
  boost::char_separator<char> separator(separators, kept_separators);
  tokenizer tokens(answer, separator);
  return std::vector<std::string>(tokens.begin(), tokens.end());
}

int to_int(const std::string& token) { return boost::lexical_cast<int>(token); }

float to_float(const std::string& token) { return boost::lexical_cast<float>(token); }

std::string time_text(float time) {
  std::ostringstream out;
  // The classic locale keeps "." as decimal point whatever the global locale. Precision 7 in
  // default notation writes 1/3 as "0.3333333" and 12.5 as "12.5".
  out.imbue(std::locale::classic());
  out.precision(time_digits);
  out << time;
  return out.str();
}

}  // namespace stop_tokens
