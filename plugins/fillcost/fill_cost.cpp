#include "plugins/fillcost/fill_cost.h"

#include <algorithm>
#include <utility>

namespace fill_cost {

namespace {

// The tessellator's costs, measured (GLU on the development machine, processor time): a ring's
// setup; each vertex, the vertices of a ring past the first 128 at several times the cost of
// those before them (the ring's working memory outgrows the nearest caches: a round ring of
// 100 vertices fills in 7 us, one of 200 in 65 us, of 1,000 in 335 us); each place where the
// ring turns back along the sweep (a region of its own to split off and fill); each vertex for
// each edge the sweep line crosses beside it; and each crossing for each edge the sweep line
// crosses there.
constexpr work ring_cost = 1000, near_vertex_cost = 40, far_vertex_cost = 300, turn_cost = 1000,
               sweep_cost = 10, crossing_cost = 75;
constexpr std::size_t near_vertices = 128;

work vertices_cost(std::size_t n) {
  const std::size_t near = std::min(n, near_vertices);
  return near_vertex_cost * near + far_vertex_cost * (n - near);
}

// Where a ring turns back along one axis: the ends of its monotone runs. A line across the axis
// crosses each run at most once, so no line crosses more edges than there are runs, and a ring
// of two runs (every convex one) needs nothing more than this pass.
struct turns {
  std::vector<float> at;  // the coordinate of each turn, in ring order
  void clear() { at.clear(); }
};

// The coordinate along the axis.
inline float along(const point& p, bool x) { return x ? p.x : p.y; }

// The turns of the ring along the axis; the direction of an edge that does not move along it is
// that of the edge before.
void find_turns(const point* r, std::size_t n, bool x, turns& t) {
  t.clear();
  int first = 0, last = 0;
  std::size_t first_at = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float a = along(r[i], x), b = along(r[i + 1 == n ? 0 : i + 1], x);
    const int d = (b > a) - (b < a);
    if (d == 0) continue;
    if (last == 0) {
      first = d;
      first_at = i;
    } else if (d != last) {
      t.at.push_back(a);
    }
    last = d;
  }
  // The run that the ring's start cuts in two joins up across it.
  if (last != 0 && last != first) t.at.push_back(along(r[first_at], x));
}

// The most runs that one line across the axis meets: the deepest overlap of the runs' ranges.
std::uint64_t widest(const turns& t) {
  const std::size_t k = t.at.size();
  if (k <= 2) return k;
  static thread_local std::vector<std::pair<float, int>> ends;
  ends.clear();
  for (std::size_t j = 0; j < k; ++j) {
    const float a = t.at[j], b = t.at[j + 1 == k ? 0 : j + 1];
    ends.push_back({std::min(a, b), -1});  // a run starts before another ends at the same place
    ends.push_back({std::max(a, b), 1});
  }
  std::sort(ends.begin(), ends.end());
  std::int64_t open = 0, most = 0;
  for (const auto& e : ends) {
    open -= e.second;
    most = std::max(most, open);
  }
  return static_cast<std::uint64_t>(most);
}

// Which side of the line from p through q the point s lies on: 1 left, -1 right, 0 on it.
inline int side(const point& p, const point& q, const point& s) {
  const double v = (double(q.x) - p.x) * (double(s.y) - p.y) -
                   (double(q.y) - p.y) * (double(s.x) - p.x);
  return (v > 0) - (v < 0);
}

inline bool cross(const point& a, const point& b, const point& c, const point& d) {
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// The crossings of a ring that runs once each way along x: its two runs from the leftmost point
// to the rightmost are walked side by side, each edge tried against the other run's edges
// beside it.
std::uint64_t crossings_of_two_runs(const point* r, std::size_t n) {
  std::size_t left = 0, right = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (r[i].x < r[left].x) left = i;
    if (r[i].x > r[right].x) right = i;
  }
  const std::size_t upper = (right + n - left) % n, lower = (left + n - right) % n;  // edges
  auto up = [&](std::size_t j) -> const point& { return r[(left + j) % n]; };
  auto down = [&](std::size_t j) -> const point& { return r[(left + n - j) % n]; };
  std::uint64_t count = 0;
  std::size_t a = 0, b = 0;
  while (a < upper && b < lower) {
    count += cross(up(a), up(a + 1), down(b), down(b + 1));
    if (up(a + 1).x < down(b + 1).x)
      ++a;
    else
      ++b;
  }
  return count;
}

// The crossings of any ring: its edges in the order of their left ends, each tried against the
// edges still open there. Stops once count passes enough.
std::uint64_t crossings(const point* r, std::size_t n, std::uint64_t enough) {
  struct edge {
    float low, high;
    point a, b;
  };
  static thread_local std::vector<edge> edges;
  static thread_local std::vector<const edge*> open;
  edges.clear();
  open.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const point& a = r[i];
    const point& b = r[i + 1 == n ? 0 : i + 1];
    edges.push_back({std::min(a.x, b.x), std::max(a.x, b.x), a, b});
  }
  std::sort(edges.begin(), edges.end(),
            [](const edge& a, const edge& b) { return a.low < b.low; });
  std::uint64_t count = 0;
  for (const edge& e : edges) {
    std::size_t kept = 0;
    const float low_y = std::min(e.a.y, e.b.y), high_y = std::max(e.a.y, e.b.y);
    for (const edge* o : open) {
      if (o->high < e.low) continue;
      open[kept++] = o;
      if (std::max(o->a.y, o->b.y) < low_y || std::min(o->a.y, o->b.y) > high_y) continue;
      count += cross(e.a, e.b, o->a, o->b);
      if (count > enough) return count;
    }
    open.resize(kept);
    open.push_back(&e);
  }
  return count;
}

}  // namespace

ring_estimate estimate(const point* r, std::size_t n, work limit) {
  ring_estimate e;
  // NaN and the infinities are the values from which subtracting themselves leaves no zero.
  bool finite = true;
  for (std::size_t i = 0; i < n; ++i) finite &= (r[i].x - r[i].x == 0) & (r[i].y - r[i].y == 0);
  if (!finite) {
    e.finite = false;
    return e;
  }
  static thread_local turns tx, ty;
  find_turns(r, n, true, tx);
  find_turns(r, n, false, ty);
  const std::uint64_t runs_x = tx.at.size();
  // The sweep runs along either axis as the ring lies; the wider is counted.
  const std::uint64_t wide = std::max(widest(tx), widest(ty));
  e.cost = ring_cost + vertices_cost(n) + turn_cost * runs_x + sweep_cost * n * wide;
  if (e.cost > limit || n < 4 || wide < 2) return e;
  const std::uint64_t per_crossing = crossing_cost * wide;
  const std::uint64_t found = runs_x <= 2 ? crossings_of_two_runs(r, n)
                                          : crossings(r, n, (limit - e.cost) / per_crossing);
  e.cost += per_crossing * found;
  return e;
}

budget::verdict budget::take(const point* r, std::size_t n) {
  const ring_estimate e = estimate(r, n, left_);
  if (!e.finite) {
    ++not_finite_;
    return not_finite;
  }
  if (e.cost > left_) {
    ++over_budget_;
    return over_budget;
  }
  left_ -= e.cost;
  return fill;
}

}  // namespace fill_cost
