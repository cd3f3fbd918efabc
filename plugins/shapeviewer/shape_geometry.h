#pragma once
// The shapes of a shape file as the viewer works on them: each shape a polygon of rings, each
// ring tessellated on its own into triangle primitives.
#include "plugins/fillcost/fill_cost.h"

#include <cstdint>
#include <vector>

namespace shapes {

// The points the fill's cost is estimated on, as they are given to the tessellator.
using point = fill_cost::point;

using ring = std::vector<point>;

// Kinds of primitive, as the viewer hands them to the host.
enum primitive_kind : int { triangles = 0, triangle_strip = 1, triangle_fan = 2 };

// One primitive: `count` points of its tessellation's points from `first` on.
struct primitive {
  int kind = triangles;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

// The primitives of one or more rings, their points in one list, in order.
struct tessellation {
  std::vector<point> points;
  std::vector<primitive> primitives;
  const point* begin(const primitive& p) const { return points.data() + p.first; }
  const point* end(const primitive& p) const { return points.data() + p.first + p.count; }
};

// A triangle strip or fan that a shape gives as it is: handed over without tessellation.
struct mesh_part {
  int kind = triangle_strip;
  ring points;
};

struct polygon {
  std::vector<ring> rings;
  std::vector<mesh_part> meshes;
  // What the budget took each ring at, in the order of the rings, when a budget took them: what
  // to settle once each is filled.
  std::vector<fill_cost::taken_ring> taken;
};

}  // namespace shapes
