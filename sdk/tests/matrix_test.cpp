/*
 * Checks MATRIX against hand-worked element values and round trips: axis turns, translation and
 * scaling, inversion, Euler-angle extraction, projections, and fitting an affine map to four point
 * pairs. It also checks the free solve_linear_system. The tests index the 16 floats in m as m[4*c
 * + r] for row r of column c, so translation sits in m[12..14] and scaling one axis touches four
 * consecutive entries. The helpers build a matrix from a flat list, from rotate_xyz, from separate
 * z, y and x turns, and from general(). Every operation must either change general() as expected
 * or leave it exactly as it was when it fails.
 */
#include "sdk/math/matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The default tolerance for element comparisons; tests where round-off piles up, such as Euler and
// affine fits, pass looser values.
constexpr float tolerance = 1e-5f;

void expect_near(const MATRIX& actual, const MATRIX& expected, float tol = tolerance) {
  // Names the failing index, which maps to row i % 4 of column i / 4.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], tol) << "element " << i;
}

// Callers pass all 16 values in the memory order of m, column by column.
MATRIX from(std::initializer_list<float> values) {
  float m[16];
  std::copy(values.begin(), values.end(), m);
  return MATRIX(m);
}

MATRIX xyz(float x, float y, float z) {
  MATRIX m;
  m.rotate_xyz(VECTOR3(x, y, z));
  return m;
}

// The turns are made as three calls in z, y, x order; the pair test rebuilds its "zyx" matrices
// through this same order.
MATRIX zyx(float x, float y, float z) {
  MATRIX m;
  m.rotate_z(z);
  m.rotate_y(y);
  m.rotate_x(x);
  return m;
}

// Some transformation with every element in use.
MATRIX general() {
  MATRIX m;
  m.translate(1, -2, 3);
  m.rotate_xyz(VECTOR3(10, 20, 30));
  // The unequal factors 2, 0.5 and 3 let get_scaling be checked axis by axis below.
  m.scale(2, 0.5f, 3);
  return m;
}

TEST(Matrix, QuarterTurnsMoveTheAxesAsOpenGLDoes) {
  struct {
    void (MATRIX::*rotate)(float);
    int cos_at[2];
    int plus_sin_at;
    int minus_sin_at;
  } cases[] = {
      {&MATRIX::rotate_x, {5, 10}, 6, 9},
      {&MATRIX::rotate_y, {0, 10}, 8, 2},
      {&MATRIX::rotate_z, {0, 5}, 1, 4},
  };
  // For rotate_x, cos lands at m[5] and m[10] and +sin at m[6], so a quarter turn carries y onto
  // z. The other rows follow the same layout.
  for (const auto& c : cases) {
    MATRIX m;
    (m.*c.rotate)(90);
    EXPECT_NEAR(m.m[c.cos_at[0]], 0, tolerance);
    EXPECT_NEAR(m.m[c.cos_at[1]], 0, tolerance);
    EXPECT_FLOAT_EQ(m.m[c.plus_sin_at], 1);
    EXPECT_FLOAT_EQ(m.m[c.minus_sin_at], -1);
    EXPECT_EQ(m.m[15], 1);

    // A zero-degree turn must leave even general() bit-for-bit equal, so the turn is applied to
    // the current matrix instead of replacing it.
    MATRIX unchanged = general();
    (unchanged.*c.rotate)(0);
    EXPECT_EQ(unchanged, general());
  }
}

