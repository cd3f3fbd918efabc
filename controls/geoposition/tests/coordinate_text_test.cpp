#include "controls/geoposition/coordinate_text.h"

#include <gtest/gtest.h>

namespace {

TEST(coordinate_text, reads_as_atof_and_writes_six_decimals) {
  struct row {
    const char* text;
    double value;
  };
  const row table[] = {{"8.54", 8.54}, {"  -3", -3},         {"+2.5e2km", 250}, {"", 0},
                       {"x1", 0},       {"--1", 0},           {".5", 0.5},       {"1e", 1},
                       {"1e-999", 0},
                       // No geoposition takes these: they count as numbers that do not read.
                       {"nan", 0},      {"-inf", 0},          {"1e999", 0}};
  for (const auto& r : table) EXPECT_EQ(corvin::read_coordinate(r.text), r.value) << r.text;
  // Caddrel keeps floats: a number beyond them is no coordinate, text that reads as none is 0.
  for (const char* text : {"nan", "-inf", "1e999", "1e39", "-1e300", " 3.5e38", "inf x"})
    EXPECT_FALSE(corvin::finite_coordinate(text)) << text;
  for (const char* text : {"", "x1", "3.4e38", "-90", "1e-999", "--1", "north"})
    EXPECT_TRUE(corvin::finite_coordinate(text)) << text;
  EXPECT_EQ(corvin::coordinate_command(7, "latitude", -0.0000004),
            "1 RENDERER*TREE*#7*FUNCTION*Caddrel*latitude SET -0.000000");
  EXPECT_EQ(corvin::coordinate_command(7, "longitude", 1e20),
            "1 RENDERER*TREE*#7*FUNCTION*Caddrel*longitude SET 100000000000000000000.000000");
}

}  // namespace
