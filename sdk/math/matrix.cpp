/*
 * Implements MATRIX as sixteen floats stored column by column: element (row r, column c) sits at
 * m[4 * c + r], with the translation in m[12..14]. translate, scale, the rotations and operator*=
 * all multiply on the right, so the last call made acts first on a point. Products and inversion
 * run in double and round back to float. get_euler reads angles in the order rotate_xyz applies
 * them. set_affine_from_points uses solve_linear_system, which reads its arrays row-major.
 */
#include "sdk/math/matrix.h"

#include "sdk/math/constants.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace zelmath;

namespace {

// Identity in column-major order; set_identity copies it, and the default constructor calls
// set_identity.
constexpr float identity_values[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

float component(const VECTOR3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// Determinant of a 3x3 matrix given row by row, expanded along its first column.
double det3(double a, double b, double c, double d, double e, double f, double g, double h,
            double i) {
  return a * (e * i - f * h) - d * (b * i - c * h) + g * (b * f - c * e);
}

// Cofactor of element (row, col) of a column-major 4x4 matrix.
double cofactor(const double* a, int row, int col) {
  // rows and cols list the three indices left after removing row and col; for row 0, col 0 both
  // are {1, 2, 3}.
  int rows[3], cols[3];
  for (int k = 0, r = 0, c = 0; k < 4; ++k) {
    if (k != row) rows[r++] = k;
    if (k != col) cols[c++] = k;
  }
  auto at = [&](int i, int j) { return a[4 * cols[j] + rows[i]]; };
  const double minor = det3(at(0, 0), at(0, 1), at(0, 2), at(1, 0), at(1, 1), at(1, 2), at(2, 0),
                            at(2, 1), at(2, 2));
  return (row + col) % 2 == 0 ? minor : -minor;
}

// One outer angle of an Euler pair from its (p, q) and the middle angle's cosine, in radians.
double outer_angle(double p, double q, double cos_middle) {
  const double v = std::clamp(p / cos_middle, -1.0, 1.0);
  const double w = q / cos_middle;
  // A near-zero sine makes the angle 0, or pi as a float when the cosine part is negative.
  if (std::fabs(v) <= epsilon) return w < 0 ? pi_float : 0.0;
  const double a = std::asin(v);
  // Other angles use asin, moved to pi - asin when the cosine part is negative. For p = 0.5, q =
  // -0.8, cos_middle = 1: asin gives 0.5236, returned as 2.618 radians (150 degrees).
  return w < 0 ? pi - a : a;
}

// x comes from (px, qx), z from (pz, qz), the middle angle from its sine.
bool euler_pair(double sin_middle, double px, double qx, double pz, double qz, VECTOR3& first,
                VECTOR3& second) {
  const double middle = std::asin(std::clamp(sin_middle, -1.0, 1.0));
  const double c = std::cos(middle);
  // At a middle angle of +-90 degrees the outer angles cannot be separated. Only first.y is
  // written, in radians; second is left as is, and false is returned.
  if (std::fabs(c) <= epsilon) {
    first.y = static_cast<float>(middle);
    return false;
  }
  auto solution = [&](double mid, double cos_mid) {
    return VECTOR3(static_cast<float>(outer_angle(px, qx, cos_mid)) * radians_to_degrees,
                   static_cast<float>(mid) * radians_to_degrees,
                   static_cast<float>(outer_angle(pz, qz, cos_mid)) * radians_to_degrees);
  };
  first = solution(middle, c);
  // The second solution uses the supplementary middle angle. Its cosine -c flips the signs of both
  // outer pairs before outer_angle picks their quadrants.
  second = solution(pi - middle, -c);
  return true;
}

}  // namespace

MATRIX::MATRIX() { set_identity(); }

// Values are taken in column-major order, as m stores them.
MATRIX::MATRIX(const float values[16]) { std::copy(values, values + 16, m); }

bool MATRIX::operator==(const MATRIX& o) const { return std::equal(m, m + 16, o.m); }

void MATRIX::to_doubles(double out[16]) const { std::copy(m, m + 16, out); }

void MATRIX::set_identity() { std::copy(identity_values, identity_values + 16, m); }

void MATRIX::translate(float x, float y, float z) {
  // Adds x, y and z times the first three columns to the last column, which is the same as
  // multiplying by a translation on the right.
  for (int r = 0; r < 4; ++r) m[12 + r] += x * m[r] + y * m[4 + r] + z * m[8 + r];
}

void MATRIX::scale(float x, float y, float z) {
  const float factors[3] = {x, y, z};
  // A zero factor leaves its column unchanged instead of zeroing it.
  for (int c = 0; c < 3; ++c)
    if (factors[c] != 0.0f)
      for (int r = 0; r < 4; ++r) m[4 * c + r] *= factors[c];
}

void MATRIX::rotate_x(float angle) {
  if (angle == 0.0f) return;
  const double c = std::cos(angle * degrees_to_radians), s = std::sin(angle * degrees_to_radians);
  for (int r = 0; r < 4; ++r) {
    // Mixes columns 1 and 2, as a right multiplication by a rotation about x does. cos and sin are
    // computed in double, and each element is rounded back to float.
    const double c1 = m[4 + r], c2 = m[8 + r];
    m[4 + r] = static_cast<float>(c * c1 + s * c2);
    m[8 + r] = static_cast<float>(c * c2 - s * c1);
  }
}

void MATRIX::rotate_y(float angle) {
  if (angle == 0.0f) return;
  const double c = std::cos(angle * degrees_to_radians), s = std::sin(angle * degrees_to_radians);
  for (int r = 0; r < 4; ++r) {
    const double c0 = m[r], c2 = m[8 + r];
    m[r] = static_cast<float>(c * c0 - s * c2);
    m[8 + r] = static_cast<float>(s * c0 + c * c2);
  }
}

void MATRIX::rotate_z(float angle) {
  if (angle == 0.0f) return;
  const double c = std::cos(angle * degrees_to_radians), s = std::sin(angle * degrees_to_radians);
  for (int r = 0; r < 4; ++r) {
    const double c0 = m[r], c1 = m[4 + r];
    m[r] = static_cast<float>(c * c0 + s * c1);
    m[4 + r] = static_cast<float>(c * c1 - s * c0);
  }
}

// Produces this * Rx * Ry * Rz; get_euler and get_euler_xyz_pair read the angles back in this
// order.
void MATRIX::rotate_xyz(const VECTOR3& angles) {
  rotate_x(angles.x);
  rotate_y(angles.y);
  rotate_z(angles.z);
}

void MATRIX::rotate(float angle, const VECTOR3& axis) {
  const double length = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y +
                                  double(axis.z) * axis.z);
  if (length <= 0.0) return;
  const double x = axis.x / length, y = axis.y / length, z = axis.z / length;
  const double c = std::cos(angle * degrees_to_radians), s = std::sin(angle * degrees_to_radians);
  const double t = 1.0 - c;
  // Axis-angle rotation for the unit axis, written column by column.
  const double r[16] = {c + t * x * x,     t * x * y + s * z, t * x * z - s * y, 0,
                        t * x * y - s * z, c + t * y * y,     t * y * z + s * x, 0,
                        t * x * z + s * y, t * y * z - s * x, c + t * z * z,     0,
                        0,                 0,                 0,                 1};
  float rf[16];
  std::copy(r, r + 16, rf);
  *this *= MATRIX(rf);
}

void MATRIX::scale_along(float k, const VECTOR3& axis) {
  VECTOR3 n = axis;
  n.normalize();
  const float v[3] = {n.x, n.y, n.z};
  MATRIX s;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) s.m[4 * c + r] += (k - 1.0f) * v[r] * v[c];
  *this *= s;
}

