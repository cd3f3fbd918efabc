/*
 * Orientation and inside tests for polygons given as vertex arrays, plus 2D segment helpers. Both
 * tests are written once as templates that take the polygon's second axis as a function: y for
 * plain 2D, z for the x-z plane, with x always the first axis. The 2D angle, foot and mirror
 * helpers lift their points to 3D with z = 0, call the 3D routines and drop z again.
 * point_in_polygon_xz uses the orientation test to choose which way it walks the edges.
 */
#include "sdk/math/polygon.h"

#include "sdk/math/intersections.h"

namespace {

VECTOR2 flat(const VECTOR3& v) { return {v.x, v.y}; }

// The lowest vertex (on a tie the one furthest right) and whether the turn there is
// counter-clockwise; second picks the other axis of the plane (y, or z for x-z).
template <typename Point, typename Second>
bool is_ccw(int count, const Point* p, Second second) {
  // An empty polygon is not counter-clockwise. A single vertex is its own neighbour, so the cross
  // product is 0 and the answer is false.
  if (count <= 0) return false;
  int low = 0;
  // The lowest vertex, rightmost on a tie, is an extreme vertex, so the sign of the turn there
  // gives the polygon's winding.
  for (int i = 1; i < count; ++i)
    if (second(p[i]) < second(p[low]) || (second(p[i]) == second(p[low]) && p[i].x > p[low].x))
      low = i;
  const Point& prev = p[(low + count - 1) % count];
  const Point& next = p[(low + 1) % count];
  const Point& at = p[low];
  // The z part of (at - prev) x (next - at). For (0,0), (1,0), (0,1) the chosen vertex is (1,0)
  // because it wins the tie at y = 0, and the cross is 1*1 - 0*(-1) = 1, so the polygon is
  // counter-clockwise. Collinear neighbours give 0, which counts as false.
  const float cross = (at.x - prev.x) * (second(next) - second(at)) -
                      (second(at) - second(prev)) * (next.x - at.x);
  return cross > 0.0f;
}

// Whether the edge pi-pj crosses the ray from point towards +x. Each edge includes its lower end
// and excludes its upper end, so a vertex that lies on the ray is counted once. A horizontal edge
// never passes the first test, which keeps the division from seeing yj == yi.
template <typename Second>
bool crosses(const VECTOR3& pi, const VECTOR3& pj, const VECTOR3& point, Second second) {
  const float yi = second(pi), yj = second(pj), y = second(point);
  // For the edge (0,0)-(2,2) and the point (0.5,1), y = 1 lies in [0,2), the edge has x = 1 at
  // that height, and 0.5 < 1, so the ray crosses it.
  return ((yi <= y && y < yj) || (yj <= y && y < yi)) &&
         point.x < pi.x + (pj.x - pi.x) * (y - yi) / (yj - yi);
}

float y_of(const VECTOR3& v) { return v.y; }
float z_of(const VECTOR3& v) { return v.z; }

}  // namespace

float vector2_angle(const VECTOR2& a, const VECTOR2& b) {
  return vector3_angle(VECTOR3(a), VECTOR3(b));
}

VECTOR2 vector2_foot_on_line(const VECTOR2& a, const VECTOR2& b, const VECTOR2& c) {
  return flat(foot_on_line(VECTOR3(a), VECTOR3(b), VECTOR3(c)));
}

VECTOR2 vector2_mirror_on_line(const VECTOR2& a, const VECTOR2& b, const VECTOR2& c) {
  return flat(mirror_on_line(VECTOR3(a), VECTOR3(b), VECTOR3(c)));
}

// Both lines are written in parametric form, with ua along p1-p2 and ub along p3-p4. A d of 0
// means the lines are parallel or a segment has no length, and out is then left unwritten.
bool segment_intersection(const VECTOR2& p1, const VECTOR2& p2, const VECTOR2& p3,
                          const VECTOR2& p4, VECTOR2& out) {
  const float d = (p4.y - p3.y) * (p2.x - p1.x) - (p2.y - p1.y) * (p4.x - p3.x);
  if (d == 0.0f) return false;
  const float ua = ((p4.x - p3.x) * (p1.y - p3.y) - (p4.y - p3.y) * (p1.x - p3.x)) / d;
  const float ub = ((p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x)) / d;
  // out is written even when the crossing lies outside the segments. For the segments (0,0)-(2,0)
  // and (1,-1)-(1,1): d = 4, ua = 0.5 and ub = 0.5, so out is (1,0) and the result is true.
  out = VECTOR2(p1.x + ua * (p2.x - p1.x), p1.y + ua * (p2.y - p1.y));
  return ua >= 0.0f && ua <= 1.0f && ub >= 0.0f && ub <= 1.0f;
}

bool polygon_is_ccw(int count, const VECTOR2* points) {
  return is_ccw(count, points, [](const VECTOR2& v) { return v.y; });
}

bool polygon_xz_is_ccw(int count, const VECTOR3* points) { return is_ccw(count, points, z_of); }

bool point_in_polygon(int count, const VECTOR3* points, const VECTOR3& point) {
  bool inside = false;
  // j trails i, so the first pair is the closing edge from the last vertex to the first. Each
  // crossing flips inside, and with count 0 the result stays false.
  for (int i = 0, j = count - 1; i < count; j = i++)
    if (crosses(points[i], points[j], point, y_of)) inside = !inside;
  return inside;
}

bool point_in_polygon_xz(int count, const VECTOR3* points, const VECTOR3& point) {
  if (count <= 0) return false;
  bool inside = false;
  if (polygon_xz_is_ccw(count, points)) {
    for (int i = 0, j = count - 1; i < count; j = i++)
      if (crosses(points[i], points[j], point, z_of)) inside = !inside;
  } else {
    // A clockwise polygon is walked backwards. This visits the same edges with their endpoints
    // swapped, and crosses treats both orders alike.
    for (int i = count - 1, j = 0; i >= 0; j = i--)
      if (crosses(points[i], points[j], point, z_of)) inside = !inside;
  }
  return inside;
}
