#include "scroll/ease_points.h"

#include <algorithm>
#include <cmath>

namespace scroll {

bool ease_point_list::locate(int i, const ease_point*& point, float& position) const {
  if (i < 0) return false;
  const int count = static_cast<int>(points.size());
  if (i < count) {
    point = &points[static_cast<size_t>(i)];
    position = point->scroll_position;
    return true;
  }
  if (count == 0 || !repeats()) return false;
  point = &points[static_cast<size_t>(i % count)];
  position = point->scroll_position + static_cast<float>(i / count) * loop_length;
  return true;
}

bool ease_point_list::at(int i, ease_point& out) const {
  const ease_point* p = nullptr;
  float position = 0;
  if (!locate(i, p, position)) return false;
  out = *p;
  out.scroll_position = position;
  return true;
}

ease_neighbours ease_point_list::around() const {
  ease_neighbours n;
  if (!locate(previous, n.previous, n.previous_at)) n.previous = nullptr;
  if (!locate(next, n.next, n.next_at)) n.next = nullptr;
  return n;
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

namespace {

// The list's indices stay far below the largest int, however long a loop runs.
constexpr int index_limit = 1 << 30;

// Moves next on by whole cycles while x lies more than one cycle beyond it.
void skip_cycles(ease_point_list& list, float x) {
  const ease_point* p = nullptr;
  float position = 0;
  if (!list.repeats() || !list.locate(list.next, p, position)) return;
  const double behind = (static_cast<double>(x) - position) / list.loop_length;
  if (!(behind > 2)) return;
  const int count = static_cast<int>(list.points.size());
  const double room = static_cast<double>(index_limit - list.next) / count;
  const double cycles = std::min(std::floor(behind) - 1, room);
  if (cycles < 1) return;
  list.next += static_cast<int>(cycles) * count;
  list.previous = list.next - 1;
}

}  // namespace

float ease_factor(ease_point_list& list, float x) {
  skip_cycles(list, x);
  const ease_point* p = nullptr;
  float position = 0;
  // Past the skip, x lies at most two cycles beyond next: this many steps pass them all.
  const int most_steps = 3 * static_cast<int>(list.points.size()) + 3;
  if (list.locate(list.next, p, position)) {
    for (int steps = 0; x > position && steps < most_steps && list.next < index_limit; ++steps) {
      list.previous = list.next;
      ++list.next;
      if (!list.locate(list.next, p, position)) break;
    }
  }
  return list.around().factor(x);
}

}  // namespace scroll
