/*
 * Checks the clock source and read_time with the clock variable pinned and the process zone set to
 * UTC.
 */
#include "plugins/systemtime/zone_clock.h"

#include "host/testing/scoped_env.h"

#include <gtest/gtest.h>

namespace {

using zelhost::testing::scoped_env;

constexpr char monday_14_05_09_utc[] = "1236607509";  // 9 March 2009

std::string hms(const std::tm& t) {
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M:%S", &t);
  return buf;
}

class zone_clock_test : public ::testing::Test {
 protected:
  scoped_env clock{system_time::clock_variable, monday_14_05_09_utc};
  scoped_env zone{"TZ", "UTC0"};
  std::tm t{};
};

TEST_F(zone_clock_test, the_clock_variable_sets_the_time) {
  EXPECT_EQ(system_time::current_time(), 1236607509);
  // A value that isn't a number falls back to the system clock, checked only as being later than a
  // fixed past moment.
  scoped_env bad{system_time::clock_variable, "soon"};
  EXPECT_GT(system_time::current_time(), 1600000000);  // the system's clock
}

TEST_F(zone_clock_test, the_process_zone_takes_the_offsets) {
  // In the last case, 14:05:09 minus 1000 seconds is 13:48:29, and 24 hours more moves it into the
  // next day, which the day-of-month check below confirms.
  const struct {
    int seconds, hours;
    const char* shown;
  } cases[] = {{0, 0, "14:05:09"}, {30, -1, "13:05:39"}, {-1000, 24, "13:48:29"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(system_time::read_time("", "", c.seconds, c.hours, t));
    EXPECT_EQ(hms(t), c.shown);
  }
  EXPECT_EQ(t.tm_mday, 10);
}

TEST_F(zone_clock_test, a_zone_of_its_own_ignores_the_offsets_and_leaves_the_process_zone) {
  // Each zone of its own ignores the 30 seconds and the -1 hour. After each call TZ still reads
  // UTC0, and a read in the process zone gives the unshifted time again.
  const struct {
    const char* zone;
    const char* system_zone;
    const char* shown;
  } cases[] = {
      {"EST5EDT", "", "10:05:09"},  // daylight-saving time from 8 March 2009 on
      {"EST5", "", "09:05:09"},
      {"GST-1GDT", "PST8PDT", "16:05:09"},  // a zone without rules keeps the default ones
      {"XYZ-5:30", "", "19:35:09"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(system_time::read_time(c.zone, c.system_zone, 30, -1, t));
    EXPECT_EQ(hms(t), c.shown) << c.zone;
    EXPECT_STREQ(std::getenv("TZ"), "UTC0");
    ASSERT_TRUE(system_time::read_time("", "", 0, 0, t));
    EXPECT_EQ(hms(t), "14:05:09");
  }
  // With TZ unset, a read in a zone of its own must leave it unset.
  scoped_env no_zone{"TZ", nullptr};
  ASSERT_TRUE(system_time::read_time("EST5", "", 0, 0, t));
  EXPECT_EQ(std::getenv("TZ"), nullptr);
}

}  // namespace
