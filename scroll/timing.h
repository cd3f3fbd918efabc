#pragma once
// How long a scroll takes at a speed, and which speed makes it take a wanted time. Speeds are
// scene units per video field at an ease factor of 1; times are seconds.
#include "scroll/ease_points.h"

#include <limits>

namespace scroll {

struct timing_context {
  float length = 0;       // the content's length along the axis
  float area = 0;         // the area's size along the axis (0 for an unknown mode)
  float start_pos = 0;    // where the scroll starts
  double field_rate = 50; // video fields per second
  bool loop = false;
  // When set, counts the turns of the estimate's loop (a run of equal steps counts as one):
  // the work an estimate or a search costs, for tests and benchmarks.
  unsigned long long* turns = nullptr;
};

// The host's refresh-rate answer as fields per second. Hosts differ in what they answer: a
// period in seconds (1/50) or a rate (50). No host renders below one field a second, so an
// answer below 1 is a period and is turned over; a failed, zero, negative or non-finite answer
// gives the fallback (the video field rate).
double refresh_rate_of(float answer, double fallback);

// A count of fields from seconds times fields per second, truncated and held to the range of
// the integer it is kept in (a huge pause waits as long as the count can say); not a number
// and below zero give 0.
template <typename Count>
Count whole_fields(double seconds_times_rate) {
  if (!(seconds_times_rate > 0)) return 0;
  const double most = static_cast<double>(std::numeric_limits<Count>::max());
  return seconds_times_rate >= most ? std::numeric_limits<Count>::max()
                                    : static_cast<Count>(seconds_times_rate);
}

// The fastest speed the search offers.
constexpr float fastest_speed = 100;
// The longest total time a scroll shows (the most `totalTime` holds).
constexpr float longest_time = 100000;

// Seconds from the start position until the content has passed (length + area), pauses
// included (in video fields), ending at the first stop point. Resets the list's indices while
// counting and leaves it reset with the loop length the layout gave it. 0 when the content has
// passed before the start position; the longest time when the scroll takes longer, or can no
// longer move at this speed in single precision (it never ends).
//
// The count follows the running scroll field by field in single precision; where the speed
// factor stays the same and the steps are equal, a run of steps is taken at once, with exactly
// the result the single steps give.
float total_time(ease_point_list& list, const timing_context& c, float speed);

// The speed whose total time meets target; total receives that speed's total time. At most
// the fastest speed; a target below its time gives the fastest speed and that time. Where no
// speed the search tries comes within a field of the target, the one whose total is nearest in
// whole fields.
float speed_for_time(ease_point_list& list, const timing_context& c, float target, float& total);

// Whether a total time found for a wanted time misses it by more than one field, counted in
// whole fields (decimal seconds are not exact in single precision).
bool misses_time(float total, float target, double field_rate);

}  // namespace scroll
