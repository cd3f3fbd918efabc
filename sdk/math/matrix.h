#pragma once
// A 4x4 float matrix in the OpenGL convention: column-major, element (row r, column c) at
// index 4c + r, the translation at 12, 13, 14. Angles are in degrees.
//
// The transformations multiply on the right, as the OpenGL matrix calls do: the new
// transformation applies to a vector before the old ones.
#include "sdk/math/vector.h"

class MATRIX {
 public:
  float m[16];

  // The identity.
  MATRIX();
  explicit MATRIX(const float values[16]);

  bool operator==(const MATRIX& o) const;
  bool operator!=(const MATRIX& o) const { return !(*this == o); }
  // The 16 elements as doubles, for the GLU calls.
  void to_doubles(double out[16]) const;

  void set_identity();
  void translate(float x, float y, float z);
  void translate(const VECTOR3& v) { translate(v.x, v.y, v.z); }
  // A factor of exactly 0 leaves its column as it is.
  void scale(float x, float y, float z);
  void scale(const VECTOR3& v) { scale(v.x, v.y, v.z); }
  // An angle of exactly 0 changes nothing.
  void rotate_x(float angle);
  void rotate_y(float angle);
  void rotate_z(float angle);
  // rotate_x, then rotate_y, then rotate_z.
  void rotate_xyz(const VECTOR3& angles);
  // About the normalised axis, as the OpenGL rotation call; a zero axis changes nothing.
  void rotate(float angle, const VECTOR3& axis);
  // By factor k along the normalised axis: I + (k - 1) n n^T.
  void scale_along(float k, const VECTOR3& axis);

  MATRIX& operator*=(const MATRIX& o);
  // this = this * inverse(other); when other cannot be inverted, this = this * other.
  void multiply_inverse(const MATRIX& other);
  // False, and the matrix unchanged, when the determinant's magnitude is below 1.1920929e-7.
  bool invert();
  void transpose();

  void get_translation(float& x, float& y, float& z) const;
  VECTOR3 get_translation() const;
  // The lengths (squared lengths) of columns 0, 1 and 2.
  VECTOR3 get_scaling() const;
  VECTOR3 get_scaling_squared() const;

  // The angles of rotate_xyz that give the rotation part, with the scaling removed. When a
  // column is degenerate, no angles are computed and the outputs keep what they held.
  void get_euler(float& x, float& y, float& z) const;
  void get_euler(VECTOR3& angles) const;

  // Both solutions of a rotation part, in degrees. False, with only first.y written (the
  // middle angle, in radians), when the middle angle's cosine is within +-1.1920929e-7.
  // For a matrix made by rotate_xyz:
  bool get_euler_xyz_pair(VECTOR3& first, VECTOR3& second) const;
  // For the transpose of a matrix made by rotate_z, rotate_y, rotate_x (in that order):
  bool get_euler_transposed_pair(VECTOR3& first, VECTOR3& second) const;
  // For a matrix made by rotate_z, rotate_y, rotate_x (in that order):
  bool get_euler_zyx_pair(VECTOR3& first, VECTOR3& second) const;

  // Projections; the matrix is overwritten. They equal the GLU and OpenGL ones.
  void set_perspective(float fovy, float aspect, float z_near, float z_far);
  void set_ortho(float left, float right, float bottom, float top, float z_near, float z_far);
  void set_frustum(float left, float right, float bottom, float top, float z_near, float z_far);

  // Rows 0 to 2 become the affine map that takes each source point to its target; row 3
  // keeps its values. False, and the matrix unchanged, when the source points lie in a plane.
  bool set_affine_from_points(const VECTOR3 source[4], const VECTOR3 target[4]);
};

// Gaussian elimination with row exchanges on a copy of the n x n matrix (row by row); the
// solution replaces the right-hand side. False when there is no unique solution.
bool solve_linear_system(const double* matrix, double* rhs, int n);
