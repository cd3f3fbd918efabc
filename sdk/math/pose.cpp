/*
 * Recovers 3D points from the directions in which a camera at the origin sees them. The points
 * must have known distances between them. The ray directions come from pan and tilt angles. For
 * each of the four sign choices, the unknown distance t1 along the first ray fixes the distances
 * along the other two rays through the law of cosines, which leaves one scalar error to drive to
 * zero. That error is scanned for sign changes, each bracket is refined by bisection, and the
 * distinct roots are kept. rectangle_from_angles solves two triangles that share a diagonal and
 * joins the pair of solutions that agree best on the shared corners.
 */
#include "sdk/math/pose.h"

#include "sdk/math/matrix.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The search over the distance along the first ray: steps of this part of the interval,
// refined down to this width, and the distance error a solution may have.
constexpr int search_steps = 1000;
constexpr double smallest_step = 2.220446e-15;
constexpr double distance_tolerance = 0.0001;

struct ray {
  double x, y, z;
  double dot(const ray& o) const { return x * o.x + y * o.y + z * o.z; }
};

// The image of (0,0,1) under rotate_y(pan) then rotate_x(tilt). It has unit length, and pan = tilt
// = 0 gives (0,0,1).
ray direction(float pan, float tilt) {
  MATRIX m;
  m.rotate_y(pan);
  m.rotate_x(tilt);
  return {m.m[8], m.m[9], m.m[10]};
}

// The distances along the second and third rays that keep their points at d12 and d13 from
// the point at t1 along the first, on the chosen side of each; false when there is none.
struct triangle_search {
  // Unit rays; c12 and c13 are the cosines of the angles between ray 1 and rays 2 and 3.
  ray u1, u2, u3;
  double c12, c13, d12, d13, d23;

  bool distances(double t1, int s2, int s3, double& t2, double& t3) const {
    // |t1 u1 - t2 u2| = d12 is a quadratic in t2 with roots t1 c12 +- sqrt(r2). With perpendicular
    // rays, d12 = 5 and t1 = 3, r2 = 16 and t2 = 4; the root -4 is rejected. Slightly negative
    // values from rounding are clamped to 0.
    const double r2 = d12 * d12 - t1 * t1 * (1 - c12 * c12);
    const double r3 = d13 * d13 - t1 * t1 * (1 - c13 * c13);
    if (r2 < -1e-12 || r3 < -1e-12) return false;
    t2 = t1 * c12 + s2 * std::sqrt(std::max(r2, 0.0));
    t3 = t1 * c13 + s3 * std::sqrt(std::max(r3, 0.0));
    // A negative distance would put the point behind the camera.
    return t2 >= 0 && t3 >= 0;
  }
  // The error of the third distance, or NaN where the point at t1 has no partners.
  double error(double t1, int s2, int s3) const {
    double t2, t3;
    if (!distances(t1, s2, s3, t2, t3)) return std::numeric_limits<double>::quiet_NaN();
    const double dx = t2 * u2.x - t3 * u3.x, dy = t2 * u2.y - t3 * u3.y, dz = t2 * u2.z - t3 * u3.z;
    // This is zero when the second and third points are exactly d23 apart.
    return std::sqrt(dx * dx + dy * dy + dz * dz) - d23;
  }
  // Past d12 / sin(angle 12), r2 is negative and the second point has no real partner, so this
  // bounds the scan. A pair of parallel rays sets no bound.
  double reach() const {
    double limit = std::numeric_limits<double>::infinity();
    if (1 - c12 * c12 > 0) limit = std::min(limit, d12 / std::sqrt(1 - c12 * c12));
    if (1 - c13 * c13 > 0) limit = std::min(limit, d13 / std::sqrt(1 - c13 * c13));
    return limit;
  }
};

VECTOR3 point(const ray& u, double t) {
  return {static_cast<float>(u.x * t), static_cast<float>(u.y * t), static_cast<float>(u.z * t)};
}

float difference(const VECTOR3& a, const VECTOR3& b) {
  return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z);
}

}  // namespace

