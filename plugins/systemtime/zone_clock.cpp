/*
 * Reads the clock, or a whole number of seconds held in clock_variable, and breaks it down as
 * local time. With no zone it uses the process's zone plus the offsets. Otherwise a zone_keeper
 * saves TZ, the given zones are put in force in turn, and the keeper's destructor restores TZ on
 * every way out.
 */
#include "plugins/systemtime/zone_clock.h"

#include "plugins/systemtime/time_platform.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace system_time {

namespace {

constexpr char zone_variable[] = "TZ";  // read here, set through the platform
constexpr std::int64_t seconds_per_hour = 3600;

// Puts back the zone the process had when it was made.
class zone_keeper {
 public:
  zone_keeper() {
    // An unset TZ stays nullopt, so the restore unsets it instead of setting an empty text.
    if (const char* zone = std::getenv(zone_variable)) saved_ = zone;
  }
  ~zone_keeper() { platform::set_zone(saved_ ? saved_->c_str() : nullptr); }
  zone_keeper(const zone_keeper&) = delete;
  zone_keeper& operator=(const zone_keeper&) = delete;

 private:
  std::optional<std::string> saved_;
};

bool break_down(std::int64_t seconds, std::tm& result) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  return platform::local_time(t, result);
}

}  // namespace

std::int64_t current_time() {
  if (const char* set = std::getenv(clock_variable)) {
    char* end = nullptr;
    errno = 0;
    long long seconds = std::strtoll(set, &end, 10);
    // The whole text must parse: "" or "12x" falls back to the system clock, and so does an
    // out-of-range number, which sets errno.
    if (end != set && *end == '\0' && errno == 0) return seconds;
  }
  return static_cast<std::int64_t>(std::time(nullptr));
}

bool read_time(const std::string& zone, const std::string& system_zone, int offset_seconds,
               int offset_hours, std::tm& result) {
  if (zone.empty()) {
    platform::reread_zone();
    // seconds_per_hour is 64-bit, so the product cannot overflow int; offsets 30 and 2 add 7230
    // seconds.
    return break_down(current_time() + offset_seconds + offset_hours * seconds_per_hour, result);
  }
  // Made before any set_zone, so it saves the zone the caller had.
  zone_keeper keeper;
  if (!system_zone.empty()) platform::set_zone(system_zone.c_str());
  const std::int64_t now = current_time();
  // The zone is set after the clock is read, and break_down then converts in it.
  platform::set_zone(zone.c_str());
  return break_down(now, result);
}

}  // namespace system_time
