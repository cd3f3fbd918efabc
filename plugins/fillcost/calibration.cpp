/*
 * Turns timed fills into a factor that scales fill estimates. learn stores the clamped
 * measured-over-estimated ratio in the ring's size class and keeps that class's median. factor
 * looks outward from the ring's class for the nearest class measured lately, then for any class
 * measured at all.
 */
#include "plugins/fillcost/calibration.h"

#include <algorithm>
#include <chrono>

namespace fill_cost {

work steady_now() {
  return static_cast<work>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count());
}

// The floor of log2 of n, capped at the last class. For example, 1000 halves nine times to reach
// 1, so it falls in class 9; 0 and 1 give class 0.
int calibration::class_of(std::size_t n) {
  int c = 0;
  while (n > 1 && c + 1 < classes) {
    n >>= 1;
    ++c;
  }
  return c;
}

double calibration::factor(std::size_t n, work now) const {
  const int at = class_of(n);
  auto measured = [&](int k, bool lately) {
    if (k < 0 || k >= classes) return false;
    const size_class& c = classes_[k];
    // A now earlier than last counts as recent, so a clock reading behind the stored time never
    // makes a class stale.
    return c.count > 0 && (!lately || now < c.last || now - c.last <= memory);
  };
  for (const bool lately : {true, false}) {
    for (int d = 0; d < classes; ++d) {
      // at+d is tried before at-d, so of two classes equally near, the larger wins.
      if (measured(at + d, lately)) return double(classes_[at + d].factor);
      if (measured(at - d, lately)) return double(classes_[at - d].factor);
    }
  }
  return 1;
}

work calibration::scaled(work estimate, double factor) {
  return work_of(double(estimate) * factor);
}

work calibration::price(work estimate, std::size_t n, work now) const {
  return scaled(estimate, factor(n, now));
}

void calibration::learn(std::size_t n, work estimate, work measured, work now) {
  size_class& c = classes_[class_of(n)];
  // Against an estimate of nothing, any time is out of range: kept as the highest factor.
  const double ratio = estimate ? double(measured) / double(estimate) : highest;
  c.ratio[c.next] = static_cast<float>(std::clamp(ratio, lowest, highest));
  // Wraps after kept slots, so the sixth ratio overwrites the first.
  c.next = static_cast<std::uint8_t>((c.next + 1) % kept);
  c.count = static_cast<std::uint8_t>(std::min(c.count + 1, kept));
  c.last = now;
  float r[kept];
  std::copy(c.ratio, c.ratio + c.count, r);
  std::sort(r, r + c.count);
  const int m = c.count / 2;
  // With count 4 and sorted ratios 0.5, 1, 2, 3, m is 2, so the factor is (1+2)/2 = 1.5.
  c.factor = c.count % 2 ? r[m] : (r[m - 1] + r[m]) / 2;
}

}  // namespace fill_cost
