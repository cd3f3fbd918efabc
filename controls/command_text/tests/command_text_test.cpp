/*
 * Checks that trim removes only the characters of the given set, and only at the two ends, for
 * both shared sets.
 */
#include "controls/command_text/command_text.h"

#include <gtest/gtest.h>

namespace {

TEST(command_text_test, trims_only_the_given_characters_at_both_ends) {
  using command_text::trim;
  struct row {
    const char* text;
    const char* characters;
    const char* trimmed;
  };
  const row table[] = {
      {" 12 ", command_text::blanks_tabs_line_feeds, "12"},
      {"\t\na b\n ", command_text::blanks_tabs_line_feeds, "a b"},
      {"x\r\n", command_text::blanks_tabs_line_feeds, "x\r"},
      {"x\r\n", command_text::blanks_tabs_line_breaks, "x"},
      {" \t\n", command_text::blanks_tabs_line_feeds, ""},
      {"", command_text::blanks_tabs_line_feeds, ""},
  };
  for (const auto& r : table) EXPECT_EQ(trim(r.text, r.characters), r.trimmed) << r.text;
}

}  // namespace
