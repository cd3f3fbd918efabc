#include "qvell/timetracker.h"

#include <windows.h>
#include <psapi.h>

#include <boost/make_shared.hpp>

#include <ctime>
#include <iomanip>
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
  std::tm local{};
  const __time64_t seconds = t.sec;
  if (_localtime64_s(&local, &seconds) != 0) local = std::tm();
  std::ostringstream text;
  text.imbue(std::locale::classic());
  if (local.tm_hour != last_hour_ || local.tm_min != last_minute_) {
    last_hour_ = local.tm_hour;
    last_minute_ = local.tm_min;
    char heading[minute_line_capacity];
    const std::size_t length = std::strftime(heading, sizeof heading, minute_line_format, &local);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof(memory);
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory));
    text.write(heading, length);
    text << " ---- " << memory.WorkingSetSize / 1024 << "KiB -- " << memory.PageFaultCount
         << "cs -- " << timer_->corrections() << "j" << " ----\n";
  }
  text << "  " << std::setfill('0') << std::setw(2) << local.tm_sec << "." << std::setw(4)
       << t.nsec / nanoseconds_per_prefix_unit;
  out << text.str();
}

std::string timetracker::get_time_prefix(const xtime& t) {
  std::ostringstream text;
  write_time_prefix(text, t);
  return text.str();
}

}  // namespace qvell
