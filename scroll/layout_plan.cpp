#include "scroll/layout_plan.h"

#include "scroll/scroll_axis.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace scroll {

namespace {

// Loop copies fill at least this many areas.
constexpr float loop_fill_areas = 2.1f;
// Content whose cycle adds little or no length would need copies beyond count to fill the
// areas: the loop copies stop once their own sizes would have filled them, and at most this
// many are made however small the elements are.
constexpr size_t max_loop_copies = 1024;

// FNV-1a over the bytes of a value.
void mix(std::uint64_t& digest, float v) {
  unsigned char bytes[sizeof v];
  std::memcpy(bytes, &v, sizeof v);
  for (unsigned char b : bytes) digest = (digest ^ b) * 1099511628211ull;
}

}  // namespace

void ease_point_log::describe(const std::vector<ease_point>& points, int mode) {
  std::uint64_t digest = 14695981039346656037ull;
  mix(digest, static_cast<float>(points.size()));
  for (const ease_point& p : points) {
    mix(digest, screen_factor(mode, p.screen_alignment));
    mix(digest, p.element_alignment);
    mix(digest, p.scroll_position);
  }
  if (described_ && digest == last_) return;
  described_ = true;
  last_ = digest;
  for (const ease_point& p : points)
    out_ << "ease point screen alignment " << screen_factor(mode, p.screen_alignment)
         << " element alignment " << p.element_alignment << " scroll pos " << p.scroll_position
         << "\n";
}

layout_plan plan_layout(const layout_settings& settings,
                        const std::vector<const scroll_element*>& elements,
                        ease_point_log& ease_log) {
  layout_plan plan;
  const scroll_axis axis = axis_of(settings.mode, 1, 1);
  const VECTOR3 n = -axis.direction;
  const float area = settings.area;

  auto after = [&](const scroll_element& e, const VECTOR3& r) {
    return r + n * (e.space_after + settings.spacing) + component_product(e.size, n);
  };

  // Room for the first pass and, when looping, a second: a long list then grows no array.
  plan.copies.reserve(elements.size() * (settings.loop ? 2 : 1));
  VECTOR3 r(0, 0, 0);
  for (size_t i = 0; i < elements.size(); ++i) {
    const scroll_element& e = *elements[i];
    r = r + n * e.space_before;
    const float edge = length(r);
    const float along = along_axis(settings.mode, e.size);
    for (const ease_point& source : e.ease_points) {
      ease_point p = source;
      const float g = element_factor(settings.mode, p.element_alignment);
      const float s = screen_factor(settings.mode, p.screen_alignment);
      p.scroll_position = s * area + edge + g * along;
      p.layout_position = edge + g * along;
      p.length = along;
      plan.ease_points.push_back(p);
    }
    plan.copies.push_back({i, edge});
    r = after(e, r);
  }
  plan.length = length(r);
  ease_log.describe(plan.ease_points, settings.mode);

  std::stable_sort(plan.ease_points.begin(), plan.ease_points.end(),
                   [](const ease_point& a, const ease_point& b) {
                     return a.scroll_position < b.scroll_position;
                   });

  if (settings.loop && !elements.empty()) {
    const float fill = area * loop_fill_areas;
    // What the loop copies cover by their own extent along the axis, overlaps not subtracted.
    double covered = 0;
    const size_t first_pass = plan.copies.size();
    for (;;) {
      const VECTOR3 before = r;
      for (size_t i = 0; i < elements.size(); ++i) {
        const scroll_element& e = *elements[i];
        r = r + n * e.space_before;
        plan.copies.push_back({i, length(r)});
        r = after(e, r);
        covered += std::fabs(along_axis(settings.mode, e.size)) +
                   std::max(0.0f, e.space_before + e.space_after + settings.spacing);
      }
      if (!(length(r) < fill)) break;
      // Content that overlaps itself (a cycle well below its own extent) stops once its
      // extent would have filled the areas; content laid end to end never does.
      const bool overlapping = !(covered < fill) && 2 * static_cast<double>(length(r)) < covered;
      if (r == before || overlapping || plan.copies.size() - first_pass >= max_loop_copies) {
        plan.short_cycle = true;
        break;
      }
    }
  }
  plan.laid_length = length(r);
  return plan;
}

}  // namespace scroll
