#pragma once
// A rotation as a quaternion of doubles, consistent with MATRIX: set_matrix of to_matrix(q)
// gives q back (or -q, the same rotation). Angles are in degrees.
#include "sdk/math/matrix.h"

class QUATERNION {
 public:
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double w = 1.0;

  QUATERNION() = default;
  QUATERNION(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}

  MATRIX to_matrix() const;
  // From the rotation part of the matrix.
  void set_matrix(const MATRIX& matrix);
  // The rotation of MATRIX::rotate_xyz (x, y, z).
  void set_euler(float ax, float ay, float az);
  void get_euler(float& ax, float& ay, float& az) const;
  // This becomes the spherical interpolation from a (t = 0) to b (t = 1), along the shorter
  // arc plus spins half turns.
  void slerp(const QUATERNION& a, const QUATERNION& b, double t, int spins);
};
