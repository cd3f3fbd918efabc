/*
 * Converts between a text holding one number list and its pieces, then back again. Each piece goes
 * through piece_number, which trims blanks and accepts only a finite float. The two split
 * functions differ only in what they keep: split_number_list keeps the number and uses 0 for a bad
 * piece, while split_number_texts keeps the trimmed text and uses "0". round_trip_number and
 * join_number_list build a list text from pieces.
 */
#include "control/chart/number_list.h"

#include <boost/lexical_cast.hpp>
#include <boost/tokenizer.hpp>

#include <charconv>
#include <cmath>

namespace {

constexpr char blanks[] = " \t\r\n";
constexpr char zero_text[] = "0";

// The number of a piece and its text without blanks; false when it is no finite number.
bool piece_number(const std::string& piece, float& value, std::string& text) {
  // Designers write "10, 20, 30"; a blank must not turn a number into 0, which the next store
  // would write back into the chart.
  const std::size_t first = piece.find_first_not_of(blanks);
  // A piece made only of blanks, such as the middle of "1; ;2" with ";", is no number.
  if (first == std::string::npos) return false;
  const std::size_t last = piece.find_last_not_of(blanks);
  // For " 20 ", first is 1 and last is 2, so the text is "20".
  text = piece.substr(first, last - first + 1);
  try {
    value = boost::lexical_cast<float>(text);
    // A cast that yields NaN or infinity is refused here as well as one that throws.
    return std::isfinite(value);
  } catch (const boost::bad_lexical_cast&) {
    return false;
  }
}

typedef boost::tokenizer<boost::char_separator<char>> tokens;

}  // namespace

std::vector<float> split_number_list(const std::string& text, const std::string& delimiters) {
  // The text is used as the dropped-delimiter set, and empty tokens are dropped, so "1;;2" with
  // ";" gives two pieces.
  const boost::char_separator<char> separator(delimiters.c_str());
  std::vector<float> values;
  for (const std::string& piece : tokens(text, separator)) {
    float value = 0;
    std::string trimmed;
    values.push_back(piece_number(piece, value, trimmed) ? value : 0);
  }
  return values;
}

std::vector<std::string> split_number_texts(const std::string& text,
                                            const std::string& delimiters) {
  const boost::char_separator<char> separator(delimiters.c_str());
  std::vector<std::string> texts;
  for (const std::string& piece : tokens(text, separator)) {
    float value = 0;
    std::string trimmed;
    // The trimmed text keeps its own spelling: "20.50" stays "20.50" rather than becoming "20.5".
    texts.push_back(piece_number(piece, value, trimmed) ? trimmed : zero_text);
  }
  return texts;
}

std::string round_trip_number(float value) {
  char buffer[64];
  // With no format argument, std::to_chars writes the shortest text that parses back to the same
  // float; 64 characters is more than any float needs.
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

std::string join_number_list(const std::vector<std::string>& pieces,
                             const std::string& delimiter) {
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // The delimiter goes before every piece but the first: {"1","2"} with ";" gives "1;2", and no
    // pieces give "".
    if (i > 0) out += delimiter;
    out += pieces[i];
  }
  return out;
}
