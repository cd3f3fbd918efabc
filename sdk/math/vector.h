#pragma once
// 2D and 3D float vectors: plain values, copied freely.
class MATRIX;

class VECTOR2 {
 public:
  float x = 0.0f;
  float y = 0.0f;

  VECTOR2() = default;
  VECTOR2(float x_, float y_) : x(x_), y(y_) {}

  VECTOR2 operator+(const VECTOR2& o) const { return {x + o.x, y + o.y}; }
  VECTOR2 operator-(const VECTOR2& o) const { return {x - o.x, y - o.y}; }
  VECTOR2& operator+=(const VECTOR2& o) { return *this = *this + o; }
  VECTOR2& operator-=(const VECTOR2& o) { return *this = *this - o; }
  bool operator==(const VECTOR2& o) const { return x == o.x && y == o.y; }
  bool operator!=(const VECTOR2& o) const { return !(*this == o); }

  // Divides by the length when it is above 0; returns the former length.
  float normalize();
};

class VECTOR3 {
 public:
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  VECTOR3() = default;
  VECTOR3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  explicit VECTOR3(const VECTOR2& v) : x(v.x), y(v.y), z(0.0f) {}

  VECTOR3 operator+(const VECTOR3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  VECTOR3 operator-(const VECTOR3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  VECTOR3 operator-() const { return {-x, -y, -z}; }
  VECTOR3 operator*(float f) const { return {x * f, y * f, z * f}; }
  VECTOR3 operator/(float f) const { return *this * (1.0f / f); }
  VECTOR3& operator+=(const VECTOR3& o) { return *this = *this + o; }
  VECTOR3& operator-=(const VECTOR3& o) { return *this = *this - o; }
  VECTOR3& operator*=(float f) { return *this = *this * f; }
  VECTOR3& operator/=(float f) { return *this = *this / f; }
  bool operator==(const VECTOR3& o) const { return x == o.x && y == o.y && z == o.z; }
  bool operator!=(const VECTOR3& o) const { return !(*this == o); }

  float dot(const VECTOR3& o) const { return x * o.x + y * o.y + z * o.z; }
  // Divides by the length when it is above 0; returns the former length.
  float normalize();
  // (x, y, z) <- the first three rows of matrix * (x, y, z, 1), without division by w.
  void transform(const MATRIX& matrix);

  // Planes (a plane is a unit normal and a point on it).
  // The unit normal of the plane through three points: (p3 - p2) x (p1 - p2), normalised.
  void set_plane_normal(const VECTOR3& p1, const VECTOR3& p2, const VECTOR3& p3);
  float distance_to_plane(const VECTOR3& normal, const VECTOR3& point) const;
  float signed_distance_to_plane(const VECTOR3& normal, const VECTOR3& point) const;

  // Projection into a window with the origin at the lower left. The point is first moved by
  // the model matrix (in place); false, with that value kept, when it lies behind the eye
  // (w <= 0). The two integers before the size do not enter the result.
  bool project(const MATRIX& model, const MATRIX& projection, int, int, int width, int height);
  // The same with no model matrix, into a window of twice the half sizes.
  bool project_ndc(const MATRIX& projection, float half_width, float half_height);
  // This window point (x, y, depth) back into the scene through the host's GLU; the point is
  // replaced on success. Returns GLU's answer.
  int unproject(const MATRIX& model, const MATRIX& projection, const int viewport[4]);
  // The scene point under this window point (x, y) on the triangle a, b, c (nine floats);
  // false when the triangle is seen edge-on or GLU fails.
  bool unproject_onto_triangle(const MATRIX& model, const MATRIX& projection,
                               const int viewport[4], const float triangle[9]);
};

VECTOR3 cross_product(const VECTOR3& a, const VECTOR3& b);
