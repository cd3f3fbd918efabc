/*
 * Tests the trigger helpers without a host: fires judges a crossing from type, threshold and
 * previous and current values; has_command rejects null, empty or blank text; trigger_command puts
 * the count and a space before the text.
 */
#include "plugins/threshold/triggers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using threshold::fires;
using threshold::trigger_down;
using threshold::trigger_off;
using threshold::trigger_up;

// As the table shows, Up fires when previous is below the threshold and value at or above it, and
// Down mirrors that: 50 to 45 over 45 fires, but 45 to 40 does not.
TEST(triggers_test, a_trigger_fires_on_crossing_its_threshold_in_its_direction) {
  const struct {
    int type;
    float threshold, previous, value;
    bool fires;
  } cases[] = {
      {trigger_up, 50, 40, 50, true},     // reaching it counts
      {trigger_up, 50, 50, 60, false},    // leaving it upwards does not fire again
      {trigger_up, 50, 40, 49.9f, false},
      {trigger_up, 50, 60, 40, false},    // wrong direction
      {trigger_up, -5, -10, 10, true},
      {trigger_down, 45, 60, 50, false},
      {trigger_down, 45, 50, 40, true},
      {trigger_down, 45, 50, 45, true},   // reaching it from above counts
      {trigger_down, 45, 45, 40, false},  // leaving it downwards does not
      {trigger_down, 45, 40, 50, false},
      {trigger_off, 50, 40, 60, false},
      {trigger_off, 45, 50, 40, false},
      {7, 50, 40, 60, false},             // a type that is none of the choices
      {trigger_up, 50, NAN, 60, false},
      {trigger_down, 45, 50, NAN, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fires(c.type, c.threshold, c.previous, c.value), c.fires)
        << c.type << ": " << c.previous << " -> " << c.value << " over " << c.threshold;
  }
}

TEST(triggers_test, a_command_of_blanks_is_none) {
  EXPECT_FALSE(threshold::has_command(nullptr));
  EXPECT_FALSE(threshold::has_command(""));
  EXPECT_FALSE(threshold::has_command("   "));
  // A leading blank does not matter once there is other text.
  EXPECT_TRUE(threshold::has_command(" GO"));
}

TEST(triggers_test, the_command_is_the_count_and_the_designers_text) {
  EXPECT_EQ(threshold::trigger_command(0, "GO"), "0 GO");
  EXPECT_EQ(threshold::trigger_command(12, "SCENE*STAGE START"), "12 SCENE*STAGE START");
  // A negative count and empty or null text still give the count and the space.
  EXPECT_EQ(threshold::trigger_command(-3, ""), "-3 ");
  EXPECT_EQ(threshold::trigger_command(1, nullptr), "1 ");
}

}  // namespace
