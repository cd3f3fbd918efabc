#include "sdk/math/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// q and -q are the same rotation.
void expect_same_rotation(const QUATERNION& a, const QUATERNION& b, double tol = 1e-6) {
  const double sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0 ? -1 : 1;
  EXPECT_NEAR(a.x, sign * b.x, tol);
  EXPECT_NEAR(a.y, sign * b.y, tol);
  EXPECT_NEAR(a.z, sign * b.z, tol);
  EXPECT_NEAR(a.w, sign * b.w, tol);
}

QUATERNION unit(double x, double y, double z, double w) {
  const double n = std::sqrt(x * x + y * y + z * z + w * w);
  return {x / n, y / n, z / n, w / n};
}

TEST(Quaternion, SetMatrixOfToMatrixGivesTheQuaternionBackOnEveryBranch) {
  const QUATERNION cases[] = {
      {0, 0, 0, 1},                       // trace branch
      unit(0.1, -0.2, 0.3, 0.9),          // trace branch
      {1, 0, 0, 0},                       // half turns: the largest diagonal element is m0,
      {0, 1, 0, 0},                       // m5,
      {0, 0, 1, 0},                       // m10
      unit(0.8, 0.3, -0.1, 0.2),          // m0 largest
      unit(-0.2, 0.9, 0.3, -0.1),         // m5 largest
      unit(0.3, 0.2, -0.9, 0.15),         // m10 largest
  };
  for (const auto& q : cases) {
    QUATERNION back(9, 9, 9, 9);
    back.set_matrix(q.to_matrix());
    expect_same_rotation(back, q, 1e-6);
  }
}

TEST(Quaternion, EulerAnglesAgreeWithTheMatrixRotations) {
  QUATERNION q;
  q.set_euler(10, 20, 30);
  MATRIX m;
  m.rotate_xyz(VECTOR3(10, 20, 30));
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(q.to_matrix().m[i], m.m[i], 1e-6f) << i;
  float x, y, z;
  q.get_euler(x, y, z);
  EXPECT_NEAR(x, 10, 1e-3f);
  EXPECT_NEAR(y, 20, 1e-3f);
  EXPECT_NEAR(z, 30, 1e-3f);
}

TEST(Quaternion, SlerpRunsFromAToBTheShortOrTheLongWay) {
  QUATERNION a, b;
  a.set_euler(0, 0, 0);
  b.set_euler(0, 0, 90);
  QUATERNION r;
  r.slerp(a, b, 0, 0);
  expect_same_rotation(r, a);
  r.slerp(a, b, 1, 0);
  expect_same_rotation(r, b);

  float x, y, z;
  r.slerp(a, b, 0.5, 0);
  r.get_euler(x, y, z);
  EXPECT_NEAR(z, 45, 1e-3f);
  EXPECT_NEAR(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w, 1, 1e-9);
  r.slerp(a, b, 0.5, 1);
  r.get_euler(x, y, z);
  EXPECT_NEAR(z, -135, 1e-3f);  // 225 degrees: half of the turn the long way round

  // With a negative dot product the path goes to -b.
  const QUATERNION minus_b(-b.x, -b.y, -b.z, -b.w);
  r.slerp(a, minus_b, 1, 0);
  EXPECT_NEAR(r.w, b.w, 1e-9);
  EXPECT_NEAR(r.z, b.z, 1e-9);
  // Nearly equal quaternions interpolate linearly.
  const QUATERNION near_a = unit(0, 0, 1e-4, 1);
  r.slerp(a, near_a, 0.5, 0);
  EXPECT_NEAR(r.z, 0.5 * near_a.z, 1e-12);
  EXPECT_NEAR(r.w, 0.5 * (1 + near_a.w), 1e-12);
}

}  // namespace
