/*
 * Checks split_commands against a table of texts and the commands they should give, and checks
 * replace_this_scene with repeated, adjacent and absent markers and with a reference that itself
 * contains the marker.
 */
#include "controls/action/action_text.h"

#include <gtest/gtest.h>

namespace {

using strings = std::vector<std::string>;

TEST(action_text_test, splits_at_semicolons_that_no_backslash_escapes) {
  struct row {
    const char* text;
    strings commands;
  };
  // In C++ source "\\;" is one backslash and a semicolon, so it stays a single command; ";;;" and
  // "" give no commands at all.
  const row table[] = {
      {"a;b\\;c;;d", {"a", "b\\;c", "d"}},
      {";a;", {"a"}},
      {";;;", {}},
      {"", {}},
      {"\\;", {"\\;"}},
      {"one command with blanks ", {"one command with blanks "}},
  };
  // Streaming r.text names the failing row.
  for (const auto& r : table) EXPECT_EQ(action_text::split_commands(r.text), r.commands) << r.text;
}

TEST(action_text_test, puts_the_scene_reference_for_every_this_scene) {
  using action_text::replace_this_scene;
  EXPECT_EQ(replace_this_scene("THIS_SCENE*A SET THIS_SCENE", "#5"), "#5*A SET #5");
  EXPECT_EQ(replace_this_scene("THIS_SCENETHIS_SCENE", "#5"), "#5#5");
  EXPECT_EQ(replace_this_scene("no scene", "#5"), "no scene");
  // The inserted text is not searched again.
  EXPECT_EQ(replace_this_scene("THIS_SCENE", "xTHIS_SCENEx"), "xTHIS_SCENEx");
}

}  // namespace
