#pragma once
// A point in time or a span: seconds since 1970-01-01 UTC and nanoseconds. Every result of the
// arithmetic here is normalised: 0 <= nsec < 1'000'000'000, negative spans borrow from sec.
#include "qvell/export.h"

#include <cstdint>
#include <ostream>

namespace qvell {

struct xtime {
  std::int64_t sec = 0;
  std::int32_t nsec = 0;
};

const std::int64_t nanoseconds_per_second = 1000000000;

inline xtime make_xtime(std::int64_t sec, std::int64_t nsec) {
  sec += nsec / nanoseconds_per_second;
  nsec %= nanoseconds_per_second;
  if (nsec < 0) {
    nsec += nanoseconds_per_second;
    --sec;
  }
  xtime t;
  t.sec = sec;
  t.nsec = static_cast<std::int32_t>(nsec);
  return t;
}

inline xtime operator+(const xtime& a, const xtime& b) {
  return make_xtime(a.sec + b.sec, std::int64_t(a.nsec) + b.nsec);
}
inline xtime operator-(const xtime& a, const xtime& b) {
  return make_xtime(a.sec - b.sec, std::int64_t(a.nsec) - b.nsec);
}
inline xtime operator-(const xtime& a) { return make_xtime(-a.sec, -std::int64_t(a.nsec)); }
inline bool operator<(const xtime& a, const xtime& b) {
  return a.sec < b.sec || (a.sec == b.sec && a.nsec < b.nsec);
}
inline bool operator>(const xtime& a, const xtime& b) { return b < a; }
inline bool operator<=(const xtime& a, const xtime& b) { return !(b < a); }
inline bool operator>=(const xtime& a, const xtime& b) { return !(a < b); }
inline bool operator==(const xtime& a, const xtime& b) {
  return a.sec == b.sec && a.nsec == b.nsec;
}
inline bool operator!=(const xtime& a, const xtime& b) { return !(a == b); }

inline xtime milliseconds(std::int64_t ms) { return make_xtime(0, ms * 1000000); }

// The wall clock (UTC) of the current time source.
QVELL_API xtime xtime_get();

// The wall clock plus the milliseconds.
QVELL_API xtime time_after(unsigned long milliseconds);

// Whole milliseconds from the wall clock to t, rounded to the nearest; 0 when t has come.
QVELL_API unsigned long milliseconds_until(const xtime& t);

// "2024-03-01T12:05:09,123456Z"; the plain seconds count when t is outside the calendar.
QVELL_API std::ostream& write_iso_time(std::ostream& out, const xtime& t);

// The span in seconds with an SI prefix chosen so that the figure has up to about three
// digits before the point: "250.00ms", "1.50s", "316.23ks".
QVELL_API std::ostream& write_duration(std::ostream& out, const xtime& span);

}  // namespace qvell
