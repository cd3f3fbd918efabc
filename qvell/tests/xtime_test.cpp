/*
 * Tests xtime arithmetic and the functions built on it. Results are normalised to whole seconds
 * plus nanoseconds in [0, 1e9). Other tests cover millisecond waits measured against the current
 * time source, ISO 8601 output and duration output with SI prefixes. A fixed_clock installs a
 * manual clock for a test's duration.
 */
#include "qvell/xtime.h"

#include "qvell/time_source.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using qvell::make_xtime;
using qvell::xtime;

std::string iso(const xtime& t) {
  std::ostringstream out;
  qvell::write_iso_time(out, t);
  return out.str();
}

std::string duration(const xtime& t) {
  std::ostringstream out;
  qvell::write_duration(out, t);
  return out.str();
}

// A wall clock without a coarse tick, so that sub-millisecond offsets survive.
struct fixed_clock {
  // The tick of xtime() is zero, so the wall time is exactly what the test has set or advanced.
  boost::shared_ptr<qvell::manual_time_source> source =
      boost::make_shared<qvell::manual_time_source>(make_xtime(1700000000, 0), xtime());
  qvell::scoped_time_source scope{source};
};

}  // namespace

TEST(xtime, arithmetic_normalises_nanoseconds) {
  struct { xtime got; std::int64_t sec; std::int32_t nsec; } cases[] = {
      {make_xtime(1, 1500000000), 2, 500000000},
      {make_xtime(1, -1), 0, 999999999},
      {make_xtime(0, -2500000000LL), -3, 500000000},
      {make_xtime(2, 600000000) + make_xtime(0, 700000000), 3, 300000000},
      {make_xtime(2, 100000000) - make_xtime(0, 200000000), 1, 900000000},
      {-make_xtime(1, 250000000), -2, 750000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got.sec, c.sec);
    EXPECT_EQ(c.got.nsec, c.nsec);
  }
  EXPECT_LT(make_xtime(1, 5), make_xtime(1, 6));
  EXPECT_LT(make_xtime(-1, 999999999), make_xtime(0, 0));
  EXPECT_EQ(make_xtime(3, 0), make_xtime(2, 1000000000));
}

TEST(xtime, milliseconds_until_rounds_to_the_nearest_and_is_zero_when_due) {
  fixed_clock clock;
  const xtime now = qvell::xtime_get();
  // 1.4996 ms rounds down to 1, while exactly 1.5 ms rounds up to 2.
  EXPECT_EQ(qvell::milliseconds_until(now + make_xtime(0, 1499600)), 1u);
  EXPECT_EQ(qvell::milliseconds_until(now + make_xtime(0, 1500000)), 2u);
  EXPECT_EQ(qvell::milliseconds_until(now + make_xtime(2, 900000)), 2001u);
  EXPECT_EQ(qvell::milliseconds_until(now), 0u);
  EXPECT_EQ(qvell::milliseconds_until(now - make_xtime(0, 1)), 0u);
  // A wait too long for the result type is capped at 0xfffffffe.
  EXPECT_EQ(qvell::milliseconds_until(now + make_xtime(100000000, 0)), 0xfffffffeUL);
}

TEST(xtime, time_after_adds_milliseconds_to_the_wall_clock) {
  fixed_clock clock;
  clock.source->advance(make_xtime(0, 999000000));
  // 1700000000.999 s plus 2.345 s gives 1700000003.344 s.
  EXPECT_EQ(qvell::time_after(2345), make_xtime(1700000003, 344000000));
  EXPECT_EQ(qvell::time_after(0), make_xtime(1700000000, 999000000));
}

TEST(xtime, iso_time_is_utc_with_microseconds) {
  EXPECT_EQ(iso(make_xtime(0, 0)), "1970-01-01T00:00:00,000000Z");
  // A comma separates the fraction, and the nanoseconds are truncated to microseconds: 123456789
  // ns gives 123456.
  EXPECT_EQ(iso(make_xtime(1700000000, 123456789)), "2023-11-14T22:13:20,123456Z");
  EXPECT_EQ(iso(make_xtime(951782400, 5000)), "2000-02-29T00:00:00,000005Z");
  // A time before the epoch is written as its plain second count.
  EXPECT_EQ(iso(make_xtime(-5, 0)), "-5");
}

TEST(xtime, duration_picks_the_prefix_for_up_to_three_digits) {
  struct { xtime span; const char* text; } cases[] = {
      {make_xtime(0, 250000000), "250.00ms"},
      {make_xtime(0, 0), "0.00s"},
      {make_xtime(1, 500000000), "1.50s"},
      {make_xtime(316, 0), "316.00s"},
      {make_xtime(316228, 0), "316.23ks"},
      {make_xtime(0, 3), "3.00ns"},
      {make_xtime(0, 20000), "20.00\xC2\xB5s"},
      {-make_xtime(0, 250000000), "-250.00ms"},
  };
  // The prefix keeps the integer part to at most three digits, with the value rounded to two
  // decimals. For example, 316228 s is 316.228 ks, which gives 316.23ks.
  for (const auto& c : cases) EXPECT_EQ(duration(c.span), c.text);
}
