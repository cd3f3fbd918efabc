/*
 * Checks format_time letter by letter on a fixed time without a locale, and checks lower_case.
 */
#include "plugins/systemtime/time_format.h"

#include "host/testing/scoped_env.h"

#include <gtest/gtest.h>

namespace {

using system_time::format_time;
using system_time::no_text;

// 9 March 2009 (a Monday), at h:m:s.
std::tm at(int h, int m, int s) {
  std::tm t{};
  t.tm_year = 109;
  t.tm_mon = 2;
  t.tm_mday = 9;
  t.tm_wday = 1;
  // Zero-based, so the j letter shows it as 068.
  t.tm_yday = 67;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  return t;
}

TEST(time_format, letters_become_their_parts_of_the_time) {
  // i is the unpadded 12-hour hour, with 0 showing as 12. Letters inside words are converted too,
  // so "Day" gives 9, Mon and 09. After a percent sign, H stays as written, while D and l still
  // convert.
  const struct {
    const char* format;
    std::tm time;
    const char* shown;
  } cases[] = {
      {"H:M:S", at(14, 5, 9), "14:05:09"},
      {"D.l.Y", at(14, 5, 9), "9.3.2009"},
      {"d.m.y", at(14, 5, 9), "09.03.09"},
      {"i:M", at(0, 30, 0), "12:30"},
      {"i:M", at(13, 30, 0), "1:30"},
      {"i:M p", at(12, 0, 0), "12:00 PM"},
      {"I:M p", at(9, 7, 0), "09:07 AM"},
      {"a A, b B", at(1, 0, 0), "Mon Monday, Mar March"},
      {"j w", at(1, 0, 0), "068 1"},
      {"x X", at(14, 5, 9), "03/09/09 14:05:09"},
      {"Day D, hour H!", at(14, 5, 9), "9Mon09 9, hour 14!"},  // every letter counts
      {"", at(14, 5, 9), no_text},
      // A percent sign makes the letter after it show as itself.
      {"%H", at(14, 5, 9), "%H"},
      {"%%H", at(14, 5, 9), "%14"},
      {"%D %l %q %", at(14, 5, 9), "%9 %3 %q %"},
      {"100%", at(14, 5, 9), "100%"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(format_time(c.format, c.time, nullptr), c.shown) << c.format;
}

TEST(time_format, a_result_longer_than_511_bytes_shows_the_no_text_mark) {
  // Each c gives 24 bytes. 21 of them make 504, under the 511 limit, while 22 make 528 and fall
  // back to no_text.
  EXPECT_EQ(format_time(std::string(21, 'c'), at(1, 2, 3), nullptr).size(), 21u * 24);
  EXPECT_EQ(format_time(std::string(22, 'c'), at(1, 2, 3), nullptr), no_text);
}

TEST(time_format, lower_case_maps_every_byte) {
  std::string text = "Monday MARCH 9";
  system_time::lower_case(text);
  EXPECT_EQ(text, "monday march 9");
}

}  // namespace
