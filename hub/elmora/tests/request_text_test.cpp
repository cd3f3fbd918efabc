#include "hub/elmora/request_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace elmora {
namespace {

TEST(request_text, first_word_and_rest) {
  struct {
    const char* text;
    const char* first;
    const char* rest;
  } cases[] = {
      {"ON x GET", "ON", "x GET"},
      {"LIST", "LIST", ""},
      {"ON    x SET  5", "ON", "x SET  5"},  // blanks inside the rest stay
      {" ON x GET", "", "ON x GET"},         // a leading blank gives an empty verb
      {"ON ", "ON", ""},
      {"on\tx", "on\tx", ""},  // only the blank separates
      {"", "", ""},
  };
  for (const auto& c : cases) {
    split_words w = split_first_word(c.text);
    EXPECT_EQ(w.first, c.first) << c.text;
    EXPECT_EQ(w.rest, c.rest) << c.text;
  }
}

std::vector<std::string> commands(const std::string& text) {
  std::vector<std::string> out;
  field_command_scanner scanner(text);
  std::string command;
  while (scanner.next(command)) out.push_back(command);
  return out;
}

TEST(request_text, field_commands_with_separators_and_escapes) {
  using list = std::vector<std::string>;
  struct {
    std::string text;
    list expected;
  } cases[] = {
      {"x SET 5\\0y SET 6", {"x SET 5", "y SET 6"}},
      {"x SET a\\\\b", {"x SET a\\b"}},      // two backslashes give one
      {"x SET a\\b", {"x SET ab"}},          // a backslash before another character drops
      {"x SET a\\", {"x SET a\\"}},          // a final backslash stays
      {"x SET 5\\0", {"x SET 5", ""}},       // a final separator leaves an empty command
      {"", {""}},
      {"x GET", {"x GET"}},
      {"a\\0b\\0c", {"a", "b", "c"}},
      {"x SET \\\\0", {"x SET \\0"}},        // an escaped backslash before 0 is no separator
  };
  for (const auto& c : cases) EXPECT_EQ(commands(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace elmora
