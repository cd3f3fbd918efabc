#pragma once
// What filling a ring costs the GLU tessellator, told before the ring is given to it. The map
// plug-ins fill on the host's thread, and the tessellator's time grows far faster than a ring's
// size where many edges stand side by side or cross, so each fill takes its rings within a
// budget and leaves out what would pass it. The estimate itself must stay a small part of the
// fill: a plain ring costs one pass over its points.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fill_cost {

struct point {
  float x, y;
  bool operator==(const point& o) const { return x == o.x && y == o.y; }
};

// Units of work: about a nanosecond of the tessellator's time on the development machine.
using work = std::uint64_t;

// The most work one fill may take: about a tenth of a second.
constexpr work default_budget = 100'000'000;

struct ring_estimate {
  // False when a coordinate is not a finite float: the tessellator cannot place the ring.
  bool finite = true;
  // The estimated work; when it passes the limit it was asked with, only that it does is sure.
  work cost = 0;
};

// The work of tessellating the ring's n points (its closing point not repeated). A ring costs
// its setup, its vertices and the places where it turns back along the sweep; the tessellator's
// sweep keeps every edge that the sweep line
// crosses in a list it walks for each vertex, so the vertices times the most edges any line
// crosses; and every place where two edges cross becomes a vertex of its own, walked the same
// way. The crossings are not looked for when the rest passes limit.
ring_estimate estimate(const point* ring, std::size_t n, work limit);

// Takes rings for one fill until its budget is spent.
class budget {
 public:
  explicit budget(work total = default_budget) : left_(total) {}
  enum verdict { fill, not_finite, over_budget };
  // Whether the ring is filled; a ring that is counts against the budget, one that is not is
  // counted among those left out.
  verdict take(const point* ring, std::size_t n);
  std::size_t left_out_not_finite() const { return not_finite_; }
  std::size_t left_out_over_budget() const { return over_budget_; }

 private:
  work left_;
  std::size_t not_finite_ = 0, over_budget_ = 0;
};

}  // namespace fill_cost
