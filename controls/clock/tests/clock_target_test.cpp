/*
 * Tests how clock_target routes single commands, how clock_commands splits a value into pieces,
 * and which pieces clock_command_allowed takes. The target is built from given paths, so no host
 * is involved and each expectation is the plain text built from a clock reference "#5*GEOM*CLOCK"
 * and a generator "#7".
 */
#include "controls/clock/clock_target.h"

#include <gtest/gtest.h>

namespace {

TEST(clock_target, sends_text_updates_to_the_clock_and_all_else_to_the_generator) {
  const orrin::clock_target target("#5*GEOM*CLOCK", "#7");
  // A command that starts with "*" is joined straight to the generator, a bare verb gets one blank
  // between, and "UPDATE_TEXT" with no text goes to the generator, not to the clock geometry.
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
  // With an empty generator the command is still built, with nothing in front of the separating
  // blank.
  EXPECT_EQ(orrin::clock_target("#5*GEOM*CLOCK", "").command_text("START"), " START");
}

TEST(clock_commands, splits_at_commas_trims_blanks_and_drops_empty_pieces) {
  using list = std::vector<std::string>;
  EXPECT_EQ(orrin::clock_commands("*TIME SET 10,*LIMIT SET 60,START"),
            (list{"*TIME SET 10", "*LIMIT SET 60", "START"}));
  // Runs of commas and a trailing comma leave no empty pieces, and " b " loses its blanks.
  EXPECT_EQ(orrin::clock_commands(",,a,, b ,"), (list{"a", "b"}));
  // Blanks inside a piece stay: only the tab and blanks at the piece's ends go.
  EXPECT_EQ(orrin::clock_commands("*TIME SET 5, START\t, \tUPDATE_TEXT a b "),
            (list{"*TIME SET 5", "START", "UPDATE_TEXT a b"}));
  EXPECT_EQ(orrin::clock_commands(" ,\t, "), list{});
  EXPECT_EQ(orrin::clock_commands(""), list{});
  EXPECT_EQ(orrin::clock_commands(","), list{});
}

TEST(clock_command_allowed, takes_the_clock_verbs_with_numbers_where_they_take_numbers) {
  // Numbers may be negative, fractional or written with an exponent, and a text update's words
  // pass when they are not upper-case host verbs.
  for (const char* allowed : {"START", "STOP", "CONTINUE", " START", "*TIME SET 10", "*LIMIT SET -2.5",
                              "*DIRECTION SET 1", " *LIMIT SET 60", "*TIME SET 1e3", "UPDATE_TEXT 12:00",
                              "UPDATE_TEXT a*b SET c", "UPDATE_TEXT Settle", "UPDATE_TEXT 10 SET",
                              // what an operator types on a clock: the host's verbs are upper case
                              "UPDATE_TEXT Reset", "UPDATE_TEXT Stop", "UPDATE_TEXT Show",
                              "UPDATE_TEXT Set 2", "UPDATE_TEXT Add 2 min", "UPDATE_TEXT Clear",
                              "UPDATE_TEXT Move", "UPDATE_TEXT  delete", "UPDATE_TEXT Get"})
    EXPECT_TRUE(orrin::clock_command_allowed(allowed)) << allowed;
  // Lower-case verbs, a second blank before SET, hexadecimal, "inf", "nan" and anything after the
  // number are all refused.
  for (const char* refused : {"DELETE", "$Other*ACTIVE SET 0", "#3 DELETE", "START 1", "start",
                              "*TIME SET", "*TIME SET 10 x", "*TIME SET inf", "*TIME SET nan",
                              "*TIME SET 0x10", "*TIME  SET 1", "*TIME GET", "*ACTIVE SET 1",
                              "UPDATE_TEXT", "*TIME SET 1*ACTIVE",
                              // a text update's text never lands in the verb's place
                              "UPDATE_TEXT DELETE", "UPDATE_TEXT SET x", "UPDATE_TEXT INVOKE",
                              // a tab separates words as a blank does
                              "UPDATE_TEXT DELETE\tnow", "UPDATE_TEXT \tDELETE",
                              "UPDATE_TEXT \t RESET\t", "UPDATE_TEXT\tDELETE"})
    EXPECT_FALSE(orrin::clock_command_allowed(refused)) << refused;
}

}  // namespace
