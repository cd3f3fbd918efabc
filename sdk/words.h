#pragma once
// The one way an outside text is split into words wherever a plug-in or the hub looks for one:
// blanks and tabs separate, as both do for whoever types the text. Plain code, without the
// host, so that the hub's tables and their tests use it as the plug-ins do. The hub's request
// language and a list's row commands are split at the blank alone (split_first_word).
#include <algorithm>
#include <string_view>

namespace zelutil {

inline constexpr std::string_view word_separators = " \t";

// The first word of an outside text: blanks and tabs before it skipped, ending at the next blank
// or tab; rest, when given, receives what follows the word. Empty when the text holds none.
inline std::string_view first_word(std::string_view text, std::string_view* rest = nullptr) {
  const std::size_t begin = std::min(text.find_first_not_of(word_separators), text.size());
  const std::size_t end = std::min(text.find_first_of(word_separators, begin), text.size());
  if (rest) *rest = text.substr(end);
  return text.substr(begin, end - begin);
}

// A text split at its first blank (code 32): views into the text.
struct split_words {
  std::string_view first;  // up to the first blank; the whole text when there is none
  std::string_view rest;   // from the first non-blank after that blank; empty when there is none
};

// "ON x GET" gives "ON" and "x GET"; a text that begins with a blank gives an empty first word.
inline split_words split_first_word(std::string_view text) {
  split_words out;
  const std::size_t blank = text.find(' ');
  out.first = text.substr(0, blank);
  if (blank == std::string_view::npos) return out;
  const std::size_t start = text.find_first_not_of(' ', blank);
  if (start != std::string_view::npos) out.rest = text.substr(start);
  return out;
}

// Whether the text begins with head.
inline bool starts_with(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

// The text without blanks and tabs at either end.
inline std::string_view trim_blanks(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(word_separators);
  if (begin == std::string_view::npos) return std::string_view();
  return text.substr(begin, text.find_last_not_of(word_separators) - begin + 1);
}

}  // namespace zelutil
