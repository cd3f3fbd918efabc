#include "scroll/timing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace scroll {

namespace {

// The bisection stops when the interval is this narrow (single precision).
constexpr float speed_tolerance = 1e-10f;
// The halving that brackets the wanted time from below gives up after this many steps: the
// speed has then reached the smallest single-precision numbers.
constexpr int max_halvings = 160;
// The search between the bracket's ends gives up after this many tries: single precision has
// no more speeds between them long before.
constexpr int max_tries = 200;
// How near the speed at which the scroll stops moving the search goes, relative to the speed.
constexpr float near_enough = 1.0f / 256;
// Fields are counted in this type and given back as an unsigned count.
constexpr unsigned long long most_fields = std::numeric_limits<unsigned>::max();
// A speed that just crosses an ease point reaches its speed-up a little further on than a speed
// a hair slower, so the total time falls with the speed in teeth of a few dozen fields rather
// than one field at a time, and the bracket may close over a count no speed in it gives. The
// speeds around it are then tried, at most this many, for one that gives the wanted count,
// and at most for as many turns of the count as the search took before them, or this many
// where it took fewer (about 10 ms).
constexpr int max_neighbour_tries = 64;
constexpr unsigned long long least_neighbour_work = 1ull << 20;

// Adds the work counted in a search to the caller's count when the search ends.
struct work_report {
  unsigned long long* to;
  unsigned long long done = 0;
  ~work_report() {
    if (to) *to += done;
  }
};

void restore(ease_point_list& list, const timing_context& c) {
  list.reset(c.loop ? c.length : -1.0f);
}

// The speed factor's two sides at q hold still for a while: before the next point, beyond
// its slow-down (or a zero slow-down, whose factor is constant), and beyond the speed-up
// after the previous point (or a zero one). Checked in single precision, as the factor is.
bool after_previous_is_steady(const ease_point_list& list, float q) {
  const ease_point* p = nullptr;
  float at = 0;
  if (!list.locate(list.previous, p, at)) return true;
  return p->in_length == 0 || p->in_length <= q - at;
}

bool before_next_is_steady(const ease_point_list& list, float q, float reached) {
  const ease_point* p = nullptr;
  float at = 0;
  if (!list.locate(list.next, p, at)) return true;
  // No step may reach the next point, nor may its slow-down begin.
  return reached < at && (p->out_length == 0 || p->out_length <= at - q);
}

// The single-precision grid a number lies on: its biased exponent; -1 for zero, subnormal,
// infinite and not-a-number values.
int grid_of(float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  const int biased = static_cast<int>((bits >> 23) & 0xff);
  return biased == 0 || biased == 0xff ? -1 : biased;
}

// The power-of-two span [low, 2 low) in magnitude of a number's grid.
bool span_of(float v, double& low) {
  const int grid = grid_of(v);
  if (grid < 0) return false;
  low = std::ldexp(1.0, grid - 127);
  return true;
}

// How many further steps of delta from p stay where the steps are known to be equal and the
// factor constant: within p's power-of-two span, at least one grid step from its ends (so
// every sum rounds on the same grid), before the end and before the next point's influence.
// Zero when fewer than two.
unsigned long long run_length(const ease_point_list& list, float p, double delta, float end) {
  double low = 0;
  if (!(delta > 0) || !span_of(p, low)) return 0;
  const double grid = std::ldexp(low, -23);
  const double from = p;
  // Positive positions grow towards the top of the span, negative ones towards its bottom.
  const double limit = p > 0 ? 2 * low - grid : -(low + grid);
  double k = std::floor((limit - from) / delta);
  k = std::min(k, std::floor((static_cast<double>(end) - from) / delta) + 1);
  const ease_point* next = nullptr;
  float at = 0;
  if (list.locate(list.next, next, at)) {
    k = std::min(k, std::ceil((static_cast<double>(at) - from) / delta) - 1);
    if (next->out_length != 0)
      k = std::min(k, std::floor((static_cast<double>(at) - next->out_length - from) / delta) + 1);
  }
  if (!(k >= 2)) return 0;
  k = std::min(k, static_cast<double>(most_fields));
  // The estimate above is in double precision; the conditions themselves are checked as the
  // single steps would meet them, and a run that misses them by rounding is shortened.
  for (int tries = 0; tries < 4 && k >= 2; ++tries, k = tries < 3 ? k - 1 : std::floor(k / 2)) {
    const float last = static_cast<float>(from + (k - 1) * delta);
    const float reached = static_cast<float>(from + k * delta);
    if (static_cast<double>(reached) != from + k * delta) continue;
    const double size = std::fabs(static_cast<double>(reached));
    if (!(size >= low + grid && size <= 2 * low - grid)) continue;
    if (!(last <= end) || !after_previous_is_steady(list, p) ||
        !before_next_is_steady(list, last, reached))
      continue;
    return static_cast<unsigned long long>(k);
  }
  return 0;
}

// Steps through a slow-down or a speed-up, where the factor changes at every step, with the
// factor worked out as ease_factor does for the points it stands between, without looking them
// up at every step. Stops before a step that ease_factor would take past the next point, that
// reaches it (its pause is the caller's), that would not move, and where the factor holds still
// again (the caller counts such runs at once); after a step past the end or the cap.
void step_through_ramp(const ease_point_list& list, float& p, float speed, float end,
                       unsigned long long cap, unsigned long long& n,
                       unsigned long long& turns) {
  const ease_neighbours at = list.around();
  while (p <= end && n <= cap) {
    const float x = p;
    if (at.next && x > at.next_at) return;
    const ease_point* back = at.previous;
    const ease_point* ahead = at.next;
    const bool ramps = (back && back->in_length != 0 && x - at.previous_at < back->in_length) ||
                       (ahead && ahead->out_length != 0 && at.next_at - x < ahead->out_length);
    if (!ramps) return;
    const float f = at.factor(x);
    const float y = x + f * speed;
    if (y <= x || (at.next && at.next_at <= y)) return;
    p = y;
    ++n;
    ++turns;
  }
}

// The slowest speed at which a scroll without ease points moves on from every position between
// its start and its end in single precision: one step of the largest of them.
float slowest_moving_speed(const timing_context& c) {
  const float far = std::max(std::fabs(c.start_pos), std::fabs(c.length + c.area));
  return std::nextafter(far, std::numeric_limits<float>::infinity()) - far;
}

// The total time, counting no further than cap fields (a count past the cap gives a time past
// it: enough for the search, which only asks whether a speed is too slow).
float count_time(ease_point_list& list, const timing_context& c, float speed,
                 unsigned long long cap) {
  if (speed <= 0) return 0;
  float p = c.start_pos;
  const float end = c.length + c.area;
  if (list.empty()) return static_cast<float>((end - p) / (speed * c.field_rate));

  list.reset(-1);
  unsigned long long n = 0, turns = 0;
  bool stuck = false;
  // The last step, to see two equal steps in a row at one factor on one grid.
  double last_delta = -1;
  int last_grid = -1;  // both ends of the last step on one grid, or -1
  float last_factor = 0;
  while (p <= end) {
    const unsigned long long before = n;
    step_through_ramp(list, p, speed, end, cap, n, turns);
    if (n != before) {
      last_delta = -1;
      if (n > cap || !(p <= end)) break;
    }
    ++turns;
    const float q = p;
    const float f = ease_factor(list, q);
    p = q + f * speed;
    if (p <= q) {
      stuck = true;
      break;
    }
    ++n;
    const ease_point* next = nullptr;
    float at = 0;
    if (list.locate(list.next, next, at) && q < at && at <= p) {
      if (next->pause_time < 0) break;
      n += whole_fields<unsigned>(next->pause_time * c.field_rate);
      last_delta = -1;
      continue;
    }
    // Two equal steps of one size (speed times factor) on one grid: the following steps are
    // equal too while the factor holds still, the grid stays and the end is not reached.
    const double delta = static_cast<double>(p) - q;
    const int grid = grid_of(q) == grid_of(p) ? grid_of(q) : -1;
    if (delta == last_delta && f == last_factor && grid >= 0 && grid == last_grid) {
      if (after_previous_is_steady(list, q) && before_next_is_steady(list, q, p)) {
        const unsigned long long k = run_length(list, p, delta, end);
        if (k > 0) {
          p = static_cast<float>(static_cast<double>(p) + static_cast<double>(k) * delta);
          n += k;
          ++turns;
        }
      }
    }
    last_delta = delta;
    last_factor = f;
    last_grid = grid;
    if (n > cap) break;
  }
  restore(list, c);
  if (c.turns) *c.turns += turns;
  if (stuck) return std::numeric_limits<float>::infinity();
  return static_cast<float>(static_cast<double>(std::min(n, most_fields)) / c.field_rate);
}

}  // namespace