MATRIX& MATRIX::operator*=(const MATRIX& o) {
  float result[16];
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      double sum = 0.0;
      // Computes this * o: element (r, c) is row r of this times column c of o, summed in double.
      // Writing into a temporary lets o be *this itself.
      for (int k = 0; k < 4; ++k) sum += double(m[4 * k + r]) * o.m[4 * c + k];
      result[4 * c + r] = static_cast<float>(sum);
    }
  std::copy(result, result + 16, m);
  return *this;
}

void MATRIX::multiply_inverse(const MATRIX& other) {
  MATRIX inverse = other;
  // Callers rely on a singular matrix being applied as it is.
  if (inverse.invert())
    *this *= inverse;
  else
    *this *= other;
}

bool MATRIX::invert() {
  double a[16];
  to_doubles(a);
  double cofactors[16];
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) cofactors[4 * c + r] = cofactor(a, r, c);
  double det = 0.0;
  // Expands along column 0 with the cofactors already computed; the inverse is the transposed
  // cofactor matrix divided by det.
  for (int r = 0; r < 4; ++r) det += a[r] * cofactors[r];
  // A determinant below epsilon in magnitude counts as singular: the function returns false and m
  // is left untouched.
  if (std::fabs(det) < epsilon) return false;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) m[4 * c + r] = static_cast<float>(cofactors[4 * r + c] / det);
  return true;
}

