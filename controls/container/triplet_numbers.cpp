/*
 * Reads triplet numbers with a classic-locale stream: parse_triplet requires three words that each
 * read whole, and leading_number takes whatever number begins a host answer.
 */
#include "controls/container/triplet_numbers.h"

#include "sdk/words.h"

#include <locale>
#include <sstream>

namespace halvor {

namespace {

// Numbers in the host's texts have a decimal point, whatever the process's locale.
std::istringstream classic_stream(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  return in;
}

}  // namespace

std::optional<std::array<float, 3>> parse_triplet(const std::string& value) {
  std::array<float, 3> out{};
  std::string_view rest = value;
  for (float& number : out) {
    // first_word moves rest past the word it returns, so each pass reads the next word and stops
    // at the third.
    const std::string_view word = zelutil::first_word(rest, &rest);
    if (word.empty()) return std::nullopt;
    std::istringstream in = classic_stream(std::string(word));
    // The eof check rejects a word with anything after its number, such as "3x"; "1,2,3" reads 1
    // and then fails on the comma.
    if (!(in >> number) || in.get() != std::char_traits<char>::eof()) return std::nullopt;
  }
  return out;
}

float leading_number(const std::string& answer) {
  std::istringstream in = classic_stream(answer);
  float v = 0;
  // A failed read returns 0 outright, whatever the stream left in v.
  if (!(in >> v)) return 0;
  return v;
}

}  // namespace halvor
