/*
 * Checks slice_direction against worked angles, and slice_text against each text choice, including
 * the values that give no text.
 */
#include "plugins/pieslice/slice_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace pieslice;

TEST(slice_math, a_slice_moves_out_along_its_middle_turned_a_quarter) {
  const struct {
    float rotation, angle, theta;
  } table[] = {
      {0, 0, 1.5707964f},             // points along z
      {0, 180, 3.1415927f},           // middle at 90 degrees
      {90, 0, 3.1415927f},
      {0, 360, 4.712389f},
      {45, 90, 3.1415927f},
      {-90, 0, 0},
  };
  // The -90, 0 row comes to 0, because the quarter turn cancels. The tolerance of 1e-6 absorbs
  // single-precision rounding.
  for (const auto& c : table)
    EXPECT_NEAR(slice_direction(c.rotation, c.angle), c.theta, 1e-6f)
        << c.rotation << " " << c.angle;
}

TEST(slice_math, the_text_of_a_slice) {
  const struct {
    text_kind kind;
    float value;
    const char* text;
  } table[] = {
      {text_integer, 2.5f, "3"},  {text_integer, 2.4f, "2"},   {text_integer, 0, ""},
      {text_integer, -3, ""},     {text_integer, 0.4f, ""},    {text_integer, 41.5f, "42"},
      {text_float, 2.5f, "2.50"}, {text_float, 0, ""},         {text_float, -1, ""},
      {text_float, 1.005f, "1.00"}, {text_formatted, 12.345f, "12.35"},
      {text_formatted, 0, ""},    {text_none, 12, ""},
  };
  // 1.005 shows as "1.00" because the float nearest 1.005 lies slightly below it.
  for (const auto& c : table)
    EXPECT_EQ(slice_text(c.kind, c.value), c.text) << c.kind << " " << c.value;
}

}  // namespace
