#pragma once
// The letter formats of the system time: each of the letters
//   A B H I M S U W X Y Z a b c d j m p w x y z
// has its strftime meaning (H hour 00-23, M minute, S second, d day 01-31, m month 01-12,
// Y year, a/A and b/B short and full weekday and month names, p AM/PM, c/x/X the locale's
// date-time, date and time, ...); D is the day, l the month and i the 12-hour hour (0 shown as
// 12), each without a leading zero; every other character stands for itself. A "%" makes the
// letter after it show as that letter ("%H" shows "%H").
#include "plugins/systemtime/time_platform.h"

#include <ctime>
#include <string>

namespace system_time {

// What a format shows when it gives no text or more than fits.
constexpr char no_text[] = "####";
// Longest text a format may give, in bytes.
constexpr size_t max_text_length = 511;

// The strftime format for a letter format at that time (the digits of D, l and i are put in
// here). Every "%" in it starts a conversion the runtime knows.
std::string strftime_format(const std::string& format, const std::tm& time);

// The time as the format shows it in that locale's names (null: the process's locale),
// single-byte text: names from a UTF-8 locale are turned into Latin-1. no_text when the result
// is empty or too long.
std::string format_time(const std::string& format, const std::tm& time, locale_handle locale);

// Every byte by the runtime's lower-case mapping.
void lower_case(std::string& text);

}  // namespace system_time
