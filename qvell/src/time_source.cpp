/*
 * Supplies wall time and a performance counter through one replaceable process-wide time_source.
 * system_clocks reads the Windows clocks; current_time_source() and set_time_source() share a
 * single pointer guarded by current_mutex, and setting a null source puts the system clocks back.
 * manual_time_source moves only through advance(), sleep() and shift_wall(), so time can be driven
 * by hand.
 */
#include "qvell/time_source.h"

#include <windows.h>

#include <boost/make_shared.hpp>

namespace qvell {

namespace {

// FILETIME counts 100 ns steps from 1601-01-01; this many lie before 1970-01-01.
const std::int64_t filetime_unix_epoch = 116444736000000000LL;
const std::int64_t filetime_steps_per_second = 10000000;

class system_clocks : public time_source {
public:
  xtime wall_time() override {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    // The two halves join into one 64-bit count shifted to 1970; 12345678 steps past 1970 give 1 s
    // and 2345678 * 100 = 234567800 ns.
    const std::int64_t steps =
        ((std::int64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime) - filetime_unix_epoch;
    return make_xtime(steps / filetime_steps_per_second,
                      (steps % filetime_steps_per_second) * 100);
  }
  std::int64_t counter() override {
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return count.QuadPart;
  }
  std::int64_t counter_frequency() override {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
  }
  void sleep(unsigned long milliseconds) override { Sleep(milliseconds); }
};

std::mutex current_mutex;

time_source_ptr& current() {
  // Built with the system clocks on first use and returned by reference so set_time_source can
  // replace it; both callers hold current_mutex.
  static time_source_ptr source = system_time_source();
  return source;
}

}  // namespace

time_source::~time_source() = default;

time_source_ptr system_time_source() {
  static const time_source_ptr clocks = boost::make_shared<system_clocks>();
  return clocks;
}

time_source_ptr current_time_source() {
  std::lock_guard<std::mutex> lock(current_mutex);
  return current();
}

time_source_ptr set_time_source(time_source_ptr source) {
  if (!source) source = system_time_source();
  std::lock_guard<std::mutex> lock(current_mutex);
  time_source_ptr previous = current();
  current() = source;
  return previous;
}

manual_time_source::manual_time_source(xtime start, xtime tick)
    : wall_base_(start), tick_(tick) {}

xtime manual_time_source::wall_time() {
  std::lock_guard<std::mutex> lock(mutex_);
  const xtime wall = wall_base_ + elapsed_;
  const std::int64_t tick_ns = tick_.sec * nanoseconds_per_second + tick_.nsec;
  // A tick of zero or less leaves the wall time unrounded.
  if (tick_ns <= 0) return wall;
  // Nanoseconds since 1970 fit 64 bits until the 23rd century.
  const std::int64_t total = wall.sec * nanoseconds_per_second + wall.nsec;
  // Rounds down to a multiple of the tick, also before 1970: with a tick of 10 ns and total -15,
  // ((-15 % 10) + 10) % 10 = 5, giving -20.
  const std::int64_t floored = total - (((total % tick_ns) + tick_ns) % tick_ns);
  return make_xtime(0, floored);
}

std::int64_t manual_time_source::counter() {
  std::lock_guard<std::mutex> lock(mutex_);
  return elapsed_.sec * frequency + elapsed_.nsec / (nanoseconds_per_second / frequency);
}

std::int64_t manual_time_source::counter_frequency() { return frequency; }

void manual_time_source::sleep(unsigned long ms) { advance(milliseconds(ms)); }

void manual_time_source::advance(xtime span) {
  std::lock_guard<std::mutex> lock(mutex_);
  elapsed_ = elapsed_ + span;
}

void manual_time_source::shift_wall(xtime delta) {
  std::lock_guard<std::mutex> lock(mutex_);
  wall_base_ = wall_base_ + delta;
}

}  // namespace qvell
