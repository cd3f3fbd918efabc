/*
 * Out-of-line vector operations. normalize leaves a zero vector unchanged and returns the old
 * length. transform applies the affine part of a column-major MATRIX and ignores its bottom row.
 * The plane helpers measure distances along a unit normal.
 */
#include "sdk/math/vector.h"

#include "sdk/math/matrix.h"

#include <cmath>

float VECTOR2::normalize() {
  const float length = std::sqrt(x * x + y * y);
  if (length > 0.0f) {
    x /= length;
    y /= length;
  }
  return length;
}

float VECTOR3::normalize() {
  const float length = std::sqrt(dot(*this));
  if (length > 0.0f) {
    x /= length;
    y /= length;
    z /= length;
  }
  return length;
}

void VECTOR3::transform(const MATRIX& matrix) {
  const float* m = matrix.m;
  *this = VECTOR3(m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                  m[2] * x + m[6] * y + m[10] * z + m[14]);
}

void VECTOR3::set_plane_normal(const VECTOR3& p1, const VECTOR3& p2, const VECTOR3& p3) {
  *this = cross_product(p3 - p2, p1 - p2);
  normalize();
}

float VECTOR3::distance_to_plane(const VECTOR3& normal, const VECTOR3& point) const {
  return std::fabs(signed_distance_to_plane(normal, point));
}

float VECTOR3::signed_distance_to_plane(const VECTOR3& normal, const VECTOR3& point) const {
  // The sign is positive on the side the normal points to.
  return (*this - point).dot(normal);
}

VECTOR3 cross_product(const VECTOR3& a, const VECTOR3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
