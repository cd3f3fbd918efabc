/*
 * Builds the scroll position one video field per entry, starting from the start position. Each
 * step moves speed times the ease factor, and ease points hold the scroll for their pause.
 * Building also stamps each copy in use with the time it is reached and, while looping, times the
 * loop's period. Times past the table then wrap into that period or stay at its end.
 */
#include "scroll/progress_table.h"

#include "scroll/timing.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace scroll {

namespace {

// Where between two fields a position was crossed, in fields: N - 1 + f.
double crossing_fields(double f, size_t n) {
  // Equals n - 1 + f, as q belongs to field n - 1 and p to field n: f = 0.5 with n = 11 gives
  // 10.5.
  return (1 - f) * (static_cast<double>(n) - 1) + f * static_cast<double>(n);
}

}  // namespace

progress_position progress_table::evaluate(double x, const ease_point_list& ease_points,
                                           const progress_context& c,
                                           std::vector<active_element>& copies,
                                           unsigned copies_in_use) {
  if (entries.empty()) {
    entries.push_back({c.start_pos, 0, 0});
    loop_start = loop_size = -1;
    list = ease_points;
    list.previous = -1;
    list.next = 0;
  }

  // Two entries past ceil(x) give x both neighbours: x = 3.4 asks for fields 0 to 5.
  const double k = std::ceil(x);
  size_t wanted = k + 2 > static_cast<double>(max_entries)
                      ? max_entries
                      : static_cast<size_t>(std::max(0.0, k) + 2);
  const unsigned in_use = std::min<unsigned>(copies_in_use, static_cast<unsigned>(copies.size()));
  while (entries.size() < wanted && loop_size < 0) {
    const progress_entry last = entries.back();
    // A negative count only moves away from zero, so a stop holds for good.
    if (last.pause_left != 0) {
      entries.push_back({last.position, last.pause_left - 1, last.next_point});
      continue;
    }
    list.previous = last.next_point - 1;
    list.next = last.next_point;
    const float q = last.position;
    const float p = q + ease_factor(list, q) * c.speed;
    const size_t n = entries.size();

    if (q < c.laid_length) {
      for (unsigned i = 0; i < in_use; ++i) {
        const float o = copies[i].layout_offset;
        if (q <= o && o < p) {
          // The time of field n - 1, where this step starts: n = 11 at 50 fields a second gives
          // 0.2 s.
          copies[i].entry_time = static_cast<double>(n - 1) / c.field_rate;
          std::clog << "base offset for active element " << i << " : " << copies[i].entry_time
                    << "\n";
        }
      }
    }
    if (c.loop) {
      const float repeat_at = c.laid_length - c.length;
      if (q <= repeat_at && repeat_at < p) {
        const double f = (repeat_at - q) / (p - q);
        loop_start = crossing_fields(f, n) / c.field_rate;
        std::clog << "****** progress loop starts at time: " << loop_start << "\n";
      }
      // Reaching the laid length closes the period; wanted = n + 1 makes this push the last.
      if (q <= c.laid_length && c.laid_length < p) {
        const double f = (c.laid_length - q) / (p - q);
        loop_size = crossing_fields(f, n) / c.field_rate - loop_start;
        std::clog << "****** progress loop size in seconds: " << loop_size << "\n";
        wanted = n + 1;
      }
    }
    int pause_left = 0;
    ease_point next;
    if (list.at(list.next, next) && q < next.scroll_position && next.scroll_position <= p) {
      std::clog << "******** progress passed ease point, pause time " << next.pause_time << "\n";
      if (next.pause_time < 0) {
        pause_left = c.stops_hold ? -1 : 0;
      } else {
        pause_left = whole_fields<int>(next.pause_time * c.field_rate);
        std::clog << "pause fields " << pause_left << "\n";
      }
    }
    entries.push_back({p, pause_left, list.next});
  }

  const double rate = c.field_rate;
  double t = x / rate;
  // With loop_start 2, loop_size 10 and x = 700 at 50 fields a second: t1 = 12, wrapped to 2, so t
  // = 4 s.
  if (k >= static_cast<double>(entries.size())) {
    if (loop_size > 0) {
      const double t1 = x / rate - loop_start;
      t = t1 - std::floor(t1 / loop_size) * loop_size + loop_start;
    } else {
      // Past what the table holds: the scroll stays where the table ends.
      t = static_cast<double>(entries.size() - 1) / rate;
    }
  }
  // fields = 7.25 reads a quarter of the way from entry 7 to 8; a negative time reads field 0.
  const double fields = std::max(0.0, t * rate);
  size_t i = static_cast<size_t>(std::floor(fields));
  size_t j = static_cast<size_t>(std::ceil(fields));
  const size_t last = entries.size() - 1;
  i = std::min(i, last);
  j = std::min(j, last);
  progress_position out;
  out.time = t;
  if (i == j) {
    out.position = entries[i].position;
  } else {
    const double r = fields - std::floor(fields);
    out.position = static_cast<float>(entries[j].position * r + entries[i].position * (1 - r));
  }
  return out;
}

}  // namespace scroll
