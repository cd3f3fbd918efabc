#pragma once
// The points of the cloth: a plain point that is also the simulation's 3-vector, a point with a
// normal, and a grid node with its springs. Each draws itself as OpenGL vertex data.
namespace cloth {

class LaVertex {
 public:
  float x = 0, y = 0, z = 0;

  LaVertex() = default;
  LaVertex(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  LaVertex(const LaVertex&) = default;
  LaVertex& operator=(const LaVertex&) = default;
  virtual ~LaVertex() = default;

  // The point as a vertex.
  virtual void draw() const;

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

class LaArrow : public LaVertex {
 public:
  LaVertex normal;

  using LaVertex::LaVertex;
  // The normal, then the point.
  void draw() const override;
};

class VertexNode : public LaArrow {
 public:
  static constexpr int max_neighbours = 8;

  bool pinned = false;       // follows the container instead of the simulation
  bool overstretched = false;
  float u = 0, v = 0;        // texture coordinates, 0 to 1 across the sheet
  LaVertex rest;             // where the node lies in the container's own space
  LaVertex force;
  LaVertex velocity;
  VertexNode* neighbours[max_neighbours] = {};
  float rest_lengths[max_neighbours] = {};
  int neighbour_count = 0;

  // Texture coordinate, normal and point.
  void draw() const override;
  bool linked_to(const VertexNode* other) const;
  // Throws std::logic_error when all links are taken; a grid never asks for more.
  void link(VertexNode* other, float rest_length);
};

}  // namespace cloth
