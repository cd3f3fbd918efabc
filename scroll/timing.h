#pragma once
// How long a scroll takes at a speed, and which speed makes it take a wanted time. Speeds are
// scene units per video field at an ease factor of 1; times are seconds.
#include "scroll/ease_points.h"

namespace scroll {

struct timing_context {
  float length = 0;       // the content's length along the axis
  float area = 0;         // the area's size along the axis (0 for an unknown mode)
  float start_pos = 0;    // where the scroll starts
  double field_rate = 50; // video fields per second
  bool loop = false;
};

// The fastest speed the search offers.
constexpr float fastest_speed = 100;

// Seconds from the start position until the content has passed (length + area), pauses
// included (in video fields), ending at the first stop point. Resets the list's indices while
// counting and leaves it reset with the loop length the layout gave it. Infinite when the
// scroll can no longer move at this speed in single precision.
float total_time(ease_point_list& list, const timing_context& c, float speed);

// The speed whose total time meets target; total receives that speed's total time. At most
// the fastest speed; a target below its time gives the fastest speed and that time.
float speed_for_time(ease_point_list& list, const timing_context& c, float target, float& total);

}  // namespace scroll
