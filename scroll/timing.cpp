#include "scroll/timing.h"

#include <limits>

namespace scroll {

namespace {

// The bisection stops when the interval is this narrow (single precision).
constexpr float speed_tolerance = 1e-10f;
// The halving that brackets the wanted time from below gives up after this many steps: the
// speed has then reached the smallest single-precision numbers.
constexpr int max_halvings = 160;

void restore(ease_point_list& list, const timing_context& c) {
  list.reset(c.loop ? c.length : -1.0f);
}

}  // namespace

float total_time(ease_point_list& list, const timing_context& c, float speed) {
  if (speed <= 0) return 0;
  float p = c.start_pos;
  const float end = c.length + c.area;
  if (list.empty()) return static_cast<float>((end - p) / (speed * c.field_rate));

  list.reset(-1);
  unsigned n = 0;
  bool stuck = false;
  while (p <= end) {
    const float q = p;
    p = q + ease_factor(list, q) * speed;
    if (p <= q) {
      stuck = true;
      break;
    }
    ++n;
    ease_point next;
    if (list.at(list.next, next) && q < next.scroll_position && next.scroll_position <= p) {
      if (next.pause_time < 0) break;
      if (next.pause_time > 0) n += static_cast<unsigned>(next.pause_time * c.field_rate);
    }
  }
  restore(list, c);
  if (stuck) return std::numeric_limits<float>::infinity();
  return static_cast<float>(n / c.field_rate);
}

float speed_for_time(ease_point_list& list, const timing_context& c, float target, float& total) {
  const float distance = c.length + c.area - c.start_pos;
  const float fastest_time = total_time(list, c, fastest_speed);
  if (target <= fastest_time) {
    total = fastest_time;
    return fastest_speed;
  }
  if (list.empty()) {
    total = target;
    return distance / (target * static_cast<float>(c.field_rate));
  }
  if (distance <= 0) {
    // The content has passed before it starts: every speed takes no time at all.
    total = fastest_time;
    return fastest_speed;
  }

  auto g = [&](float v) { return total_time(list, c, v) - target; };
  float s = distance / (2 * target);
  for (int i = 0; i < max_halvings && target > total_time(list, c, s); ++i) s /= 2;

  float lo = s, hi = fastest_speed;
  float m = (lo + hi) / 2;
  if (hi - lo > speed_tolerance) {
    float g_lo = g(lo);
    while (true) {
      m = (lo + hi) / 2;
      if (m == hi || m == lo) break;
      const float g_m = g(m);
      if (g_m == 0) break;
      if (g_m * g_lo < 0) {
        hi = m;
      } else {
        lo = m;
        g_lo = g_m;
      }
      if (hi - lo <= speed_tolerance) break;
    }
  }
  total = total_time(list, c, m);
  return m;
}

}  // namespace scroll
