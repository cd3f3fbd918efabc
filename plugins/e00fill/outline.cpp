/*
 * Traces one polygon's outline from the arcs that bound it. The arcs come either from a walk of
 * the whole table or from arc_index, which keeps each polygon's arcs until the data's address or
 * generation changes. They are turned so that the polygon lies on their left, chained by nearest
 * start, and their points are written with near neighbours dropped.
 */
#include "plugins/e00fill/outline.h"

#include "plugins/e00reader/e00_link.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace e00_fill {

namespace {

struct running_arc {
  const e00_arc* arc;
  bool forward;
  // A backward arc reads its points from the last one: with 3 points, i = 0 gives k = 2.
  const float* point(int i) const {
    int k = forward ? i : arc->point_count - 1 - i;
    return arc->points + 2 * k;
  }
  const float* start() const { return point(0); }
  const float* end() const { return point(arc->point_count - 1); }
};

// Sum of |dx| and |dy|; it serves both the chain's gap test and the resolution test.
float distance(const float* a, const float* b) {
  return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]);
}

// The arcs with points of the table, each with the polygons it bounds; f is called with the arc
// running around its left polygon, then, unless that is the same, around its right one.
template <typename F>
void each_arc(const e00_data& data, F f) {
  // The clamp keeps a negative or oversized count inside the arcs array; the loop also stops at
  // the first null slot.
  const int count = std::clamp<int>(data.arc_count, 0, e00::arc_capacity);
  for (int i = 0; i < count && data.arcs[i]; ++i) {
    const e00_arc* a = data.arcs[i];
    // Arcs without points have no ends to chain by.
    if (a->point_count <= 0 || !a->points) continue;
    f(a->left_polygon, directed_arc{a, true});
    if (a->right_polygon != a->left_polygon) f(a->right_polygon, directed_arc{a, false});
  }
}

}  // namespace

outline_result trace_outline(const e00_data& data, int polygon, float max_gap, float resolution,
                             vertex* out, float box[4]) {
  std::vector<directed_arc> arcs;
  each_arc(data, [&](int p, directed_arc a) {
    // Caps each polygon's arcs at max_chain, as arcs_of does, so both paths give the same chain.
    if (p == polygon && arcs.size() < size_t(max_chain)) arcs.push_back(a);
  });
  return trace_outline(arcs.data(), static_cast<int>(arcs.size()), max_gap, resolution, out, box);
}

const std::vector<directed_arc>& arc_index::arcs_of(const e00_data& data, int polygon) {
  // A different data object or a new load makes the cached lists stale.
  if (&data != data_ || data.generation != generation_) {
    arcs_.clear();
    each_arc(data, [&](int p, directed_arc a) {
      std::vector<directed_arc>& list = arcs_[p];
      if (list.size() < size_t(max_chain)) list.push_back(a);
    });
    data_ = &data;
    generation_ = data.generation;
  }
  auto it = arcs_.find(polygon);
  // none_ gives a polygon without arcs a reference that stays valid.
  return it == arcs_.end() ? none_ : it->second;
}

std::uint64_t arc_index::trace_work(const std::vector<directed_arc>& arcs) {
  std::uint64_t points = 0;
  for (const directed_arc& a : arcs) points += static_cast<std::uint64_t>(a.arc->point_count);
  const std::uint64_t k = arcs.size();
  // For example, 3 arcs with 10 points in all give 2·9 + 40 = 58.
  return 2 * k * k + 4 * points;
}

outline_result trace_outline(const directed_arc* given, int count, float max_gap,
                             float resolution, vertex* out, float box[4]) {
  outline_result result;
  std::vector<running_arc> arcs;
  for (int i = 0; i < count; ++i)
    if (given[i].arc->point_count > 0 && given[i].arc->points)
      arcs.push_back({given[i].arc, given[i].forward});
  if (arcs.empty()) return result;

  std::vector<running_arc> chain{arcs[0]};
  std::vector<bool> used(arcs.size(), false);
  used[0] = true;
  while (chain.size() < arcs.size()) {
    const float* end = chain.back().end();
    int best = -1;
    float best_distance = 0;
    for (size_t j = 0; j < arcs.size(); ++j) {
      if (used[j]) continue;
      float d = distance(end, arcs[j].start());
      if (best < 0 || d < best_distance) {
        best = static_cast<int>(j);
        best_distance = d;
      }
    }
    // best is never -1 here: while the chain is shorter than arcs, at least one arc is unused.
    if (best_distance > max_gap) break;
    used[best] = true;
    chain.push_back(arcs[best]);
  }
  result.chained = static_cast<int>(chain.size());

  // Starting far away makes the first point always written.
  float last[2] = {e00::far_away, e00::far_away};
  for (const running_arc& a : chain) {
    for (int i = 0; i < a.arc->point_count; ++i) {
      const float* p = a.point(i);
      if (distance(p, last) <= resolution) continue;
      // The outline stops once out is full, at max_outline points.
      if (result.vertices == max_outline) return result;
      vertex& v = out[result.vertices++];
      v[0] = p[0];
      v[1] = p[1];
      v[2] = 0;
      e00::extend_box(box, p[0], p[1]);
      last[0] = p[0];
      last[1] = p[1];
    }
  }
  return result;
}

}  // namespace e00_fill
