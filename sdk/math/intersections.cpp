/*
 * Implements the header's line, plane and triangle helpers on VECTOR3, doing most arithmetic in
 * float and the angle work in double. Two local helpers turn a vector about the x and y axes, and
 * plane_angles chains them. foot_on_line builds on distance_squared_to_line and vector3_angle, and
 * mirror_on_line builds on foot_on_line.
 */
#include "sdk/math/intersections.h"

#include "sdk/math/constants.h"

#include <algorithm>
#include <cmath>

using namespace zelmath;

namespace {

// Turns v by angle (radians) about the x axis, right-handed.
void turn_about_x(VECTOR3& v, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  v = VECTOR3(v.x, static_cast<float>(v.y * c - v.z * s), static_cast<float>(v.y * s + v.z * c));
}

// Right-handed, like turn_about_x: a quarter turn takes (0,0,1) to (1,0,0).
void turn_about_y(VECTOR3& v, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  v = VECTOR3(static_cast<float>(v.x * c + v.z * s), v.y, static_cast<float>(-v.x * s + v.z * c));
}

}  // namespace

VECTOR3 line_plane_intersection(const VECTOR3& a, const VECTOR3& n, const VECTOR3& p,
                                const VECTOR3& d) {
  float divisor = n.dot(d);
  if (divisor == 0.0f) divisor = 1.0f;
  return p + d * (n.dot(a - p) / divisor);
}

float distance_squared_to_line(const VECTOR3& c, const VECTOR3& a, const VECTOR3& b) {
  const VECTOR3 u = c - a;
  // Coincident points define no direction, so the plain squared distance to a is used.
  if (a == b) return u.dot(u);
  VECTOR3 direction = a - b;
  direction.normalize();
  const float along = u.dot(direction);
  // Pythagoras: |u|^2 minus the square of u's part along the line. For a=(0,0,0), b=(1,0,0),
  // c=(0,3,0): along is 0 and the result is 9.
  return u.dot(u) - along * along;
}

VECTOR3 foot_on_line(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c) {
  if (distance_squared_to_line(c, a, b) == 0.0f) return c;
  VECTOR3 direction = b - a;
  direction.normalize();
  const VECTOR3 u = c - a;
  // The distance from a along the line is |u| times the cosine of the angle between u and b - a,
  // written as the sine of its complement. For a=(0,0,0), b=(2,0,0), c=(1,1,0): sqrt(2) times cos
  // 45 degrees is 1, giving (1,0,0). mirror_on_line then yields (1,-1,0).
  return a + direction * (std::sqrt(u.dot(u)) * std::sin(1.5707964f - vector3_angle(u, b - a)));
}

VECTOR3 mirror_on_line(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c) {
  return foot_on_line(a, b, c) * 2.0f - c;
}

VECTOR3 closest_point_of_lines(const VECTOR3& p1, const VECTOR3& d1, const VECTOR3& p2,
                               const VECTOR3& d2) {
  const VECTOR3 n = cross_product(d1, d2);
  const float nn = n.dot(n);
  if (nn == 0.0f) return (p1 + p2) / 2.0f;
  // s and t place the two points joined by a segment along n. For p1=(0,0,0), d1=(1,0,0),
  // p2=(0,0,1), d2=(0,1,0): s = t = 0, so the result is (0,0,0.5).
  const float s = triple_product(p2 - p1, d2, n) / nn;
  const float t = triple_product(p2 - p1, d1, n) / nn;
  const VECTOR3 c1 = p1 + d1 * s;
  const VECTOR3 c2 = p2 + d2 * t;
  if (c1 == c2) return c1;
  return (c1 + c2) / 2.0f;
}

float triple_product(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c) {
  return a.dot(cross_product(b, c));
}

float vector3_angle(const VECTOR3& a, const VECTOR3& b) {
  const float lengths = std::sqrt(a.dot(a)) * std::sqrt(b.dot(b));
  // A vector without length is taken as perpendicular, never as NaN.
  const float q = lengths > 0.0f ? std::clamp(a.dot(b) / lengths, -1.0f, 1.0f) : 0.0f;
  return std::acos(q);
}

VECTOR3 triangle_centroid(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c) {
  return (a + b + c) * 0.33333334f;
}

float triangle_area(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c) {
  const VECTOR3 u = c - a, v = a - b, w = b - c;
  const float uu = u.dot(u), vv = v.dot(v), ww = w.dot(w);
  const float k = uu + vv - ww;
  // With edges u and v meeting at a, 4|u|^2|v|^2 - k^2 equals 16 times the squared area; fabs
  // keeps round-off from going negative. For (0,0,0), (1,0,0), (0,1,0): uu = vv = 1, ww = 2, k =
  // 0, area 0.5.
  return 0.25f * std::sqrt(std::fabs(4.0f * uu * vv - k * k));
}

void direction_angles(const VECTOR3& direction, float& elevation, float& azimuth) {
  const double x = direction.x, y = direction.y, z = direction.z;
  double el, az;
  if (z != 0.0) {
    az = -std::atan2(x, z);
    el = std::atan2(y, std::sqrt(x * x + z * z));
  } else if (y != 0.0) {
    az = -std::atan2(x, 0.0);
    el = std::atan2(y, std::fabs(x));
  } else {
    // Only x is left, or the vector is zero: azimuth is 90 degrees for negative x and -90
    // otherwise, and elevation is 0.
    az = x < 0.0 ? pi / 2 : -pi / 2;
    el = 0.0;
  }
  elevation = static_cast<float>(el * radians_to_degrees_fine);
  azimuth = static_cast<float>(az * radians_to_degrees_fine);
}

VECTOR3 plane_angles(const VECTOR3& p1, const VECTOR3& p2, const VECTOR3& p3) {
  VECTOR3 n;
  n.set_plane_normal(p1, p2, p3);
  VECTOR3 edge = p2 - p1;
  edge.normalize();
  // Turning by -ax about x moves the normal into the x-z plane. The edge is turned with it so both
  // share one frame. The y turn then aligns the edge with the plane's own axes, leaving its x-y
  // angle as az.
  const double ax = -std::atan2(n.y, n.z);
  turn_about_x(n, -ax);
  turn_about_x(edge, -ax);
  const double ay = std::atan2(n.x, n.z);
  turn_about_y(edge, -ay);
  const double az = std::atan2(edge.y, edge.x);
  return {static_cast<float>(ax * radians_to_degrees_fine),
          static_cast<float>(ay * radians_to_degrees_fine),
          static_cast<float>(az * radians_to_degrees_fine)};
}
