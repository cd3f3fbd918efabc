#include "controls/clock/clock_target.h"

#include <gtest/gtest.h>

namespace {

TEST(clock_target, sends_text_updates_to_the_clock_and_all_else_to_the_generator) {
  const orrin::clock_target target("#5*GEOM*CLOCK", "#7");
  const struct {
    const char* command;
    const char* text;
  } table[] = {
      {"*TIME SET 10", "#7*TIME SET 10"},
      {"START", "#7 START"},
      {" *LIMIT SET 60", "#7  *LIMIT SET 60"},  // a leading blank stays behind the separating one
      {"UPDATE_TEXT 12:00", "#5*GEOM*CLOCK*UPDATE_TEXT 12:00"},
      {"UPDATE_TEXT", "#7 UPDATE_TEXT"},
      {"", ""},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.command);
    EXPECT_EQ(target.command_text(row.command), row.text);
  }
  EXPECT_EQ(orrin::clock_target("#5*GEOM*CLOCK", "").command_text("START"), " START");
}

TEST(clock_commands, splits_at_commas_and_drops_empty_pieces_only) {
  using list = std::vector<std::string>;
  EXPECT_EQ(orrin::clock_commands("*TIME SET 10,*LIMIT SET 60,START"),
            (list{"*TIME SET 10", "*LIMIT SET 60", "START"}));
  EXPECT_EQ(orrin::clock_commands(",,a,, b ,"), (list{"a", " b "}));
  EXPECT_EQ(orrin::clock_commands(""), list{});
  EXPECT_EQ(orrin::clock_commands(","), list{});
}

}  // namespace
