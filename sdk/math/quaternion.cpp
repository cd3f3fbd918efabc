/*
 * Converts rotations between QUATERNION and the rotation part of MATRIX. Euler angles always go
 * through a matrix, using MATRIX::rotate_xyz and MATRIX::get_euler. slerp blends two quaternions
 * without renormalising them. to_matrix writes the transpose of the usual matrix for (x, y, z, w).
 * set_matrix extracts the usual quaternion and negates its vector part, so the two calls invert
 * each other.
 */
#include "sdk/math/quaternion.h"

#include "sdk/math/constants.h"

#include <cmath>

MATRIX QUATERNION::to_matrix() const {
  MATRIX r;
  float* m = r.m;
  // The diagonal has this form only for a unit quaternion; nothing here normalises it.
  m[0] = static_cast<float>(1 - 2 * (y * y + z * z));
  m[1] = static_cast<float>(2 * (x * y - z * w));
  m[2] = static_cast<float>(2 * (x * z + y * w));
  m[4] = static_cast<float>(2 * (x * y + z * w));
  m[5] = static_cast<float>(1 - 2 * (x * x + z * z));
  m[6] = static_cast<float>(2 * (y * z - x * w));
  m[8] = static_cast<float>(2 * (x * z - y * w));
  m[9] = static_cast<float>(2 * (y * z + x * w));
  m[10] = static_cast<float>(1 - 2 * (x * x + y * y));
  m[3] = m[7] = m[11] = m[12] = m[13] = m[14] = 0.0f;
  m[15] = 1.0f;
  return r;
}

void QUATERNION::set_matrix(const MATRIX& matrix) {
  const float* m = matrix.m;
  // The largest of the trace and the three diagonal entries is chosen as the divisor, which keeps
  // s away from 0. For the identity, t = 3 wins, giving w = 1 and x = y = z = 0.
  const double t = double(m[0]) + m[5] + m[10];
  int k = m[0] > m[5] ? 0 : 5;
  // Ties between diagonal entries go to the later entry.
  if (!(m[10] < m[k])) k = 10;
  if (t >= m[k]) {
    const double s = std::sqrt(t + 1);
    w = s / 2;
    x = (m[6] - m[9]) * 0.5 / s;
    y = (m[8] - m[2]) * 0.5 / s;
    z = (m[1] - m[4]) * 0.5 / s;
  } else if (k == 0) {
    const double s = std::sqrt(double(m[0]) - m[5] - m[10] + 1);
    x = s / 2;
    y = (m[4] + m[1]) * 0.5 / s;
    z = (m[8] + m[2]) * 0.5 / s;
    w = (m[6] - m[9]) * 0.5 / s;
  } else if (k == 5) {
    const double s = std::sqrt(double(m[5]) - m[0] - m[10] + 1);
    x = (m[4] + m[1]) * 0.5 / s;
    y = s / 2;
    z = (m[9] + m[6]) * 0.5 / s;
    w = (m[8] - m[2]) * 0.5 / s;
  } else {
    const double s = std::sqrt(double(m[10]) - m[0] - m[5] + 1);
    x = (m[8] + m[2]) * 0.5 / s;
    y = (m[9] + m[6]) * 0.5 / s;
    z = s / 2;
    w = (m[1] - m[4]) * 0.5 / s;
  }
  // This undoes the transposed layout of to_matrix.
  x = -x;
  y = -y;
  z = -z;
}

void QUATERNION::set_euler(float ax, float ay, float az) {
  MATRIX rotation;
  rotation.rotate_xyz(VECTOR3(ax, ay, az));
  set_matrix(rotation);
}

void QUATERNION::get_euler(float& ax, float& ay, float& az) const {
  to_matrix().get_euler(ax, ay, az);
}

void QUATERNION::slerp(const QUATERNION& a, const QUATERNION& b, double t, int spins) {
  double c = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  double sign_b = 1.0;
  // Flipping b onto the shorter arc, since q and -q are the same rotation.
  if (c < 0) {
    c = -c;
    sign_b = -1.0;
  }
  double weight_a, weight_b;
  // Near-parallel inputs would divide by sin(theta) close to 0, so they fall back to a linear
  // blend.
  if (1 - c > 0.0001) {
    const double theta = std::acos(c);
    const double phi = (theta + spins * zelmath::pi) * t;
    // With theta = 90 degrees, t = 0.5 and spins = 0, phi is 45 degrees and both weights are about
    // 0.707.
    weight_b = std::sin(phi) / std::sin(theta);
    weight_a = std::sin(theta - phi) / std::sin(theta);
  } else {
    weight_b = t;
    weight_a = 1 - t;
  }
  weight_b *= sign_b;
  const QUATERNION from = a, to = b;  // either may be this one
  x = weight_a * from.x + weight_b * to.x;
  y = weight_a * from.y + weight_b * to.y;
  z = weight_a * from.z + weight_b * to.z;
  w = weight_a * from.w + weight_b * to.w;
}
