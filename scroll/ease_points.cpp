#include "scroll/ease_points.h"

#include <algorithm>

namespace scroll {

bool ease_point_list::at(int i, ease_point& out) const {
  if (i < 0 || points.empty()) return false;
  const int count = static_cast<int>(points.size());
  if (i >= count && loop_length < 0) return false;
  out = points[static_cast<size_t>(i % count)];
  out.scroll_position += static_cast<float>(i / count) * loop_length;
  return true;
}

int ease_point_list::find(const std::string& name) const {
  if (name.empty()) return -1;
  for (size_t i = 0; i < points.size(); ++i)
    if (points[i].name == name) return static_cast<int>(i);
  return -1;
}

void ease_point_list::reset(float loop) {
  loop_length = loop;
  previous = -1;
  next = 0;
}

float ease_ramp(float a, float b, float c, float d) {
  if (c == 0) return (a + b) / 2;
  if (d <= 0) return a;
  if (c <= d) return b;
  return a * (c - d) / c + b * d / c;
}

float ease_factor(ease_point_list& list, float x) {
  ease_point p;
  if (list.at(list.next, p)) {
    while (x > p.scroll_position) {
      list.previous = list.next;
      ++list.next;
      if (!list.at(list.next, p)) break;
    }
  }
  float f = ease_full;
  if (list.at(list.previous, p))
    f = ease_ramp(ease_minimum, ease_full, p.in_length, x - p.scroll_position);
  if (list.at(list.next, p))
    f = std::min(f, ease_ramp(ease_minimum, ease_full, p.out_length, p.scroll_position - x));
  return f;
}

}  // namespace scroll
