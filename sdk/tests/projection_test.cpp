// Projection and unprojection, checked against GLU through the host simulator's pass-throughs.
#include "sdk/math/matrix.h"
#include "sdk/math/vector.h"
#include "sdk/zelapi.h"

#include <gtest/gtest.h>

namespace {

// Fixture: the model matrix translates by (0.5, -1, -2) and then rotates; the projection is a 45
// degree perspective with aspect 640/480 and clip planes 1 and 100; GLU gets a 640 by 480 viewport
// at the origin.
class Projection : public ::testing::Test {
 protected:
  Projection() {
    model.translate(0.5f, -1, -2);
    model.rotate_xyz(VECTOR3(10, 25, -5));
    projection.set_perspective(45, 640.0f / 480, 1, 100);
  }
  VECTOR3 glu_project(const VECTOR3& p) const {
    // The matrices are widened to doubles for the GLU pass-through, and a failed GLU projection
    // fails the test.
    double md[16], pd[16], x, y, z;
    model.to_doubles(md);
    projection.to_doubles(pd);
    EXPECT_TRUE(zelGL_gluProject(p.x, p.y, p.z, md, pd, viewport, &x, &y, &z));
    return VECTOR3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  }
  MATRIX model, projection;
  const int viewport[4] = {0, 0, 640, 480};
};

TEST_F(Projection, ProjectAgreesWithGluForAnEvenWindow) {
  const VECTOR3 points[] = {{0, 0, -10}, {3, -2, -20}, {-1, 1.5f, -5}};
  for (const auto& p : points) {
    VECTOR3 v = p;
    ASSERT_TRUE(v.project(model, projection, 7, 9, 640, 480));
    const VECTOR3 expected = glu_project(p);
    EXPECT_NEAR(v.x, expected.x, 1e-3f);
    EXPECT_NEAR(v.y, expected.y, 1e-3f);
    EXPECT_NEAR(v.z, expected.z, 1e-5f);
  }
}

// 641 / 2 = 320.5 and 481 / 2 = 240.5, yet the centre must land exactly on 320 and 240.
TEST_F(Projection, TheWindowCentreIsInWholePixels) {
  MATRIX identity;
  VECTOR3 centre(0, 0, -10);
  ASSERT_TRUE(centre.project(identity, projection, 0, 0, 641, 481));
  EXPECT_EQ(centre.x, 320);
  EXPECT_EQ(centre.y, 240);
}

TEST_F(Projection, APointBehindTheEyeIsNotProjected) {
  // Translated by +5 in z, the point sits behind an eye looking down -z; project fails but leaves
  // v holding the model-transformed point (1, 2, 5).
  MATRIX ahead;
  ahead.translate(0, 0, 5);
  VECTOR3 v(1, 2, 0);
  EXPECT_FALSE(v.project(ahead, projection, 0, 0, 640, 480));
  EXPECT_EQ(v, VECTOR3(1, 2, 5));

  VECTOR3 w(1, 2, 3);
  EXPECT_FALSE(w.project_ndc(projection, 320, 240));
  EXPECT_EQ(w, VECTOR3(1, 2, 3));
}

TEST_F(Projection, ProjectNdcUsesHalfSizes) {
  MATRIX ortho;
  // Worked: x = 5 of half-width 10 gives 0.5, so 100 + 0.5 * 100 = 150; y = -2.5 gives -0.5, so 50
  // - 0.5 * 50 = 25; z = -2 lies midway between 1 and 3, so depth is 0.5.
  ortho.set_ortho(-10, 10, -5, 5, 1, 3);
  VECTOR3 v(5, -2.5f, -2);
  ASSERT_TRUE(v.project_ndc(ortho, 100, 50));
  EXPECT_FLOAT_EQ(v.x, 150);
  EXPECT_FLOAT_EQ(v.y, 25);
  EXPECT_FLOAT_EQ(v.z, 0.5f);
}

TEST_F(Projection, UnprojectReturnsToTheScenePoint) {
  const VECTOR3 p(3, -2, -20);
  VECTOR3 v = glu_project(p);
  EXPECT_EQ(v.unproject(model, projection, viewport), 1);
  EXPECT_NEAR(v.x, p.x, 1e-2f);
  EXPECT_NEAR(v.y, p.y, 1e-2f);
  EXPECT_NEAR(v.z, p.z, 1e-2f);

  MATRIX flat;
  // Zeroing the identity's three diagonal scale terms leaves the matrix without an inverse, so
  // unproject returns 0 and keeps v.
  flat.m[0] = flat.m[5] = flat.m[10] = 0;  // singular
  VECTOR3 kept(10, 20, 0.5f);
  EXPECT_EQ(kept.unproject(flat, projection, viewport), 0);
  EXPECT_EQ(kept, VECTOR3(10, 20, 0.5f));
}

TEST_F(Projection, UnprojectOntoTriangleFindsThePointOnItsPlane) {
  // The triangle lies in the plane x + 5z = -55; (4, 3, -11.8) satisfies it but lies to the right
  // of the edges, which at y = 3 span x from -1 to 1.
  const float triangle[9] = {-5, -5, -10, 5, -5, -12, 0, 5, -11};
  // Points of the triangle's plane, inside it and beyond its edges.
  const VECTOR3 targets[] = {{0, 0, -11.f}, {4, 3, -11.8f}};
  for (const auto& target : targets) {
    VECTOR3 v = glu_project(target);
    // Depth is zeroed to show that the result takes its depth from the triangle's plane, not from
    // v.z.
    v.z = 0;
    ASSERT_TRUE(v.unproject_onto_triangle(model, projection, viewport, triangle));
    EXPECT_NEAR(v.x, target.x, 1e-2f);
    EXPECT_NEAR(v.y, target.y, 1e-2f);
    EXPECT_NEAR(v.z, target.z, 1e-2f);
  }
}

TEST_F(Projection, ATriangleSeenEdgeOnHasNoPoint) {
  MATRIX identity;
  // The plane y = 0 through the eye shows as a line.
  const float triangle[9] = {-5, 0, -5, 5, 0, -5, 0, 0, -20};
  VECTOR3 v(320, 240, 0);
  EXPECT_FALSE(v.unproject_onto_triangle(identity, projection, viewport, triangle));
}

}  // namespace
