#pragma once
// What the tessellator takes on this machine now, against the fill estimate. The estimate's
// table holds a quiet machine's costs; under load the tessellator's time for large rings grows
// four or five times as other work takes the shared caches, and a faster or quieter machine
// fills in less. So the fills themselves are timed, and each estimate is scaled by what the
// latest fills of rings of its size took against their estimates.
#include <cstddef>
#include <cstdint>

namespace fill_cost {

// Nanoseconds; for an estimate, of the tessellator's time on a quiet development machine.
using work = std::uint64_t;

// Nanoseconds on the steady clock: a fill holds the host call for its wall time, the thread's
// preemption included (and Windows counts a thread's own time only in 15.6 ms steps).
work steady_now();

// A time worked out in floating point, held below what a sum of two can overflow.
inline work work_of(double ns) {
  constexpr work most = ~work(0) >> 1;
  return ns >= double(most) ? most : static_cast<work>(ns);
}

class calibration {
 public:
  // Classes of ring size: a power of two of vertices each; the last holds every larger ring.
  static constexpr int classes = 18;
  // The factor stays within these: a fill that took far more or less than its estimate says
  // more about that moment (the thread put aside, a page fault) than about the machine.
  static constexpr double lowest = 0.25, highest = 8;
  // A class's measurements come first this long; then the nearest class measured since comes
  // before them, so that a size priced dear in a busy moment, and so not filled since, is
  // priced again from what the fills of other sizes show once the machine is quiet.
  static constexpr work memory = 10'000'000'000;

  // The factor for a ring of n vertices at the time now: the median of measured over estimated
  // of the latest fills of its class, or, when it has none lately, of the nearest class that has
  // (the larger of two as near); when no class has, the same from the older fills (a host call
  // after a pause is priced as the fills before the pause showed the machine); 1 when there
  // were none.
  double factor(std::size_t n, work now) const;
  // The estimate scaled by that factor.
  work price(work estimate, std::size_t n, work now) const;
  // The estimate scaled by a factor told before.
  static work scaled(work estimate, double factor);
  // A ring of n vertices estimated at estimate took measured to fill, at the time now.
  void learn(std::size_t n, work estimate, work measured, work now);

  static int class_of(std::size_t n);

 private:
  static constexpr int kept = 5;
  // The latest measured-over-estimated ratios, each new one over the oldest; this lies in
  // memory that every plug-in file shares, so it holds plain numbers only.
  struct size_class {
    float ratio[kept];
    float factor;  // their median, within the range; taken as often as a ring is priced
    std::uint8_t count, next;
    work last;  // when the latest was measured
  };
  size_class classes_[classes] = {};
};

}  // namespace fill_cost