TEST(Matrix, TranslateAndScaleWorkOnTheColumns) {
  MATRIX m;
  m.rotate_z(90);
  // The translation is applied in the already-turned frame: the quarter turn sends x to y and y to
  // -x, so (1,2,3) ends up at (-2,1,3).
  m.translate(1, 2, 3);
  VECTOR3 origin;
  origin.transform(m);
  EXPECT_NEAR(origin.x, -2, tolerance);
  EXPECT_NEAR(origin.y, 1, tolerance);
  EXPECT_NEAR(origin.z, 3, tolerance);
  EXPECT_NEAR(m.get_translation().x, -2, tolerance);

  MATRIX s = general();
  const MATRIX before = s;
  // A factor of 0 leaves column 0 bit-equal, the same as the factor of 1 leaves column 2; only
  // column 1 doubles.
  s.scale(0, 2, 1);
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(s.m[r], before.m[r]);
    EXPECT_FLOAT_EQ(s.m[4 + r], 2 * before.m[4 + r]);
    EXPECT_EQ(s.m[8 + r], before.m[8 + r]);
  }
  // The rotation in general() keeps column lengths, so the scale factors come back as 2, 0.5 and
  // 3.
  const VECTOR3 scaling = general().get_scaling();
  EXPECT_NEAR(scaling.x, 2, tolerance);
  EXPECT_NEAR(scaling.y, 0.5f, tolerance);
  EXPECT_NEAR(scaling.z, 3, tolerance);
  // Squaring doubles the relative error, so 9 is checked with the looser 1e-4.
  EXPECT_NEAR(general().get_scaling_squared().z, 9, 1e-4f);
}

TEST(Matrix, RotateAboutAnAxisMatchesTheAxisTurnsAndKeepsTheAxis) {
  struct {
    VECTOR3 axis;
    MATRIX expected;
  } cases[] = {
      {{3, 0, 0}, [] { MATRIX m; m.rotate_x(37); return m; }()},
      {{0, 0.5f, 0}, [] { MATRIX m; m.rotate_y(37); return m; }()},
      {{0, 0, -1}, [] { MATRIX m; m.rotate_z(-37); return m; }()},
  };
  // The axis length does not matter (3 and 0.5), and a turn about -z equals rotate_z with the
  // angle negated.
  for (const auto& c : cases) {
    MATRIX m;
    m.rotate(37, c.axis);
    expect_near(m, c.expected);
  }
  MATRIX m = general();
  m.rotate(55, VECTOR3(1, 2, 3));
  MATRIX direct;
  direct.rotate(55, VECTOR3(1, 2, 3));
  VECTOR3 axis(1, 2, 3);
  // Points on the axis are fixed by the turn, so (1,2,3) maps to itself.
  axis.transform(direct);
  EXPECT_NEAR(axis.x, 1, tolerance);
  EXPECT_NEAR(axis.y, 2, tolerance);
  EXPECT_NEAR(axis.z, 3, tolerance);
  // rotate on an existing matrix equals multiplying it on the right by the bare rotation.
  expect_near(m, general() *= direct);

  MATRIX still = general();
  // A zero axis leaves the matrix exactly as it was instead of producing NaN.
  still.rotate(30, VECTOR3());
  EXPECT_EQ(still, general());
}

TEST(Matrix, ScaleAlongStretchesOnlyAlongTheAxis) {
  MATRIX m;
  // A stretch by 3 along (1,1,0) triples that direction and keeps the perpendicular (1,-1,0) and
  // (0,0,2) unchanged.
  m.scale_along(3, VECTOR3(1, 1, 0));
  VECTOR3 along(1, 1, 0), across(1, -1, 0), up(0, 0, 2);
  along.transform(m);
  across.transform(m);
  up.transform(m);
  EXPECT_NEAR(along.x, 3, tolerance);
  EXPECT_NEAR(along.y, 3, tolerance);
  EXPECT_NEAR(across.x, 1, tolerance);
  EXPECT_NEAR(across.y, -1, tolerance);
  EXPECT_NEAR(up.z, 2, tolerance);
}

TEST(Matrix, InvertMultipliesBackToTheIdentity) {
  MATRIX inverse = general();
  // invert works in place and returns true when it succeeds; the original times the result must be
  // the identity.
  ASSERT_TRUE(inverse.invert());
  MATRIX product = general();
  product *= inverse;
  expect_near(product, MATRIX());

  MATRIX m = general();
  // multiply_inverse multiplies by the inverse of its argument, so general() times its own inverse
  // gives the identity.
  m.multiply_inverse(general());
  expect_near(m, MATRIX());
}

