#pragma once
// Reading the clock as local time, in the process's zone or in a zone given as a TZ text
// ("EST5EDT", "GST-1GDT").
//
// The clock is the system's, unless the environment variable ZEL_SYSTEM_TIME holds a number of
// seconds since 1970-01-01 00:00 UTC: then that is the time. Only tests set it.
#include <cstdint>
#include <ctime>
#include <string>

namespace system_time {

constexpr char clock_variable[] = "ZEL_SYSTEM_TIME";

// Seconds since 1970-01-01 00:00 UTC.
std::int64_t current_time();

// The current time broken down as local time, false when the runtime cannot break it down.
// With an empty zone: in the process's zone, offset_seconds + offset_hours later. With a zone:
// in that zone, the offsets unused; system_zone, when given, is the zone put in force while the
// clock is read. The process's TZ is the same afterwards as before.
bool read_time(const std::string& zone, const std::string& system_zone, int offset_seconds,
               int offset_hours, std::tm& result);

}  // namespace system_time
