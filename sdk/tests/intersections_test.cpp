/*
 * Checks the free geometry helpers for points, lines, planes, angles and triangles against
 * hand-worked values, all through VECTOR3 arguments. The degenerate inputs are pinned to definite
 * answers: a parallel line, a one-point line, parallel line pairs, a zero vector and collinear
 * triangle corners. Callers can rely on these answers instead of NaN. The last test builds a
 * MATRIX from plane_angles and checks that it carries the x and z axes onto the plane's first edge
 * and its normal.
 */
#include "sdk/math/intersections.h"

#include "sdk/math/matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Compares each component on its own, so a failure names the axis that drifted; the default 1e-5
// suits values of about unit size.
void expect_near(const VECTOR3& a, const VECTOR3& b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(LinePlane, MeetsThePlaneAndUsesDivisorOneForAParallelLine) {
  const VECTOR3 a(0, 0, 0), n(0, 0, 1);
  // From (1,2,5) along (0,0,-2), z reaches 0 at parameter 2.5, which leaves x and y at 1 and 2.
  expect_near(line_plane_intersection(a, n, VECTOR3(1, 2, 5), VECTOR3(0, 0, -2)),
              VECTOR3(1, 2, 0));
  // Along (1,1,-1), z falls from 5 to 0 after parameter 5, so x and y each gain 5, giving (6,7,0).
  expect_near(line_plane_intersection(a, n, VECTOR3(1, 2, 5), VECTOR3(1, 1, -1)),
              VECTOR3(6, 7, 0));
  // Parallel: p + d * (n . (a - p)), not a failure.
  expect_near(line_plane_intersection(a, n, VECTOR3(0, 0, 5), VECTOR3(1, 0, 0)),
              VECTOR3(-5, 0, 5));
}

TEST(Plane, NormalAndDistances) {
  VECTOR3 n;
  // The edges (2,0,0) and (0,3,0) cross to (0,0,6), and the expected value is that normal scaled
  // to unit length.
  n.set_plane_normal(VECTOR3(0, 0, 0), VECTOR3(2, 0, 0), VECTOR3(0, 3, 0));
  expect_near(n, VECTOR3(0, 0, 1));
  const VECTOR3 below(4, 4, -2);
  // The plane through (1,1,0) with normal +z has (4,4,-2) two units on its negative side; the
  // unsigned distance is the absolute value, 2.
  EXPECT_FLOAT_EQ(below.signed_distance_to_plane(n, VECTOR3(1, 1, 0)), -2);
  EXPECT_FLOAT_EQ(below.distance_to_plane(n, VECTOR3(1, 1, 0)), 2);
}

TEST(Lines, DistanceFootAndMirror) {
  const VECTOR3 a(0, 0, 0), b(4, 0, 0), c(1, 3, 0);
  // c lies 3 above the x-axis line through a and b, so the squared distance is 9.
  EXPECT_NEAR(distance_squared_to_line(c, a, b), 9, 1e-5f);
  // With a equal to b the line shrinks to a point, and the result is the squared distance to it, 1
  // + 9 = 10, compared exactly.
  EXPECT_EQ(distance_squared_to_line(c, a, a), 10);
  expect_near(foot_on_line(a, b, c), VECTOR3(1, 0, 0));
  // The mirror is the foot doubled minus c: 2*(1,0,0) - (1,3,0) = (1,-3,0).
  expect_near(mirror_on_line(a, b, c), VECTOR3(1, -3, 0));
  // The foot may lie outside the segment ab: (-2,1,0) drops onto (-2,0,0), beyond a, so the line
  // counts as unbounded.
  expect_near(foot_on_line(a, b, VECTOR3(-2, 1, 0)), VECTOR3(-2, 0, 0));
  // A point on the line is its own foot, exactly.
  EXPECT_EQ(foot_on_line(a, b, VECTOR3(3, 0, 0)), VECTOR3(3, 0, 0));
  // A line of one point: its foot is that point, not NaN.
  EXPECT_EQ(foot_on_line(b, b, c), b);
}

// For the skew pair, the nearest points are (2,0,0) on the x axis and (2,1,0) on the vertical
// line, and the expected result is their midpoint.
TEST(Lines, ClosestPointOfTwoLines) {
  // Skew lines one unit apart.
  expect_near(closest_point_of_lines(VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(2, 1, 5),
                                     VECTOR3(0, 0, 1)),
              VECTOR3(2, 0.5f, 0));
  // Crossing lines: the crossing.
  expect_near(closest_point_of_lines(VECTOR3(0, 0, 0), VECTOR3(1, 1, 0), VECTOR3(4, 0, 0),
                                     VECTOR3(-1, 1, 0)),
              VECTOR3(2, 2, 0));
  // Parallel lines: the middle of the two given points.
  EXPECT_EQ(closest_point_of_lines(VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(0, 2, 4),
                                   VECTOR3(2, 0, 0)),
            VECTOR3(0, 1, 2));
}

TEST(Angles, VectorAnglesTripleProductAndTriangles) {
  // The unit axes in right-handed order span a volume of exactly 1.
  EXPECT_FLOAT_EQ(triple_product(VECTOR3(1, 0, 0), VECTOR3(0, 1, 0), VECTOR3(0, 0, 1)), 1);
  struct {
    VECTOR3 a, b;
    float angle;
  } cases[] = {
      {{1, 0, 0}, {0, 2, 0}, 1.5707964f},
      {{1, 1, 0}, {2, 2, 0}, 0},
      {{1, 0, 0}, {-3, 0, 0}, 3.1415927f},
      {{1, 0, 0}, {1, 1, 0}, 0.7853982f},
      {{0, 0, 0}, {1, 0, 0}, 1.5707964f},
  };
  // The last case gives a zero vector and expects a right angle instead of NaN; the angles are in
  // radians.
  for (const auto& c : cases) EXPECT_NEAR(vector3_angle(c.a, c.b), c.angle, 1e-4f);

  // The centroid is the mean of the corners: (0+3+0)/3 = 1 for x and for y.
  expect_near(triangle_centroid(VECTOR3(0, 0, 0), VECTOR3(3, 0, 0), VECTOR3(0, 3, 0)),
              VECTOR3(1, 1, 0));
  // Half the length of (3,0,0)x(0,4,0) = (0,0,12) gives 6.
  EXPECT_NEAR(triangle_area(VECTOR3(0, 0, 0), VECTOR3(3, 0, 0), VECTOR3(0, 4, 0)), 6, 1e-4f);
  // Collinear corners span no area; the looser tolerance allows round-off in the cross product.
  EXPECT_NEAR(triangle_area(VECTOR3(1, 1, 1), VECTOR3(2, 2, 2), VECTOR3(3, 3, 3)), 0, 1e-3f);
}

TEST(Angles, DirectionAnglesInDegrees) {
  struct {
    VECTOR3 direction;
    float elevation, azimuth;
  } cases[] = {
      {{0, 0, 1}, 0, 0},     {{1, 0, 1}, 0, -45}, {{0, 1, 1}, 45, 0},
      {{0, 1, 0}, 90, 0},    {{1, -1, 0}, -45, -90}, {{-1, 0, 0}, 0, 90},
      {{1, 0, 0}, 0, -90},   {{0, 0, 0}, 0, -90},
  };
  // The table shows the conventions: +x gives azimuth -90 and -x gives +90, +y gives elevation 90,
  // and the zero vector gives the same answer as +x.
  for (const auto& c : cases) {
    // Both outputs start at 99, so a case where the function leaves one unwritten fails instead of
    // matching by chance.
    float elevation = 99, azimuth = 99;
    direction_angles(c.direction, elevation, azimuth);
    // Streams the direction's components so the message identifies the failing case.
    EXPECT_NEAR(elevation, c.elevation, 1e-4f) << c.direction.x << c.direction.y << c.direction.z;
    EXPECT_NEAR(azimuth, c.azimuth, 1e-4f) << c.direction.x << c.direction.y << c.direction.z;
  }
}

TEST(Angles, PlaneAnglesTurnTheXYPlaneOntoThePlane) {
  const VECTOR3 p1(1, 2, 3), p2(3, 1, 4), p3(0, 4, 1);
  // The angles are used with rotate_xyz below, and they must turn the x axis onto the unit edge p2
  // - p1 and the z axis onto the plane normal.
  const VECTOR3 angles = plane_angles(p1, p2, p3);
  MATRIX turn;
  turn.rotate_xyz(angles);
  VECTOR3 x_axis(1, 0, 0), z_axis(0, 0, 1), edge = p2 - p1, normal;
  x_axis.transform(turn);
  z_axis.transform(turn);
  edge.normalize();
  normal.set_plane_normal(p1, p2, p3);
  expect_near(x_axis, edge, 1e-5f);
  expect_near(z_axis, normal, 1e-5f);

  // These points span the xy plane with the first edge at (cos 30, sin 30, 0), so only a 30-degree
  // turn about z is expected, in degrees.
  expect_near(plane_angles(VECTOR3(0, 0, 0), VECTOR3(0.8660254f, 0.5f, 0), VECTOR3(0, 1, 0)),
              VECTOR3(0, 0, 30), 1e-4f);
}

}  // namespace
