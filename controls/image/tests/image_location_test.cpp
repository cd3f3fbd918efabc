/*
 * Checks image_location against a table of values, prefixes and expected locations, and checks
 * trimmed against whitespace at both ends.
 */
#include "controls/image/image_location.h"

#include <gtest/gtest.h>

namespace {

TEST(image_location, joins_file_names_to_the_prefix_and_quotes_them_for_the_host) {
  // Each row gives the value, the prefix and the exact text image_location must return, quotes and
  // backslashes included.
  const struct {
    const char* value;
    const char* prefix;
    const char* location;
  } table[] = {
      {"logo.tga", "C:\\images", "\"C:\\images\\logo.tga\""},
      {"logo.tga", "C:\\images\\", "\"C:\\images\\logo.tga\""},
      {"D:\\other\\logo.tga", "C:\\images", "\"D:\\other\\logo.tga\""},    // a colon: full location
      {"C:\\images\\logo.tga", "C:\\images", "\"C:\\images\\logo.tga\""},  // already prefixed
      {"IMAGE*logo", "C:\\images", "IMAGE*logo"},
      {"logo.tga", "", "\"logo.tga\""},
      {"\"quoted name.tga\"", "", "\"quoted name.tga\""},
      {"", "", "\"\""},
      {"", "C:\\images", "\"C:\\images\\\""},
      {"/logo.tga", "IMAGE*folder/", "\"/logo.tga\""},  // neither extended nor joined
      {"logo", "IMAGE*folder/", "IMAGE*folder/logo"},
      {"/logo.tga", "C:/images/",
       "\"C:/images/\\/logo.tga\""},  // a folder gets its backslash first
  };
  for (const auto& row : table) {
    // Tracing both value and prefix names the failing row, as several rows share a value.
    SCOPED_TRACE(std::string(row.value) + " | " + row.prefix);
    EXPECT_EQ(ulbrin::image_location(row.value, row.prefix), row.location);
  }
}

TEST(image_location, trims_blanks_tabs_and_line_feeds) {
  EXPECT_EQ(ulbrin::trimmed(" \t logo.tga\n"), "logo.tga");
  // A carriage return is not among the trimmed characters, so it stays.
  EXPECT_EQ(ulbrin::trimmed("logo.tga\r"), "logo.tga\r");
  EXPECT_EQ(ulbrin::trimmed(" \n"), "");
}

}  // namespace
