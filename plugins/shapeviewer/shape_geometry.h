#pragma once
// The shapes of a shape file as the viewer works on them: each shape a polygon of rings, each
// ring tessellated on its own into triangle primitives.
#include <vector>

namespace shapes {

struct point {
  float x, y;
  bool operator==(const point& o) const { return x == o.x && y == o.y; }
};

using ring = std::vector<point>;

// Kinds of primitive, as the viewer hands them to the host.
enum primitive_kind : int { triangles = 0, triangle_strip = 1, triangle_fan = 2 };

struct primitive {
  int kind = triangles;
  std::vector<point> points;
};

struct polygon {
  std::vector<ring> rings;
  std::vector<primitive> primitives;  // of all rings, after tessellation
};

}  // namespace shapes
