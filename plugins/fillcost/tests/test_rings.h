#pragma once
// Rings that put the fill estimate and the tessellator to work, shared by the estimate's tests and
// the viewer's benchmark so both measure the same shapes.

#include "plugins/fillcost/fill_cost.h"

#include <cmath>
#include <vector>

namespace fill_cost::test_rings {

using ring = std::vector<point>;

// A coast: round, with a random walk on its radius that turns it back at about every other
// point.
inline ring ragged(int n) {
  ring r;
  unsigned seed = 12345;
  double wobble = 0;
  for (int i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    wobble = 0.9 * wobble + 0.05 * (((seed >> 8) & 0xffff) / 65535.0 - 0.5);
    const double a = -6.283185307179586 * i / n, k = 1 + 0.1 * std::sin(a * 7) + wobble;
    r.push_back({float(18 * k * std::cos(a)), float(18 * k * std::sin(a))});
  }
  return r;
}

inline ring star(int n) {
  ring r;
  for (int i = 0; i < n; ++i) {
    const double a = 6.283185307179586 * i / n, radius = i % 2 ? 10 : 5;
    r.push_back({float(radius * std::cos(a)), float(radius * std::sin(a))});
  }
  return r;
}

// Thin teeth from a back at x 0: each stands across every line along x, as the tessellator's
// sweep meets them. With a reach below 0 every tooth crosses the back.
inline ring comb(int teeth, float reach = 1) {
  ring r{{0, 0}};
  for (int i = 0; i < teeth; ++i) {
    const float y = 2.0f * i;
    r.insert(r.end(), {{100, y}, {100, y + 1}, {reach, y + 1}, {reach, y + 2}});
  }
  r.push_back({0, 2.0f * teeth});
  return r;
}

// Two runs along x that cross each other at every step.
inline ring braid(int steps) {
  ring r;
  for (int i = 0; i <= steps; ++i) r.push_back({float(i), i % 2 ? 1.0f : -1.0f});
  for (int i = steps; i >= 0; --i) r.push_back({float(i), i % 2 ? -1.0f : 1.0f});
  return r;
}

}  // namespace fill_cost::test_rings
