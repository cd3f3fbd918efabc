#pragma once
// The time prefixes of log file lines: a minute line whenever the local hour or minute
// changes, then "  ss.ffff" before every line.
#include "qvell/export.h"
#include "qvell/timer.h"
#include "qvell/xtime.h"

#include <cstdint>
#include <ctime>
#include <ostream>
#include <string>

namespace qvell {

class QVELL_API timetracker {
public:
  timetracker();  // with a timer of its own
  explicit timetracker(timer_ptr shared_timer);

  // Local time of t: on a new hour or minute the line
  // "%Y-%m-%d %H:%M ---- %A ---- <working set>KiB -- <page faults>cs -- <corrections>j ----\n",
  // then always "  " the seconds in two digits "." and tenths of milliseconds in four.
  void write_time_prefix(std::ostream& out, const xtime& t);
  std::string get_time_prefix(const xtime& t);
  void append_time_prefix(std::string& out, const xtime& t);

  const timer_ptr& get_timer() const { return timer_; }

private:
  std::int64_t local_second_ = -1;  // the second that local_ holds
  std::tm local_{};
  int last_hour_ = -1;
  int last_minute_ = -1;
  timer_ptr timer_;
};

}  // namespace qvell