void MATRIX::transpose() {
  for (int c = 0; c < 4; ++c)
    for (int r = c + 1; r < 4; ++r) std::swap(m[4 * c + r], m[4 * r + c]);
}

void MATRIX::get_translation(float& x, float& y, float& z) const {
  x = m[12];
  y = m[13];
  z = m[14];
}

VECTOR3 MATRIX::get_translation() const { return {m[12], m[13], m[14]}; }

VECTOR3 MATRIX::get_scaling_squared() const {
  auto squared = [this](int c) {
    return m[4 * c] * m[4 * c] + m[4 * c + 1] * m[4 * c + 1] + m[4 * c + 2] * m[4 * c + 2];
  };
  return {squared(0), squared(1), squared(2)};
}

VECTOR3 MATRIX::get_scaling() const {
  const VECTOR3 s = get_scaling_squared();
  return {std::sqrt(s.x), std::sqrt(s.y), std::sqrt(s.z)};
}

void MATRIX::get_euler(float& x, float& y, float& z) const {
  const VECTOR3 d = get_scaling_squared();
  // A near-zero column length makes the angles undefined, so the function returns without writing
  // x, y or z.
  if (d.x <= epsilon || d.y <= epsilon || d.z <= epsilon) return;
  const double l0 = std::sqrt(double(d.x)), l1 = std::sqrt(double(d.y)), l2 = std::sqrt(double(d.z));
  // cy is the cosine of the y angle, taken from the first row with each entry divided by its
  // column's length; m[8] over the third column's length is the sine.
  const double cy = std::sqrt(double(m[0]) * m[0] / d.x + double(m[4]) * m[4] / d.y);
  double ax, ay, az;
  if (cy > gimbal_bound) {
    ax = std::atan2(-m[9], m[10]);
    ay = std::atan2(m[8] / l2, cy);
    az = std::atan2(-m[4] / l1, m[0] / l0);
  } else {
    ax = std::atan2(m[1] / l0, m[5] / l1);
    ay = std::atan2(m[8] / l2, cy);
    az = 0.0;
  }
  x = static_cast<float>(ax) * radians_to_degrees;
  y = static_cast<float>(ay) * radians_to_degrees;
  z = static_cast<float>(az) * radians_to_degrees;
}

void MATRIX::get_euler(VECTOR3& angles) const { get_euler(angles.x, angles.y, angles.z); }

bool MATRIX::get_euler_xyz_pair(VECTOR3& first, VECTOR3& second) const {
  // For this * Rx * Ry * Rz, the sine of y sits in m[8], x comes from (-m[9], m[10]) and z from
  // (-m[4], m[0]).
  return euler_pair(m[8], -m[9], m[10], -m[4], m[0], first, second);
}

bool MATRIX::get_euler_transposed_pair(VECTOR3& first, VECTOR3& second) const {
  return euler_pair(-m[8], m[9], m[10], m[4], m[0], first, second);
}

bool MATRIX::get_euler_zyx_pair(VECTOR3& first, VECTOR3& second) const {
  return euler_pair(-m[2], m[6], m[10], m[1], m[0], first, second);
}

void MATRIX::set_perspective(float fovy, float aspect, float z_near, float z_far) {
  // f is the cotangent of half the vertical field of view; for fovy = 90, f = 1 and m[0] = 1 /
  // aspect.
  const double f = 1.0 / std::tan(fovy * 0.5 * degrees_to_radians);
  std::fill(m, m + 16, 0.0f);
  m[0] = static_cast<float>(f / aspect);
  m[5] = static_cast<float>(f);
  m[10] = (z_near + z_far) / (z_near - z_far);
  m[14] = 2.0f * z_far * z_near / (z_near - z_far);
  // m[11] = -1 copies -z into w, so a later divide by w applies the perspective.
  m[11] = -1.0f;
}