double refresh_rate_of(float answer, double fallback) {
  if (!std::isfinite(answer) || answer <= 0) return fallback;
  return answer < 1 ? 1.0 / static_cast<double>(answer) : static_cast<double>(answer);
}

float total_time(ease_point_list& list, const timing_context& c, float speed) {
  const float t = count_time(list, c, speed, most_fields);
  return t > 0 ? std::min(t, longest_time) : 0.0f;
}

float speed_for_time(ease_point_list& list, const timing_context& given, float target,
                     float& total) {
  work_report work{given.turns};
  timing_context c = given;
  c.turns = &work.done;
  const float distance = c.length + c.area - c.start_pos;
  const float fastest_time = total_time(list, c, fastest_speed);
  if (target <= fastest_time) {
    total = fastest_time;
    return fastest_speed;
  }
  if (distance <= 0) {
    // The content has passed before it starts: every speed takes no time at all.
    total = fastest_time;
    return fastest_speed;
  }
  if (list.empty()) {
    // Never a speed at which the scroll stands: past the longest time single precision can
    // step through, the slowest speed that still finishes, and its time.
    const float v = distance / (target * static_cast<float>(c.field_rate));
    const float slowest = slowest_moving_speed(c);
    if (v >= slowest) {
      total = target;
      return v;
    }
    total = total_time(list, c, slowest);
    return slowest;
  }

  // No count goes far past the target: a speed much too slow is known to be so early. The
  // bracket's slow end is at most about twice the target, so the cap leaves its value alone.
  const unsigned long long cap =
      whole_fields<unsigned long long>(4.0 * target * c.field_rate + 2);
  float s = distance / (2 * target);
  float t_s = count_time(list, c, s, cap);
  for (int i = 0; i < max_halvings && target > t_s; ++i) {
    s /= 2;
    t_s = count_time(list, c, s, cap);
  }

  // The count nearest the wanted one among those the search has made, in whole fields.
  const double wanted = std::round(static_cast<double>(target) * c.field_rate);
  float nearest = s, t_nearest = t_s;
  double off_nearest = std::numeric_limits<double>::infinity();
  auto keep_nearest = [&](float v, float t) {
    // A count that may have stopped at the cap is no total.
    if (!(t * c.field_rate < static_cast<double>(cap) / 2)) return;
    const double off = std::fabs(std::round(static_cast<double>(t) * c.field_rate) - wanted);
    if (off < off_nearest) {
      off_nearest = off;
      nearest = v;
      t_nearest = t;
    }
  };
  keep_nearest(s, t_s);
  keep_nearest(fastest_speed, fastest_time);

  // The time falls with the speed about as a + b / v: the next try is where that line through
  // the bracket's ends meets the target (in 1 / v), with an end kept twice weighed half
  // (Illinois), and the middle whenever the line gives nothing better. Each try costs a whole
  // estimate, so a few tries where halving would take twenty or more.
  float slow = s, fast = fastest_speed;
  float t_slow = t_s, t_fast = fastest_time;                 // their times, counted
  float g_slow = t_s - target, g_fast = fastest_time - target;  // the true differences
  double w_slow = g_slow, w_fast = g_fast;                 // their weights in the line
  int replaced = 0;  // the end replaced last: 1 the slow one, -1 the fast one
  float m = slow, t_m = t_slow;
  for (int tries = 0; tries < max_tries && g_slow != 0; ++tries) {
    const double x_slow = 1.0 / slow, x_fast = 1.0 / fast, w = w_slow - w_fast;
    m = std::isfinite(w) && w > 0
            ? static_cast<float>(1.0 / (x_slow - (x_slow - x_fast) * w_slow / w))
            : slow + (fast - slow) / 2;
    if (!(m > slow && m < fast)) m = slow + (fast - slow) / 2;
    // Below some speed the scroll no longer moves in single precision: the longest time that
    // can be met lies just above it, and a near speed serves as well as the nearest.
    const bool unreachable = !std::isfinite(g_slow) && fast - slow <= fast * near_enough;
    if (m == slow || m == fast || fast - slow <= speed_tolerance || unreachable) {
      // No speed between the ends: the one nearer the target (a target single precision
      // cannot meet).
      const bool slower = std::fabs(g_slow) <= std::fabs(g_fast);
      m = slower ? slow : fast;
      t_m = slower ? t_slow : t_fast;
      break;
    }
    t_m = count_time(list, c, m, cap);
    keep_nearest(m, t_m);
    const float g_m = t_m - target;
    if (g_m == 0) break;
    if (g_m > 0) {
      slow = m;
      g_slow = g_m;
      t_slow = t_m;
      w_slow = g_m;
      if (replaced == 1) w_fast /= 2;
      replaced = 1;
    } else {
      fast = m;
      g_fast = g_m;
      t_fast = t_m;
      w_fast = g_m;
      if (replaced == -1) w_slow /= 2;
      replaced = -1;
    }
  }
  if (g_slow == 0) {
    m = slow;
    t_m = t_slow;
  }
  // A speed the bracket found within a field of the wanted time is kept. Otherwise the nearest
  // count the search made is taken, and where the scroll still moves at the bracket's slow end
  // and that count misses by more than a field, the speeds around it are tried first, nearest
  // first on both sides, in steps of about one field of the time's trend (the time goes about
  // as 1 / speed): a few teeth on either side, each passed in a few tries, until one meets the
  // wanted count. They cost at most about as much as the search before them.
  keep_nearest(m, t_m);
  const bool found = t_m * c.field_rate < static_cast<double>(cap) / 2 &&
                     !misses_time(t_m, target, c.field_rate);
  if (!found) {
    if (off_nearest > 1 && std::isfinite(g_slow) && std::isfinite(t_nearest)) {
      const double step = 1 / std::max(wanted, 1.0);
      const double centre = nearest;
      const unsigned long long searched = work.done;
      const unsigned long long budget = std::max(searched, least_neighbour_work);
      for (int i = 0; i < max_neighbour_tries && off_nearest > 0 && work.done - searched < budget;
           ++i) {
        const int k = i / 2 + 1;
        const float tried = static_cast<float>(centre * (1 + (i % 2 ? -k : k) * step));
        if (!(tried > 0 && tried <= fastest_speed)) continue;
        keep_nearest(tried, count_time(list, c, tried, cap));
      }
    }
    if (std::isfinite(off_nearest)) {
      m = nearest;
      t_m = t_nearest;
    }
  }
  // The count of the speed found is its total, unless it may have stopped at the cap (the
  // speed found lies near the target, far below it).
  total = t_m * c.field_rate < static_cast<double>(cap) / 2 ? t_m : total_time(list, c, m);
  return m;
}

bool misses_time(float total, float target, double field_rate) {
  const double got = std::round(static_cast<double>(total) * field_rate);
  const double wanted = std::round(static_cast<double>(target) * field_rate);
  return !(std::fabs(got - wanted) <= 1);
}

}  // namespace scroll
