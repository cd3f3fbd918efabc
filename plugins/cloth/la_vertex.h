#pragma once
// The simulation's 3-vector: a point of the cloth, a velocity, a force or a normal.
namespace cloth {

struct LaVertex {
  float x = 0, y = 0, z = 0;

  LaVertex() = default;
  LaVertex(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  LaVertex operator+(const LaVertex& o) const { return {x + o.x, y + o.y, z + o.z}; }
  LaVertex operator-(const LaVertex& o) const { return {x - o.x, y - o.y, z - o.z}; }
  LaVertex operator*(float f) const { return {x * f, y * f, z * f}; }
  LaVertex operator/(float f) const { return {x / f, y / f, z / f}; }
  LaVertex& operator+=(const LaVertex& o) { return *this = *this + o; }
  LaVertex& operator*=(float f) { return *this = *this * f; }
  float dot(const LaVertex& o) const { return x * o.x + y * o.y + z * o.z; }
  LaVertex cross(const LaVertex& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  // The scalar added to every component.
  LaVertex plus(float s) const { return {x + s, y + s, z + s}; }
  // m holds a 4x4 matrix row by row (a transposed host matrix): the translation is in
  // m[3], m[7] and m[11].
  LaVertex transformed(const float* m) const {
    return {m[0] * x + m[1] * y + m[2] * z + m[3], m[4] * x + m[5] * y + m[6] * z + m[7],
            m[8] * x + m[9] * y + m[10] * z + m[11]};
  }
};

}  // namespace cloth
