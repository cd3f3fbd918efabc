#pragma once
// What filling a ring costs the GLU tessellator, told before the ring is given to it. The map
// plug-ins fill on the host's thread, and the tessellator's time grows far faster than a ring's
// size where many edges stand side by side or cross, so each fill takes its rings within a
// budget and leaves out what would pass it. The estimate itself must stay a small part of the
// fill: a plain ring costs one pass over its points. The budget prices each estimate as the
// fills before it measured the machine (calibration.h), and is charged what each fill took.
#include "plugins/fillcost/calibration.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fill_cost {

struct point {
  float x, y;
  bool operator==(const point& o) const { return x == o.x && y == o.y; }
};

// The most time the fills of one host call may take together: a tenth of a second.
constexpr work default_budget = 100'000'000;

// The tessellator's own vertex cache: a ring of up to this many points it keeps, and fills as one
// fan when the fan turns one way, without building a mesh.
constexpr std::size_t fan_vertices = 100;

struct ring_estimate {
  // False when a coordinate is not a finite float: the tessellator cannot place the ring.
  bool finite = true;
  // The estimated time on a quiet machine; when it passes the limit it was asked with, only
  // that it does is sure.
  work cost = 0;
};

// The work of tessellating the ring's n points (its closing point not repeated), as given to the
// tessellator in one contour. A convex ring of at most 100 points is filled as a fan; any other
// runs the tessellator's sweep, whose cost a point grows with the ring; the places where the ring
// turns back along the sweep walk the edges the sweep line crosses there; and every place where
// two edges cross becomes a vertex of its own. The crossings are not looked for when the rest
// passes limit.
ring_estimate estimate(const point* ring, std::size_t n, work limit);

// A ring that a budget took: what it was estimated at and charged, until it is filled.
struct taken_ring {
  std::size_t vertices = 0;
  work estimate = 0, charged = 0;
};

// Takes rings for fills until its budget is spent.
class budget {
 public:
  explicit budget(work total = default_budget) : total_(total), left_(total) {}
  // fill: filled now, charged its price until it is filled; later: does not fit in what is
  // left but would in a whole budget (and when less than a hundredth of the budget is left,
  // every ring after it waits as well); not_finite: can never be filled; over_budget: alone
  // more than a whole budget at the price the machine gives now. Every verdict but fill and
  // later is counted among those left out.
  enum verdict { fill, not_finite, over_budget, later };
  // When the ring is to be filled, taken tells what to settle once it is.
  verdict take(const point* ring, std::size_t n, taken_ring* taken = nullptr);
  // The ring was filled in took nanoseconds: charged that in place of its price, and the
  // machine's prices learn from it.
  void filled(const taken_ring& ring, work took);
  // Work done outside the tessellator that the fills of the budget need (tracing an outline).
  void spend(work w) { left_ = w >= left_ ? 0 : left_ - w; }
  work left() const { return left_; }
  bool whole() const { return left_ == total_; }
  std::size_t left_out_not_finite() const { return not_finite_; }
  std::size_t left_out_over_budget() const { return over_budget_; }
  // Starts over with the whole budget at the time now; the counts of what was left out and
  // what the fills taught stay.
  void refill(work now = 0) {
    left_ = total_;
    closed_ = false;
    now_ = now;
  }
  calibration& prices() { return prices_; }
  // For tests of the plug-ins, which cannot set how long the tessellator takes: above 0, every
  // fill is taken to have taken its estimate times this, whatever the clock said.
  void measure_fills_as(double times_estimate) { measured_as_ = times_estimate; }

 private:
  work total_, left_;
  work now_ = 0;  // when the budget was last filled
  // Once a ring had to wait with next to nothing left, every later one waits too, unpriced: the
  // rings that this call cannot take cost nothing more to look at.
  bool closed_ = false;
  std::size_t not_finite_ = 0, over_budget_ = 0;
  double measured_as_ = 0;
  calibration prices_;
};

// The budget of the host call in hand, one for all the fills that call makes, in every plug-in
// file of the process: ten instances drawn in one render share it, and so do a shape viewer and
// an E00 fill renderer, and what their fills teach of the machine's prices. A new host call is
// told by the host's field counter, or by an instance that asks again within one field (the host
// draws the scene once more). An instance the counter does not move for and that did not fill
// in the call before counts against that call's budget: never more than one budget is spent in
// a call.
class call_budget {
 public:
  // The budget for a fill of instance in the host's field.
  static budget& of(const void* instance, long long field);
  // Whether the budget is the process's, found or made where every plug-in file finds it, or,
  // when that could not be made, this plug-in file's own.
  static bool shared_by_the_process();
  // The budget of the call in hand, to look at or to set for a test; asking starts no call.
  static budget& in_hand();

 private:
  std::uint64_t call_ = 0;           // the call the instances below asked in
  std::vector<const void*> filled_;  // the instances of this plug-in file that asked in it
};

}  // namespace fill_cost