TEST(Matrix, ASingularMatrixIsNotInvertedAndMultipliesAsItIs) {
  MATRIX singular = general();
  for (int r = 0; r < 4; ++r) singular.m[4 + r] = 0;  // column 1
  MATRIX copy = singular;
  // A failed invert returns false and leaves every element bit-equal.
  EXPECT_FALSE(copy.invert());
  EXPECT_EQ(copy, singular);

  MATRIX m = general();
  // When the argument cannot be inverted, multiply_inverse falls back to multiplying by the
  // argument itself.
  m.multiply_inverse(singular);
  MATRIX expected = general();
  expected *= singular;
  EXPECT_EQ(m, expected);
}

TEST(Matrix, TransposeAndEqualityWorkElementByElement) {
  MATRIX m = general();
  m.transpose();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_EQ(m.m[4 * c + r], general().m[4 * r + c]);
  // general() is not symmetric, so its transpose must differ, and a second transpose restores it
  // exactly.
  EXPECT_NE(m, general());
  m.transpose();
  EXPECT_EQ(m, general());
  double d[16];
  // to_doubles widens each element; m[13] is a translation entry.
  m.to_doubles(d);
  EXPECT_EQ(d[13], static_cast<double>(m.m[13]));
}

TEST(Matrix, GetEulerGivesTheAnglesBackWithAnyScaling) {
  const VECTOR3 angles[] = {{10, 20, 30}, {-45, 60, 120}, {0, 0, 0}, {170, -80, 5}};
  const VECTOR3 scalings[] = {{1, 1, 1}, {2, 2, 2}, {2, 3, 0.5f}};
  for (const auto& a : angles)
    for (const auto& s : scalings) {
      // Columns are scaled after the turn, including unequally, and the angles must still come
      // back, so the scaling must not leak into them.
      MATRIX m = xyz(a.x, a.y, a.z);
      m.scale(s);
      VECTOR3 back;
      m.get_euler(back);
      EXPECT_NEAR(back.x, a.x, 1e-3f) << a.x << " " << a.y << " " << a.z;
      EXPECT_NEAR(back.y, a.y, 1e-3f);
      EXPECT_NEAR(back.z, a.z, 1e-3f);
    }
}

TEST(Matrix, GetEulerAtAQuarterTurnPutsTheTwistIntoX) {
  float x = -1, y = -1, z = -1;
  // At y = 90 the x and z turns act about the same line and cannot be separated; all of the twist
  // goes to x and z is exactly 0.
  xyz(30, 90, 0).get_euler(x, y, z);
  EXPECT_NEAR(x, 30, 1e-3f);
  EXPECT_NEAR(y, 90, 1e-3f);
  EXPECT_EQ(z, 0);

  // A degenerate column: the outputs keep what the caller gave.
  MATRIX flat;
  // The identity with m[10] zeroed gives a degenerate column; all three outputs are preset to 7 to
  // show they stay unwritten.
  flat.m[10] = 0;
  x = y = z = 7;
  flat.get_euler(x, y, z);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 7);
  EXPECT_EQ(z, 7);
}

