// A container's transformation matrix: where its own space lies in the scene. Each container
// contributes translate(position) * rotate x, y, z (angles in degrees) * scale, and its
// parents' matrices go before its own. Column-major, as OpenGL keeps matrices.
#include "impl_declarations.h"
#include "zelhost/host.h"

#include <cmath>
#include <cstring>

namespace {

using matrix = float[16];

constexpr float radians_per_degree = 3.14159265358979f / 180.0f;

void identity(float* m) {
  std::memset(m, 0, sizeof(matrix));
  m[0] = m[5] = m[10] = m[15] = 1;
}

// m = m * other
void multiply(float* m, const float* other) {
  matrix r;
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * other[col * 4 + k];
      r[col * 4 + row] = s;
    }
  std::memcpy(m, r, sizeof r);
}

// m = m * rotation about axis 0 (x), 1 (y) or 2 (z); an angle of 0 leaves m as it is.
void rotate(float* m, int axis, float degrees) {
  if (degrees == 0) return;
  matrix r;
  identity(r);
  const float c = std::cos(degrees * radians_per_degree), s = std::sin(degrees * radians_per_degree);
  const int a = (axis + 1) % 3, b = (axis + 2) % 3;
  r[a * 4 + a] = c;
  r[a * 4 + b] = s;
  r[b * 4 + a] = -s;
  r[b * 4 + b] = c;
  multiply(m, r);
}

void own_transformation(const zelhost::container& c, float* m) {
  identity(m);
  m[12] = c.position[0];
  m[13] = c.position[1];
  m[14] = c.position[2];
  for (int axis = 0; axis < 3; ++axis) rotate(m, axis, c.rotation[axis]);
  matrix s;
  identity(s);
  s[0] = c.scaling[0];
  s[5] = c.scaling[1];
  s[10] = c.scaling[2];
  multiply(m, s);
}

}  // namespace

extern "C" {

int zelimpl__api__container_get_transformation_matrix(int id, float* m) {
  zelhost::host& h = zelhost::host::get();
  zelhost::container* c = h.find_container(id);
  if (!c || !m) return 0;
  own_transformation(*c, m);
  for (zelhost::container* p = h.find_container(c->parent); p; p = h.find_container(p->parent)) {
    matrix parent;
    own_transformation(*p, parent);
    multiply(parent, m);
    std::memcpy(m, parent, sizeof parent);
  }
  return 1;
}

}  // extern "C"