void MATRIX::set_ortho(float left, float right, float bottom, float top, float z_near,
                       float z_far) {
  std::fill(m, m + 16, 0.0f);
  m[0] = 2.0f / (right - left);
  m[5] = 2.0f / (top - bottom);
  m[10] = 2.0f / (z_near - z_far);
  m[12] = (right + left) / (left - right);
  m[13] = (top + bottom) / (bottom - top);
  m[14] = (z_near + z_far) / (z_near - z_far);
  m[15] = 1.0f;
}

void MATRIX::set_frustum(float left, float right, float bottom, float top, float z_near,
                         float z_far) {
  std::fill(m, m + 16, 0.0f);
  m[0] = 2.0f * z_near / (right - left);
  m[5] = 2.0f * z_near / (top - bottom);
  m[8] = (right + left) / (right - left);
  m[9] = (top + bottom) / (top - bottom);
  m[10] = (z_near + z_far) / (z_near - z_far);
  m[14] = 2.0f * z_near * z_far / (z_near - z_far);
  m[11] = -1.0f;
}

bool MATRIX::set_affine_from_points(const VECTOR3 source[4], const VECTOR3 target[4]) {
  double system[16];
  for (int i = 0; i < 4; ++i) {
    system[4 * i + 0] = source[i].x;
    // Row i of the row-major system is (x, y, z, 1) of source point i. One solve per target
    // coordinate then yields that coordinate's four affine coefficients.
    system[4 * i + 1] = source[i].y;
    system[4 * i + 2] = source[i].z;
    system[4 * i + 3] = 1.0;
  }
  double rows[3][4];
  for (int r = 0; r < 3; ++r) {
    for (int i = 0; i < 4; ++i) rows[r][i] = component(target[i], r);
    // The solve overwrites rows[r] with the coefficients. Four coplanar source points make the
    // system singular, and false is returned before m is touched.
    if (!solve_linear_system(system, rows[r], 4)) return false;
  }
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) m[4 * c + r] = static_cast<float>(rows[r][c]);
  return true;
}

bool solve_linear_system(const double* matrix, double* rhs, int n) {
  // Works on a copy of matrix read row-major, at(r, c) = matrix[r * n + c]; rhs is reduced in
  // place and ends up holding the solution.
  std::vector<double> a(matrix, matrix + n * n);
  auto at = [&](int r, int c) -> double& { return a[r * n + c]; };
  auto swap_rows = [&](int i, int k) {
    for (int c = 0; c < n; ++c) std::swap(at(i, c), at(k, c));
    std::swap(rhs[i], rhs[k]);
  };
  // Pivots are judged against the size of the input: what elimination leaves of a dependent
  // row is round-off of that size, and dividing by it would answer elements near 1e16.
  double largest = 0;
  for (double v : a) largest = std::max(largest, std::fabs(v));
  // For a largest entry of 1000, the tolerance is about 1.2e-4.
  const double tolerance = epsilon * largest;
  for (int k = 0; k < n; ++k) {
    if (std::fabs(at(k, k)) < tolerance) {
      bool exchanged = false;
      for (int i = k + 1; i < n; ++i)
        if (std::fabs(at(i, k)) > tolerance) {
          swap_rows(i, k);
          exchanged = true;
        }
      // When no row can supply a pivot, the column is skipped, and the back substitution rejects
      // it later.
      if (!exchanged) continue;
      if (std::fabs(at(k, k)) < tolerance) return false;
    }
    for (int i = k + 1; i < n; ++i) {
      const double f = at(i, k) / at(k, k);
      for (int c = k; c < n; ++c) at(i, c) -= f * at(k, c);
      rhs[i] -= f * rhs[k];
    }
  }
  // The == 0 test catches an all-zero input, whose tolerance is 0 and therefore fails every <
  // comparison.
  for (int k = n - 1; k >= 0; --k) {
    // A column skipped above leaves no usable pivot: no unique solution.
    if (at(k, k) == 0.0 || std::fabs(at(k, k)) < tolerance) return false;
    double sum = rhs[k];
    for (int c = k + 1; c < n; ++c) sum -= at(k, c) * rhs[c];
    rhs[k] = sum / at(k, k);
  }
  return true;
}
