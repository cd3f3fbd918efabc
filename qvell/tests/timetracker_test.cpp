/*
 * Tests the text that `timetracker::get_time_prefix` puts before each log line. The first reading
 * of a minute starts with a heading line, built from local time, a KiB figure and a correction
 * count. Every reading ends with the seconds into the minute, truncated to four decimals. The
 * tracker's timer runs on a manual clock, so the only thing that moves time is the xtime each test
 * hands in.
 */
#include "qvell/timetracker.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <windows.h>

#include <ctime>
#include <string>

namespace {

using qvell::make_xtime;

// 2023-11-14 22:13:20 UTC: 20 seconds into a minute in every time zone.
const std::int64_t base = 1700000000;

// Builds the expected heading from the local time zone, so the test holds wherever it runs.
std::string local_heading(std::int64_t seconds) {
  std::tm local{};
  const __time64_t t = seconds;
  _localtime64_s(&local, &t);
  char text[80];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M ---- %A", &local);
  return text;
}

struct tracker_fixture : testing::Test {
  boost::shared_ptr<qvell::manual_time_source> clock =
      boost::make_shared<qvell::manual_time_source>(make_xtime(base, 0));
  // The timer reads only the manual clock, so corrections stay at 0 unless a test shifts the wall
  // time.
  qvell::timetracker tracker{boost::make_shared<qvell::timer>(clock)};
};

}  // namespace

TEST_F(tracker_fixture, writes_the_minute_line_once_per_minute) {
  const std::string first = tracker.get_time_prefix(make_xtime(base, 123456789));
  const std::string heading = local_heading(base) + " ---- ";
  ASSERT_EQ(first.substr(0, heading.size()), heading);
  const std::string::size_type kib = first.find("KiB -- ");
  const std::string::size_type cs = first.find("cs -- 0j ----\n");
  ASSERT_NE(kib, std::string::npos);
  ASSERT_NE(cs, std::string::npos);
  // The KiB figure changes from run to run, so it is only checked to be positive.
  EXPECT_GT(std::stoll(first.substr(heading.size(), kib - heading.size())), 0);
  // 14 is the length of "cs -- 0j ----\n". The 123456789 ns become .1234, which shows that the
  // digits are truncated, not rounded.
  EXPECT_EQ(first.substr(cs + 14), "  20.1234");

  // Within the same minute only the seconds.
  EXPECT_EQ(tracker.get_time_prefix(make_xtime(base + 9, 5000000)), "  29.0050");
  // 39.999999999 s past 20 s would be 60 s if rounded; truncation keeps it at 59.9999 and in this
  // minute.
  EXPECT_EQ(tracker.get_time_prefix(make_xtime(base + 39, 999999999)), "  59.9999");

  // The next minute starts with its own line again.
  const std::string next = tracker.get_time_prefix(make_xtime(base + 40, 0));
  EXPECT_EQ(next.substr(0, heading.size()), local_heading(base + 40) + " ---- ");
  EXPECT_EQ(next.substr(next.size() - 9), "  00.0000");
}

TEST_F(tracker_fixture, copies_share_the_timer_and_remember_the_minute) {
  tracker.get_time_prefix(make_xtime(base, 0));
  qvell::timetracker copy = tracker;
  EXPECT_EQ(copy.get_timer(), tracker.get_timer());
  // The copy already knows the minute, so its prefix carries no heading.
  EXPECT_EQ(copy.get_time_prefix(make_xtime(base + 1, 0)), "  21.0000");
}

TEST_F(tracker_fixture, the_minute_line_carries_the_correction_count) {
  // A one-hour jump of the wall time is a lag of more than a second, so the next precise reading
  // counts one correction.
  clock->shift_wall(make_xtime(3600, 0));
  tracker.get_timer()->precise_now();
  const std::string line = tracker.get_time_prefix(make_xtime(base, 0));
  EXPECT_NE(line.find("cs -- 1j ----\n"), std::string::npos) << line;
}
