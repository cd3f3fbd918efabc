/*
 * Tests VECTOR2 and VECTOR3 arithmetic, products, normalize and transform by a MATRIX, mostly
 * comparing floats exactly because the numbers are chosen to round exactly.
 */
#include "sdk/math/vector.h"

#include "sdk/math/matrix.h"

#include <gtest/gtest.h>

namespace {

TEST(Vector3, ArithmeticWorksComponentByComponent) {
  const VECTOR3 a(1, 2, 3), b(4, -5, 6);
  EXPECT_EQ(a + b, VECTOR3(5, -3, 9));
  EXPECT_EQ(a - b, VECTOR3(-3, 7, -3));
  EXPECT_EQ(-a, VECTOR3(-1, -2, -3));
  EXPECT_EQ(a * 2, VECTOR3(2, 4, 6));
  // Division is multiplication by the reciprocal.
  EXPECT_EQ(a / 3, a * (1.0f / 3));
  VECTOR3 c = a;
  c += b;
  c -= a;
  c *= 2;
  c /= 4;
  // a + b is (5, -3, 9), minus a gives (4, -5, 6), doubled (8, -10, 12), quartered (2, -2.5, 3).
  EXPECT_EQ(c, VECTOR3(2, -2.5f, 3));
  EXPECT_EQ(a.dot(b), 12);
  EXPECT_EQ(cross_product(VECTOR3(1, 0, 0), VECTOR3(0, 1, 0)), VECTOR3(0, 0, 1));
  // (2*6 - 3*-5, 3*4 - 1*6, 1*-5 - 2*4) = (27, 6, -13).
  EXPECT_EQ(cross_product(a, b), VECTOR3(27, 6, -13));
  EXPECT_EQ(VECTOR3(VECTOR2(7, 8)), VECTOR3(7, 8, 0));
}

TEST(Vector3, NormalizeReturnsTheFormerLengthAndLeavesTheZeroVector) {
  VECTOR3 v(3, 0, 4);
  EXPECT_EQ(v.normalize(), 5);
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.z, 0.8f);
  VECTOR3 zero;
  EXPECT_EQ(zero.normalize(), 0);
  EXPECT_EQ(zero, VECTOR3());

  VECTOR2 w(0, -2);
  EXPECT_EQ(w.normalize(), 2);
  EXPECT_EQ(w, VECTOR2(0, -1));
  VECTOR2 none;
  EXPECT_EQ(none.normalize(), 0);
  EXPECT_EQ(VECTOR2(1, 2) + VECTOR2(3, 4), VECTOR2(4, 6));
  EXPECT_EQ(VECTOR2(1, 2) - VECTOR2(3, 4), VECTOR2(-2, -2));
}

TEST(Vector3, TransformUsesTheFirstThreeRowsWithoutDividingByW) {
  MATRIX m;
  m.translate(10, 20, 30);
  m.scale(2, 2, 2);
  m.m[3] = 5;  // row 3 is ignored
  VECTOR3 v(1, 2, 3);
  // (12, 24, 36) is 2*(1, 2, 3) + (10, 20, 30): the scale reaches the vector before the
  // translation, and the value put in m[3] changes nothing.
  v.transform(m);
  EXPECT_EQ(v, VECTOR3(12, 24, 36));
}

}  // namespace
