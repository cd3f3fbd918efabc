#include "qvell/timer.h"

#include <algorithm>
#include <vector>

namespace qvell {

namespace {
const int calibration_ticks = 10;
const int warm_up_readings = 1000;
// A wall clock finer than the time between two readings (wine's moves every 100 ns) never holds
// still across a counter reading; after this many tries the last pair is taken as it is.
const int max_stable_tries = 64;
// Corrections are counted by the whole seconds of the normalised difference: a lag of more
// than one second (-1.5 s is -2 s + 0.5 s), or a lead of a second or more.
const std::int64_t lag_correction_seconds = -2;
const std::int64_t lead_correction_seconds = 1;
}  // namespace

timer::timer(time_source_ptr source)
    : source_(source ? source : current_time_source()) {
  calibrate();
}

void timer::calibrate() {
  std::vector<xtime> ticks;
  for (int i = 0; i < calibration_ticks; ++i) {
    const xtime first = source_->wall_time();
    xtime next = source_->wall_time();
    while (next == first) {
      source_->sleep(1);
      next = source_->wall_time();
    }
    ticks.push_back(next - first);
  }
  std::sort(ticks.begin(), ticks.end());
  max_lead_ = ticks[calibration_ticks / 2];
  frequency_ = source_->counter_frequency();
  if (frequency_ <= 0) frequency_ = 1;
  const xtime wall = source_->wall_time();
  std::lock_guard<std::mutex> lock(mutex_);
  anchor_ = wall - counter_time(source_->counter());
}

xtime timer::counter_time(std::int64_t count) const {
  return make_xtime(count / frequency_, (count % frequency_) * nanoseconds_per_second / frequency_);
}

std::pair<xtime, xtime> timer::now() {
  xtime wall = source_->wall_time();
  xtime counted;
  xtime precise;
  for (int tries = 0;; ++tries) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      counted = counter_time(source_->counter());
      precise = counted + anchor_;
    }
    const xtime again = source_->wall_time();
    if (again == wall || tries + 1 >= max_stable_tries) break;
    wall = again;
  }
  const xtime diff = precise - wall;
  if (diff < xtime()) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (diff.sec <= lag_correction_seconds) ++corrections_;
    anchor_ = wall - counted;
    precise = wall;
  } else if (diff > max_lead_) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (diff.sec >= lead_correction_seconds) ++corrections_;
    anchor_ = wall - counted + max_lead_;
    precise = wall + max_lead_;
  }
  return std::make_pair(wall, precise);
}

xtime timer::precise_now() { return now().second; }

void timer::warm_up() {
  for (int i = 0; i < warm_up_readings; ++i) precise_now();
}

int timer::count_polls_until(const xtime& t) {
  xtime left = t - precise_now();
  if (left <= xtime()) return 0;
  int polls = 0;
  for (;;) {
    ++polls;
    const xtime now_left = t - precise_now();
    if (now_left <= xtime()) return polls;
    if (now_left > left) return -1;
    left = now_left;
  }
}

int timer::corrections() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return corrections_;
}

}  // namespace qvell