TEST(Matrix, EulerPairsGiveTwoSolutionsThatRebuildTheMatrix) {
  const VECTOR3 a(25, -40, 70);
  struct {
    const char* name;
    MATRIX m;
    bool (MATRIX::*pair)(VECTOR3&, VECTOR3&) const;
    MATRIX (*rebuild)(const VECTOR3&);
  } cases[] = {
      {"xyz", xyz(a.x, a.y, a.z), &MATRIX::get_euler_xyz_pair,
       [](const VECTOR3& v) { return xyz(v.x, v.y, v.z); }},
      {"zyx", zyx(a.x, a.y, a.z), &MATRIX::get_euler_zyx_pair,
       [](const VECTOR3& v) { return zyx(v.x, v.y, v.z); }},
      {"transposed", [&] { MATRIX m = zyx(a.x, a.y, a.z); m.transpose(); return m; }(),
       &MATRIX::get_euler_transposed_pair,
       [](const VECTOR3& v) { MATRIX m = zyx(v.x, v.y, v.z); m.transpose(); return m; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VECTOR3 first, second;
    ASSERT_TRUE((c.m.*c.pair)(first, second));
    EXPECT_NEAR(first.x, a.x, 1e-3f);
    EXPECT_NEAR(first.y, a.y, 1e-3f);
    EXPECT_NEAR(first.z, a.z, 1e-3f);
    // Every non-degenerate rotation has a second Euler triple whose y is 180 - y. The first triple
    // must equal the input, and the second must rebuild the same matrix.
    EXPECT_NEAR(second.y, 180 - a.y, 1e-3f);
    expect_near(c.rebuild(second), c.m, 1e-5f);
  }

  VECTOR3 first(1, 1, 1), second(2, 2, 2);
  // At y = 90 the pair cannot be split and the call returns false. first.y is still written, as
  // 1.5707964, while the x components keep the caller's values.
  EXPECT_FALSE(xyz(10, 90, 20).get_euler_xyz_pair(first, second));
  EXPECT_NEAR(first.y, 1.5707964f, 1e-4f);
  EXPECT_EQ(first.x, 1);
  EXPECT_EQ(second.x, 2);
}

TEST(Matrix, ProjectionsHaveTheOpenGLElements) {
  MATRIX p = general();
  // fovy 90 gives f = 1/tan 45 = 1, so m[0] = f/aspect = 0.5, m[10] = (3+1)/(1-3) = -2 and m[14] =
  // 2*3*1/(1-3) = -3. The whole matrix is replaced, not multiplied onto general().
  p.set_perspective(90, 2, 1, 3);
  expect_near(p, from({0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0}));
  // With a width and height of 4 and a depth of 4: 2/4 = 0.5 on the diagonal, -2/4 = -0.5 at
  // m[10], -(3-1)/4 = -0.5 at m[12] and -(5+1)/4 = -1.5 at m[14].
  p.set_ortho(-1, 3, -2, 2, 1, 5);
  expect_near(p, from({0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, -0.5f, 0, -0.5f, 0, -1.5f, 1}));
  // m[0] = 2*1/4 = 0.5, m[8] = (3-1)/4 = 0.5, m[10] = -(10+1)/9 and m[14] = -2*10*1/9.
  p.set_frustum(-1, 3, -2, 2, 1, 10);
  expect_near(p, from({0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0.5f, 0, -11.f / 9, -1, 0, 0, -20.f / 9, 0}));
}

TEST(Matrix, AffineFromPointsFindsTheMapAndKeepsRowThree) {
  MATRIX map = general();
  const VECTOR3 source[4] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {1, 1, 3}};
  VECTOR3 target[4];
  for (int i = 0; i < 4; ++i) {
    target[i] = source[i];
    target[i].transform(map);
  }
  MATRIX found;
  // m[3] is preset to 0.25 to show that the fit writes only rows 0 to 2 and leaves row 3 alone.
  found.m[3] = 0.25f;
  ASSERT_TRUE(found.set_affine_from_points(source, target));
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(found.m[4 * c + r], map.m[4 * c + r], 1e-4f);
  EXPECT_EQ(found.m[3], 0.25f);
  EXPECT_EQ(found.m[15], 1);

  const VECTOR3 flat[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  MATRIX unchanged = general();
  // The four flat sources all have z = 0, so no unique map exists; the call returns false and
  // leaves the matrix bit-equal.
  EXPECT_FALSE(unchanged.set_affine_from_points(flat, target));
  EXPECT_EQ(unchanged, general());
}

// Points in a tilted plane leave round-off, not zero, where elimination meets the dependent
// row; far from the origin or tiny, independent points still give their map.
TEST(Matrix, AffineFromPointsJudgesPlanesAtTheScaleOfThePoints) {
  const VECTOR3 a{0.3f, 0.7f, 0.1f}, b{1.3f, 0.2f, 0.9f}, c{0.5f, 1.1f, 0.4f};
  const VECTOR3 target[4] = {{0.1f, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  struct {
    const char* name;
    VECTOR3 source[4];
  } planes[] = {
      {"tilted plane", {a, b, c, a + (b - a) * 0.37f + (c - a) * 0.61f}},
      {"z = x + y", {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 2}}},
      {"near the plane", {a, b, c, a + (b - a) * 0.5f + (c - a) * 0.5f + VECTOR3{0, 0, 1e-8f}}},
      {"far from the origin", {{1e4f, 1e4f, 1e4f}, {1e4f + 1, 1e4f, 1e4f + 1},
                               {1e4f, 1e4f + 1, 1e4f + 1}, {1e4f + 1, 1e4f + 1, 1e4f + 2}}},
  };
  for (const auto& p : planes) {
    SCOPED_TRACE(p.name);
    MATRIX m = general();
    // Every set here is coplanar, or off the plane by only 1e-8. Each must be refused, and
    // general() must stay untouched.
    EXPECT_FALSE(m.set_affine_from_points(p.source, target));
    EXPECT_EQ(m, general());
  }

  const MATRIX map = general();
  // The same independent shape, scaled from 1e-3 to 1e3, must always be accepted.
  for (float scale : {1e-3f, 1.0f, 1e3f}) {
    SCOPED_TRACE(scale);
    const VECTOR3 offset{5 * scale, -3 * scale, 2 * scale};
    const VECTOR3 source[4] = {offset, offset + VECTOR3{scale, 0, 0},
                               offset + VECTOR3{0, 2 * scale, 0},
                               offset + VECTOR3{scale, scale, 3 * scale}};
    VECTOR3 mapped[4];
    for (int i = 0; i < 4; ++i) {
      mapped[i] = source[i];
      mapped[i].transform(map);
    }
    MATRIX found;
    ASSERT_TRUE(found.set_affine_from_points(source, mapped));
    for (int i = 0; i < 4; ++i) {
      VECTOR3 back = source[i];
      back.transform(found);
      // The tolerance grows with the coordinates: 0.011 at scale 1, and about 10 at scale 1e3.
      const float tolerance = 1e-3f * (1 + scale * 10);
      EXPECT_NEAR(back.x, mapped[i].x, tolerance);
      EXPECT_NEAR(back.y, mapped[i].y, tolerance);
      EXPECT_NEAR(back.z, mapped[i].z, tolerance);
    }
  }
}

// a holds the rows in order, a[3*i + j]. The "zero pivot" case reads x1 = 3 from row 0 and x0 = 4
// from row 1, so it needs a row exchange. The small cases show that singularity is judged relative
// to the size of the entries, not against a fixed threshold.
TEST(SolveLinearSystem, SolvesExchangesRowsAndRefusesSingularSystems) {
  struct {
    const char* name;
    double a[9];
    double b[3];
    bool solvable;
    double x[3];
  } cases[] = {
      {"diagonal", {2, 0, 0, 0, 4, 0, 0, 0, 8}, {2, 2, 2}, true, {1, 0.5, 0.25}},
      {"zero pivot", {0, 1, 0, 1, 0, 0, 0, 0, 1}, {3, 4, 5}, true, {4, 3, 5}},
      {"two rows to exchange", {0, 1, 1, -2, 0, 1, 1, 1, 0}, {3, -1, 3}, true, {1, 2, 1}},
      {"only a negative entry below", {0, 1, 1, -2, 0, 1, 0, 1, 3}, {3, -1, 5}, true, {1, 2, 1}},
      {"zero column", {1, 0, 2, 3, 0, 1, 4, 0, 5}, {1, 2, 3}, false, {}},
      {"equal rows", {1, 2, 3, 1, 2, 3, 0, 0, 1}, {1, 2, 3}, false, {}},
      {"rows equal up to round-off", {1, 2, 3, 2, 4, 6 + 1e-12, 1, 0, 1}, {1, 2, 3}, false, {}},
      {"all small", {2e-9, 0, 1e-9, 0, 4e-9, 0, 1e-9, 0, 8e-9}, {3e-9, 4e-9, 9e-9}, true,
       {1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The solution is written back into b, so each case works on its own copy.
    double b[3] = {c.b[0], c.b[1], c.b[2]};
    ASSERT_EQ(solve_linear_system(c.a, b, 3), c.solvable);
    if (c.solvable) {
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(b[i], c.x[i], 1e-12);
    }
  }
}

}  // namespace
