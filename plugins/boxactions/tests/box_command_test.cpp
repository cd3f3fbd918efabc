/*
 * Tests the box-command helpers through tables of cases: the arithmetic suffix applied to a size,
 * the splitting of a command text into lines, and placeholder substitution with sizes, 0/1 flags
 * and container references taken from a reference_source.
 */
#include "plugins/boxactions/box_command.h"

#include <gtest/gtest.h>

namespace {

using box_actions::apply_suffix;
using box_actions::box_values;
using box_actions::substitute;

// Operators apply strictly left to right with no precedence: "+10*2" on 3 gives (3+10)*2 = 26. A
// zero operand ends the arithmetic, so "/0*2" leaves 3, not 6. A suffix without an operator ("2",
// "x2") or without an operand ("+", "/-") leaves the value, and a trailing "*" is ignored ("*2*"
// gives 6).
TEST(box_command, arithmetic_runs_left_to_right_and_skips_zero_operands) {
  const struct {
    double value;
    const char* suffix;
    double expected;
  } cases[] = {
      {3, "*2+10", 16}, {3, "+10*2", 26}, {3, "/2", 1.5},    {3, "*-2", -6}, {4, "*-0.5", -2},
      {3, "+1.5", 4.5}, {3, "-1", 2},     {3, "*0", 3},      {3, "/0", 3},   {3, "/0*2", 3},
      {3, "*2*", 6},    {3, "", 3},       {3, "2", 3},       {3, "+", 3},    {3, "x2", 3},
      {3, "/-", 3},     {10, "-2-3", 5},  {10, "/4+0.5", 3}, {-2, "*-1", 2},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(apply_suffix(c.value, c.suffix), c.expected) << c.value << c.suffix;
}

// An empty line and the trailing line feed give no entry, and an empty text gives no lines at all.
TEST(box_command, lines_are_split_at_line_feeds_without_empty_ones) {
  EXPECT_EQ(box_actions::command_lines("a SET 1\n\nb SET 2\n"),
            (std::vector<std::string>{"a SET 1", "b SET 2"}));
  EXPECT_TRUE(box_actions::command_lines("").empty());
}

TEST(box_command, placeholders_become_values_flags_and_references) {
  // The first callback gives the own container's reference; the second maps a path to a reference
  // and gives an empty string for an unknown path.
  const box_actions::reference_source references{
      [] { return std::string("#12"); },
      [](const std::string& path) { return path == "$a$b" ? std::string("#30") : std::string(); }};
  // A bare size prints in short form ("3", "0.5"), but any suffix prints six decimals ("%dx/2"
  // gives "1.500000"). A flag takes no arithmetic: "%xbool-1" with dx 4 gives "1". THIS_SCENE
  // stays as written.
  const struct {
    box_values box;
    const char* line;
    const char* expected;
  } cases[] = {
      {{2, 1, 0},
       "THIS_SCENE*TREE*#297*TRANSFORMATION*POSITION SET %dx %dy %dz",
       "THIS_SCENE*TREE*#297*TRANSFORMATION*POSITION SET 2 1 0"},
      {{3, 0, 0}, "x SET %dx/2", "x SET 1.500000"},
      {{3, 0, 0}, "x SET %dx", "x SET 3"},
      {{0.5f, 0, 0}, "x SET %dx %dx*2+10 %dx", "x SET 0.5 11.000000 0.5"},
      {{3, 1, 0}, "x SET %dx*2+10 %dy+10*2", "x SET 16.000000 22.000000"},
      {{0, 0, 0}, "x SET %xbool", "x SET 0"},
      {{4, 0, 0}, "x SET %xbool", "x SET 1"},
      {{4, 0, -1}, "x SET %xbool-1 %ybool %zbool", "x SET 1 0 0"},
      {{0, 0, 0}, "RENDERER*STAGE SHOW", "RENDERER*STAGE SHOW"},
      {{0, 2, 0}, "%container*ACTIVE SET %ybool", "#12*ACTIVE SET 1"},
      {{0, 1, 0}, "%container[$a$b]*GEOM*TEXT SET %dy", "#30*GEOM*TEXT SET 1"},
      {{0, 0, 0}, "%container[$missing]*ACTIVE SET 1", "*ACTIVE SET 1"},
      {{0, 0, 0}, "%container %container[$a$b]", "#12 #30"},
      // Only a bracket right behind the placeholder names a path.
      {{0, 0, 0}, "%container*GEOM*TEXT SET [$a$b]", "#12*GEOM*TEXT SET [$a$b]"},
  };
  for (const auto& c : cases) EXPECT_EQ(substitute(c.line, c.box, references), c.expected);
}

}  // namespace