int three_point_pose(const float angles[6], float d12, float d23, float d13,
                     VECTOR3 solutions[4][3]) {
  triangle_search s;
  s.u1 = direction(angles[0], angles[1]);
  s.u2 = direction(angles[2], angles[3]);
  s.u3 = direction(angles[4], angles[5]);
  auto same = [](const ray& a, const ray& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  if (same(s.u3, s.u1) || same(s.u3, s.u2)) return -1;
  s.c12 = s.u1.dot(s.u2);
  s.c13 = s.u1.dot(s.u3);
  s.d12 = d12;
  s.d13 = d13;
  s.d23 = d23;
  const double reach = s.reach();
  // Only when neither ray 2 nor ray 3 bounds t1; the scan would then have no end.
  if (!std::isfinite(reach)) return 0;

  int found = 0;
  const double step = reach / search_steps;
  for (int s2 : {1, -1})
    for (int s3 : {1, -1}) {
      // Each combination of roots is scanned on its own. found < 4 stops the scan once the four
      // output slots are full.
      double lo = 0, f_lo = s.error(lo, s2, s3);
      for (int i = 1; i <= search_steps && found < 4; ++i) {
        // The last sample is taken exactly at reach, so rounding in i * step cannot stop the scan
        // short.
        const double hi = i == search_steps ? reach : i * step;
        const double f_hi = s.error(hi, s2, s3);
        if (!std::isnan(f_lo) && !std::isnan(f_hi) && (f_lo <= 0) != (f_hi <= 0)) {
          double a = lo, b = hi, fa = f_lo;
          // Bisection keeps fa on the same side of zero as the lower end. The stopping width
          // scales with reach once reach exceeds 1.
          while (b - a > smallest_step * std::max(1.0, reach)) {
            const double mid = 0.5 * (a + b), fm = s.error(mid, s2, s3);
            // A midpoint outside the domain ends the refinement, and the current midpoint is used.
            if (std::isnan(fm)) break;
            if ((fa <= 0) == (fm <= 0)) {
              a = mid;
              fa = fm;
            } else {
              b = mid;
            }
          }
          const double t1 = 0.5 * (a + b);
          double t2, t3;
          // The root is accepted only if its error is within tolerance and the partner distances
          // exist there.
          if (std::fabs(s.error(t1, s2, s3)) < distance_tolerance &&
              s.distances(t1, s2, s3, t2, t3)) {
            VECTOR3 candidate[3] = {point(s.u1, t1), point(s.u2, t2), point(s.u3, t3)};
            // The sides meet where a square root is 0: the same solution from two sides.
            const bool known = std::any_of(solutions, solutions + found, [&](const VECTOR3* k) {
              // Points are compared by the sum of their per-axis differences.
              return difference(k[0], candidate[0]) + difference(k[1], candidate[1]) +
                         difference(k[2], candidate[2]) <
                     distance_tolerance;
            });
            if (!known) std::copy(candidate, candidate + 3, solutions[found++]);
          }
        }
        lo = hi;
        f_lo = f_hi;
      }
    }
  return found;
}

int rectangle_from_angles(const float angles[8], float width, float height, float diagonal,
                          VECTOR3 corners[4]) {
  // Corners 0, 1, 2 and corners 0, 2, 3: two triangles that share the diagonal.
  const float first_angles[6] = {angles[0], angles[1], angles[2], angles[3], angles[4], angles[5]};
  const float second_angles[6] = {angles[0], angles[1], angles[4], angles[5], angles[6], angles[7]};
  VECTOR3 first[4][3], second[4][3];
  // Triangle 0,1,2 has the sides width (0-1), height (1-2) and diagonal (0-2). Triangle 0,2,3 has
  // the sides diagonal (0-2), width (2-3) and height (0-3).
  const int n1 = three_point_pose(first_angles, width * 100, height * 100, diagonal * 100, first);
  const int n2 = three_point_pose(second_angles, diagonal * 100, width * 100, height * 100, second);
  if (n1 <= 0 || n2 <= 0) return 0;
  int best1 = 0, best2 = 0;
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < n1; ++i)
    for (int j = 0; j < n2; ++j) {
      // Corners 0 and 2 are shared, and they sit at [0] and [2] in the first triangle but at [0]
      // and [1] in the second.
      const float d = difference(first[i][0], second[j][0]) + difference(first[i][2], second[j][1]);
      if (d < best) {
        best = d;
        best1 = i;
        best2 = j;
      }
    }
  corners[0] = first[best1][0];
  corners[1] = first[best1][1];
  corners[2] = first[best1][2];
  // Corners 0 to 2 come from the first triangle and only corner 3 comes from the second.
  corners[3] = second[best2][2];
  return 1;
}

int rectangle_from_angles(const float angles[8], float width, float height, VECTOR3 corners[4]) {
  // For sides 3 and 4 the diagonal is 5.
  return rectangle_from_angles(angles, width, height, std::sqrt(width * width + height * height),
                               corners);
}
