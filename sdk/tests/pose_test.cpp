/*
 * Checks the pose solvers by working out the pan and tilt angles under which a camera at the
 * origin sees known points. It then asks the solvers to recover those points from the angles and
 * the known distances. distance is Euclidean, while difference sums absolute component errors and
 * serves as a closeness score.
 */
#include "sdk/math/pose.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Pan and tilt (degrees) under which the camera at the origin sees p.
void angles_of(const VECTOR3& p, float* pan_tilt) {
  const double length = std::sqrt(double(p.dot(p)));
  // Pan is measured from +z towards +x, and tilt is negated so points above the axis (y > 0) get a
  // negative tilt; the factor converts radians to degrees.
  pan_tilt[0] = static_cast<float>(std::atan2(p.x, p.z) * 57.29577951308232);
  pan_tilt[1] = static_cast<float>(-std::asin(p.y / length) * 57.29577951308232);
}

float distance(const VECTOR3& a, const VECTOR3& b) {
  const VECTOR3 d = a - b;
  return std::sqrt(d.dot(d));
}

float difference(const VECTOR3& a, const VECTOR3& b) {
  return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z);
}

TEST(ThreePointPose, FindsThePointsAmongItsSolutions) {
  const VECTOR3 truth[3] = {{-1, 0.5f, 10}, {2, -1, 12}, {0.5f, 2, 8}};
  float angles[6];
  for (int i = 0; i < 3; ++i) angles_of(truth[i], angles + 2 * i);
  const float d12 = distance(truth[0], truth[1]), d23 = distance(truth[1], truth[2]),
              d13 = distance(truth[0], truth[2]);
  VECTOR3 solutions[4][3];
  // Up to four candidate triples can fit the angles and distances; each must keep the three
  // distances, and exactly one must be the true points.
  const int n = three_point_pose(angles, d12, d23, d13, solutions);
  ASSERT_GE(n, 1);
  ASSERT_LE(n, 4);
  int matching = 0;
  for (int k = 0; k < n; ++k) {
    EXPECT_NEAR(distance(solutions[k][0], solutions[k][1]), d12, 1e-3f);
    EXPECT_NEAR(distance(solutions[k][1], solutions[k][2]), d23, 1e-3f);
    EXPECT_NEAR(distance(solutions[k][0], solutions[k][2]), d13, 1e-3f);
    float off = 0;
    for (int i = 0; i < 3; ++i) off += difference(solutions[k][i], truth[i]);
    if (off < 1e-3f) ++matching;
  }
  EXPECT_EQ(matching, 1);
}

TEST(ThreePointPose, RefusesAThirdDirectionEqualToAnother) {
  // The third pan/tilt pair (10, 5) repeats the first, and the call returns -1 even though the
  // distances are ordinary.
  const float angles[6] = {10, 5, -3, 2, 10, 5};
  VECTOR3 solutions[4][3];
  EXPECT_EQ(three_point_pose(angles, 1, 1, 1, solutions), -1);
}

TEST(RectangleFromAngles, RecoversTheCornersOfATiltedRectangle) {
  // across has length sqrt(2.4² + 1.8²) = sqrt(9) = 3 and up has length 2, so the side lengths
  // passed below are 0.03 and 0.02.
  const VECTOR3 origin(-1.5f, -0.75f, 9), across(2.4f, 0, 1.8f), up(0, 2, 0);  // 3 by 2
  const VECTOR3 corners[4] = {origin, origin + across, origin + across + up, origin + up};
  float angles[8];
  for (int i = 0; i < 4; ++i) angles_of(corners[i], angles + 2 * i);
  VECTOR3 found[4];
  // Side lengths are given in hundredths of the scene's units.
  ASSERT_EQ(rectangle_from_angles(angles, 0.03f, 0.02f, found), 1);
  for (int i = 0; i < 4; ++i) EXPECT_LT(difference(found[i], corners[i]), 1e-3f) << i;

  VECTOR3 again[4];
  // This overload also takes the diagonal, sqrt(0.03² + 0.02²) ≈ 0.0361, and the fourth corner
  // must still come out right.
  ASSERT_EQ(rectangle_from_angles(angles, 0.03f, 0.02f, std::sqrt(0.03f * 0.03f + 0.02f * 0.02f),
                                  again),
            1);
  EXPECT_LT(difference(again[3], corners[3]), 1e-3f);

  // Sides far longer than any the rays allow.
  EXPECT_EQ(rectangle_from_angles(angles, 0.03f, 5000, found), 0);
}

}  // namespace
