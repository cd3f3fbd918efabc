#pragma once
// The words of the hub's request language. Only the blank (code 32) separates words, and words
// are compared exactly, case included.
#include "sdk/words.h"

#include <string>
#include <string_view>

namespace elmora {

using zelutil::split_first_word;
using zelutil::split_words;

// Reads the field commands of an ON request one at a time. Commands are separated by a
// backslash followed by "0"; a backslash followed by any other character stands for that
// character, and a backslash as the very last character stays. There is always at least one
// command: an empty text, or one that ends with a separator, ends with an empty command.
class field_command_scanner {
 public:
  explicit field_command_scanner(std::string_view text) : text_(text) {}
  // The next command, or false when the text is used up.
  bool next(std::string& command);

 private:
  std::string_view text_;
  size_t pos_ = 0;
  bool done_ = false;
};

}  // namespace elmora
