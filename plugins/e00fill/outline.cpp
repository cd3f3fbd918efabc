#include "plugins/e00fill/outline.h"

#include "plugins/e00reader/e00_link.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace e00_fill {

namespace {

struct directed_arc {
  const e00_arc* arc;
  bool forward;
  const float* point(int i) const {
    int k = forward ? i : arc->point_count - 1 - i;
    return arc->points + 2 * k;
  }
  const float* start() const { return point(0); }
  const float* end() const { return point(arc->point_count - 1); }
};

float distance(const float* a, const float* b) {
  return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]);
}

}  // namespace

outline_result trace_outline(const e00_data& data, int polygon, float max_gap, float resolution,
                             vertex* out, float box[4]) {
  outline_result result;
  // Arcs without points have no ends to chain by.
  std::vector<directed_arc> arcs;
  const int count = std::clamp<int>(data.arc_count, 0, e00::arc_capacity);
  for (int i = 0; i < count && data.arcs[i] && arcs.size() < size_t(max_chain); ++i) {
    const e00_arc* a = data.arcs[i];
    if (a->point_count <= 0 || !a->points) continue;
    if (a->left_polygon == polygon)
      arcs.push_back({a, true});
    else if (a->right_polygon == polygon)
      arcs.push_back({a, false});
  }
  if (arcs.empty()) return result;

  std::vector<directed_arc> chain{arcs[0]};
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
    if (best_distance > max_gap) break;
    used[best] = true;
    chain.push_back(arcs[best]);
  }
  result.chained = static_cast<int>(chain.size());

  float last[2] = {e00::far_away, e00::far_away};
  for (const directed_arc& a : chain) {
    for (int i = 0; i < a.arc->point_count; ++i) {
      const float* p = a.point(i);
      if (distance(p, last) <= resolution) continue;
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
