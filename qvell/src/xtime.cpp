/*
 * Time helpers over xtime: the current wall time from the current time source, deadlines set and
 * measured in milliseconds, an ISO 8601 UTC text with microseconds, and a duration scaled by a
 * power of 1000 with two decimals.
 */
#include "qvell/xtime.h"

#include "qvell/time_source.h"

#include <cmath>
#include <ctime>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

namespace qvell {

namespace {
// The fraction written after the seconds of an ISO time: microseconds.
const int iso_fraction_digits = 6;
const std::int32_t nanoseconds_per_iso_fraction_unit = 1000;
const int max_prefix_group = 8;
const char* const larger_prefixes[] = {"", "k", "M", "G", "T", "P", "E", "Z", "Y"};
const char* const smaller_prefixes[] = {"", "m", "\xC2\xB5", "n", "p", "f", "a", "z", "y"};
}  // namespace

xtime xtime_get() { return current_time_source()->wall_time(); }

xtime time_after(unsigned long ms) {
  // 2500 ms becomes 2 s plus 500000000 ns.
  return xtime_get() + make_xtime(ms / 1000, std::int64_t(ms % 1000) * 1000000);
}

unsigned long milliseconds_until(const xtime& t) {
  const xtime now = xtime_get();
  if (!(t > now)) return 0;
  const xtime left = t - now;
  // Rounded to the nearest millisecond: 1.0006 s gives 1000 + (600000 + 500000) / 1000000 = 1001.
  const std::int64_t ms = left.sec * 1000 + (std::int64_t(left.nsec) + 500000) / 1000000;
  // A wait of ~49 days or more is capped below INFINITE rather than wrapped around.
  const std::int64_t cap = std::numeric_limits<std::uint32_t>::max() - 1;
  return static_cast<unsigned long>(ms < cap ? ms : cap);
}

std::ostream& write_iso_time(std::ostream& out, const xtime& t) {
  std::tm utc{};
  const __time64_t seconds = t.sec;
  // Seconds the conversion rejects are written as the bare count.
  if (_gmtime64_s(&utc, &seconds) != 0) return out << t.sec;
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << std::setfill('0') << std::setw(4) << utc.tm_year + 1900 << "-" << std::setw(2)
       << utc.tm_mon + 1 << "-" << std::setw(2) << utc.tm_mday << "T" << std::setw(2)
       << utc.tm_hour << ":" << std::setw(2) << utc.tm_min << ":" << std::setw(2) << utc.tm_sec
       << "," << std::setw(iso_fraction_digits) << t.nsec / nanoseconds_per_iso_fraction_unit
       << "Z";
  return out << text.str();
}

std::ostream& write_duration(std::ostream& out, const xtime& span) {
  const double d = double(span.sec) + double(span.nsec) * 1e-9;
  int group = 0;
  if (d != 0) {
    // The cast truncates toward zero: 0.5 s gives (-0.30 - 2.5) / 3 = -0.93, so group 0 and
    // "0.50s"; 1e6 s gives 1.17, so group 1 and "1000.00ks"; 5e-6 s gives -2.6, so group -2 and
    // 5.00 with the second smaller prefix.
    group = static_cast<int>((std::log10(std::fabs(d)) - 2.5) / 3);
    // Clamping keeps the index inside the nine-entry prefix tables.
    if (group > max_prefix_group) group = max_prefix_group;
    if (group < -max_prefix_group) group = -max_prefix_group;
  }
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << std::fixed << std::setprecision(2) << d / std::pow(10.0, 3 * group)
       << (group >= 0 ? larger_prefixes[group] : smaller_prefixes[-group]) << 's';
  return out << text.str();
}

}  // namespace qvell
