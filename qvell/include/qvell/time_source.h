#pragma once
// Where the library reads the time. Every wall-clock and performance-counter reading goes
// through the current time source, so that tests can set the time instead of waiting for it.
#include "qvell/export.h"
#include "qvell/xtime.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <mutex>

namespace qvell {

class QVELL_API time_source {
public:
  virtual ~time_source();
  // The wall clock, UTC, with the system's coarse tick.
  virtual xtime wall_time() = 0;
  // The performance counter and its counts per second.
  virtual std::int64_t counter() = 0;
  virtual std::int64_t counter_frequency() = 0;
  virtual void sleep(unsigned long milliseconds) = 0;
};

typedef boost::shared_ptr<time_source> time_source_ptr;

// The system's clocks: GetSystemTimeAsFileTime, QueryPerformanceCounter, Sleep.
QVELL_API time_source_ptr system_time_source();

QVELL_API time_source_ptr current_time_source();

// Makes the source current for the whole process and answers the previous one; an empty
// pointer brings back the system's clocks.
QVELL_API time_source_ptr set_time_source(time_source_ptr source);

// A clock that moves only when told to. The counter runs at 10 MHz with the true time; the
// wall clock shows the true time plus an offset, rounded down to its tick, as the system's
// coarse wall clock does. Sleeping advances the true time.
class QVELL_API manual_time_source : public time_source {
public:
  static const std::int64_t frequency = 10000000;

  explicit manual_time_source(xtime start, xtime tick = milliseconds(10));

  xtime wall_time() override;
  std::int64_t counter() override;
  std::int64_t counter_frequency() override;
  void sleep(unsigned long milliseconds) override;

  // Time passes for both clocks.
  void advance(xtime span);
  // The wall clock is set (forward or back) without the counter moving.
  void shift_wall(xtime delta);

private:
  std::mutex mutex_;
  xtime elapsed_;
  xtime wall_base_;
  xtime tick_;
};

// Makes a source current for the lifetime of a scope.
class scoped_time_source {
public:
  explicit scoped_time_source(time_source_ptr source)
      : previous_(set_time_source(source)) {}
  ~scoped_time_source() { set_time_source(previous_); }
  scoped_time_source(const scoped_time_source&) = delete;
  scoped_time_source& operator=(const scoped_time_source&) = delete;

private:
  time_source_ptr previous_;
};

}  // namespace qvell
