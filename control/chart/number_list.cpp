#include "control/chart/number_list.h"

#include <boost/lexical_cast.hpp>
#include <boost/tokenizer.hpp>

#include <cmath>

namespace {

constexpr char blanks[] = " \t\r\n";

float piece_value(const std::string& piece) {
  // Designers write "10, 20, 30"; a blank must not turn a number into 0, which the next store
  // would write back into the chart.
  const std::size_t first = piece.find_first_not_of(blanks);
  if (first == std::string::npos) return 0;
  const std::size_t last = piece.find_last_not_of(blanks);
  try {
    const float value = boost::lexical_cast<float>(piece.substr(first, last - first + 1));
    return std::isfinite(value) ? value : 0;
  } catch (const boost::bad_lexical_cast&) {
    return 0;
  }
}

}  // namespace

std::vector<float> split_number_list(const std::string& text, const std::string& delimiters) {
  typedef boost::tokenizer<boost::char_separator<char>> tokens;
  const boost::char_separator<char> separator(delimiters.c_str());
  std::vector<float> values;
  for (const std::string& piece : tokens(text, separator)) values.push_back(piece_value(piece));
  return values;
}

std::string join_number_list(const std::vector<std::string>& pieces,
                             const std::string& delimiter) {
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) out += delimiter;
    out += pieces[i];
  }
  return out;
}
