/*
 * Builds the time prefix of log lines: the local second plus a fraction in tenths of milliseconds.
 * Whenever the local hour or minute differs from the previous call, a heading with date, weekday,
 * working set, page-fault count and the timer's correction count comes first. local_,
 * local_second_, last_hour_ and last_minute_ carry this state from call to call.
 */
#include "qvell/timetracker.h"

#include <windows.h>
#include <psapi.h>

#include <boost/make_shared.hpp>

#include <ctime>
#include <locale>
#include <sstream>

namespace qvell {

namespace {
const char minute_line_format[] = "%Y-%m-%d %H:%M ---- %A";
const std::size_t minute_line_capacity = 80;
const std::int32_t nanoseconds_per_prefix_unit = 100000;  // tenths of milliseconds
}  // namespace

timetracker::timetracker() : timer_(boost::make_shared<timer>()) {}

timetracker::timetracker(timer_ptr shared_timer)
    : timer_(shared_timer ? shared_timer : boost::make_shared<timer>()) {}

void timetracker::write_time_prefix(std::ostream& out, const xtime& t) {
  std::string text;
  append_time_prefix(text, t);
  out << text;
}

void timetracker::append_time_prefix(std::string& out, const xtime& t) {
  // Lines come many a second: the local time is worked out once a second.
  if (t.sec != local_second_) {
    const __time64_t seconds = t.sec;
    // A failed conversion leaves a zeroed tm rather than the fields of an earlier second.
    if (_localtime64_s(&local_, &seconds) != 0) local_ = std::tm();
    local_second_ = t.sec;
  }
  if (local_.tm_hour != last_hour_ || local_.tm_min != last_minute_) {
    last_hour_ = local_.tm_hour;
    last_minute_ = local_.tm_min;
    char heading[minute_line_capacity];
    const std::size_t length = std::strftime(heading, sizeof heading, minute_line_format, &local_);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof(memory);
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory));
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.write(heading, length);
    text << " ---- " << memory.WorkingSetSize / 1024 << "KiB -- " << memory.PageFaultCount
         << "cs -- " << timer_->corrections() << "j" << " ----\n";
    out += text.str();
  }
  const int second = local_.tm_sec;
  // With nsec 123456789 the fraction is 1234, so second 7 yields "  07.1234".
  const int fraction = t.nsec / nanoseconds_per_prefix_unit;
  const char prefix[] = {' ',
                         ' ',
                         char('0' + second / 10 % 10),
                         char('0' + second % 10),
                         '.',
                         char('0' + fraction / 1000 % 10),
                         char('0' + fraction / 100 % 10),
                         char('0' + fraction / 10 % 10),
                         char('0' + fraction % 10)};
  out.append(prefix, sizeof prefix);
}

std::string timetracker::get_time_prefix(const xtime& t) {
  std::string text;
  append_time_prefix(text, t);
  return text;
}
}  // namespace qvell
