#pragma once
// A time finer than the wall clock's 10 to 16 ms tick but kept close to it: the performance
// counter, anchored to the wall clock and re-anchored whenever the two drift apart by more
// than one wall-clock tick.
#include "qvell/export.h"
#include "qvell/time_source.h"
#include "qvell/xtime.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <mutex>
#include <utility>

namespace qvell {

class QVELL_API timer {
public:
  // Calibrates against the given source, or the current one when none is given; that sleeps
  // about ten wall-clock ticks.
  explicit timer(time_source_ptr source = time_source_ptr());
  timer(const timer&) = delete;
  timer& operator=(const timer&) = delete;

  // {wall time, precise time}, the precise time re-anchored when it lags the wall time or
  // leads it by more than the max lead.
  std::pair<xtime, xtime> now();
  xtime precise_now();

  void warm_up();

  // 0 when t has come; otherwise the number of precise readings until it does, or -1 as soon
  // as the remaining time grows between two readings (the clock was re-anchored backwards).
  int count_polls_until(const xtime& t);

  // The number of large re-anchorings: lagging by more than a second, leading by a second or
  // more.
  int corrections() const;
  xtime max_lead() const { return max_lead_; }

private:
  void calibrate();
  xtime counter_time(std::int64_t count) const;

  time_source_ptr source_;
  std::int64_t frequency_ = 1;
  xtime anchor_;
  xtime max_lead_;
  int corrections_ = 0;
  mutable std::mutex mutex_;  // guards anchor_ and corrections_
};

typedef boost::shared_ptr<timer> timer_ptr;

}  // namespace qvell
