#pragma once
// Ease points: places inside elements where the scroll slows down, may pause or stop, and
// speeds up again; the list the layout fills with them, and the speed factor they give at any
// scroll position.
#include <algorithm>
#include <string>
#include <vector>

namespace scroll {

struct ease_point {
  float scroll_position = 0;  // scroll position at which the point is reached (computed)
  float layout_position = 0;  // distance of the aligned point from the layout's start (computed)
  float length = 0;           // the element's size along the axis (computed)
  float out_length = 0;       // scroll distance before the point over which the scroll slows
  float in_length = 0;        // scroll distance after the point over which it speeds up
  float pause_time = -1;      // seconds to wait at the point; negative: stop there
  float element_alignment = 0.5f;  // 0 the element's left or bottom edge, 1 its right or top
  float screen_alignment = 0.5f;   // 0 left or bottom of the area, 1 right or top
  std::string name;                // element name, "/", the point's own name
};

// The slope of the speed near a point: a at the point, b at distance c or more, linear between;
// (a + b) / 2 for a length c of 0.
inline float ease_ramp(float a, float b, float c, float d) {
  if (c == 0) return (a + b) / 2;
  if (d <= 0) return a;
  if (c <= d) return b;
  return a * (c - d) / c + b * d / c;
}

// The slowest and the full speed factor.
constexpr float ease_minimum = 0.01f;
constexpr float ease_full = 1.0f;

// The two points the speed factor depends on, each with its scroll position (shifted by whole
// cycles while looping); null where there is none.
struct ease_neighbours {
  const ease_point* previous = nullptr;
  float previous_at = 0;
  const ease_point* next = nullptr;
  float next_at = 0;

  // The factor at x: the slower of the speed-up after the previous point and the slow-down
  // before the next.
  float factor(float x) const {
    float f = ease_full;
    if (previous) f = ease_ramp(ease_minimum, ease_full, previous->in_length, x - previous_at);
    if (next) f = std::min(f, ease_ramp(ease_minimum, ease_full, next->out_length, next_at - x));
    return f;
  }
};

// The points of all elements in ascending scroll position, with the indices of the last point
// passed and of the next one. While looping (loop_length >= 0) the points repeat every cycle
// without being stored again.
class ease_point_list {
 public:
  std::vector<ease_point> points;
  float loop_length = -1;
  int previous = -1;
  int next = 0;

  // Point i, shifted by whole cycles while looping; false when there is none. A cycle of no
  // length repeats nothing: the points are not repeated then.
  bool at(int i, ease_point& out) const;
  // The same without a copy: the stored point and its shifted scroll position.
  bool locate(int i, const ease_point*& point, float& position) const;
  bool repeats() const { return loop_length > 0; }
  // The points at previous and next.
  ease_neighbours around() const;
  // Index of the first point of that name, -1 when none (also for an empty name).
  int find(const std::string& name) const;
  // previous = -1, next = 0, with the loop length given.
  void reset(float loop);
  bool empty() const { return points.empty(); }
};

// The speed factor at scroll position x. Moves the list's indices forward past the points
// that x has passed; they never move back (a reset does that). While looping, whole cycles
// behind x are passed in one step, so the work does not grow with the distance.
float ease_factor(ease_point_list& list, float x);

}  // namespace scroll
