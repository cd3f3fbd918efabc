#pragma once
// The time-based mode of a scroll: the position as a function of time, for the progress
// percentage, post recording and non-linear editing, where any time may be asked for out of
// order. The table holds the scroll position at each video field from the start, built as far
// as asked, and while looping the period after which the content repeats.
#include "scroll/active_elements.h"
#include "scroll/ease_points.h"

#include <vector>

namespace scroll {

struct progress_entry {
  float position = 0;  // scroll position at this field
  int pause_left = 0;  // fields still to wait; -1 and below: stopped for good
  int next_point = 0;  // the ease-point list's next index after this field
};

struct progress_context {
  float start_pos = 0;
  float speed = 0;
  float laid_length = 0;
  float length = 0;
  double field_rate = 50;
  bool loop = false;
  // A stop point holds the scroll for ever (post recording or editing, without progress
  // animation); otherwise the time-based scroll goes through it.
  bool stops_hold = false;
};

struct progress_position {
  float position = 0;  // where the scroll stands
  double time = 0;     // the time in seconds that position belongs to (wrapped while looping)
};

class progress_table {
 public:
  std::vector<progress_entry> entries;  // entry k: the position at field k
  ease_point_list list;                 // its own copy of the scroll's ease points
  double loop_start = -1;               // seconds; -1 while not known
  double loop_size = -1;

  // The table grows at most to this many fields (more than six hours at 50 fields per second);
  // later times stay at its last entry unless the content loops.
  static constexpr size_t max_entries = 1u << 20;

  void reset() { entries.clear(); }
  bool empty() const { return entries.empty(); }

  // The position at x video fields from the start. Builds the table as far as needed from the
  // scroll's ease points, recording on the copies in use the time at which each is reached.
  progress_position evaluate(double x, const ease_point_list& ease_points,
                             const progress_context& c, std::vector<active_element>& copies,
                             unsigned copies_in_use);
};

}  // namespace scroll
