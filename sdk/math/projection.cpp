// Projection between scene and window; the unprojection goes through the host's GLU.
#include "sdk/math/matrix.h"
#include "sdk/math/vector.h"
#include "sdk/math/constants.h"
#include "sdk/zelapi.h"

#include <cmath>

namespace {

struct clip_point {
  float x, y, z, w;
};

// The full 4x4 product with w = 1. Row r reads p[r], p[4+r], p[8+r] and p[12+r], because the
// matrix is column-major.
clip_point to_clip(const MATRIX& projection, const VECTOR3& v) {
  const float* p = projection.m;
  return {p[0] * v.x + p[4] * v.y + p[8] * v.z + p[12], p[1] * v.x + p[5] * v.y + p[9] * v.z + p[13],
          p[2] * v.x + p[6] * v.y + p[10] * v.z + p[14], p[3] * v.x + p[7] * v.y + p[11] * v.z + p[15]};
}

}  // namespace

bool VECTOR3::project(const MATRIX& model, const MATRIX& projection, int, int, int width,
                      int height) {
  transform(model);
  const clip_point c = to_clip(projection, *this);
  // This also keeps the division below from dividing by w = 0. Because transform already ran, the
  // point keeps its model-space value when the result is false.
  if (c.w <= 0.0f) return false;
  // The window centre in whole pixels, as the host places it.
  x = c.x / c.w * width * 0.5f + width / 2;
  y = c.y / c.w * height * 0.5f + height / 2;
  // Depth goes from [-1,1] to [0,1].
  z = (c.z / c.w + 1.0f) * 0.5f;
  return true;
}

bool VECTOR3::project_ndc(const MATRIX& projection, float half_width, float half_height) {
  const clip_point c = to_clip(projection, *this);
  if (c.w <= 0.0f) return false;
  // NDC -1..1 maps to 0..2*half_width; with half_width 320, NDC 0 gives 320.
  x = (c.x / c.w + 1.0f) * half_width;
  y = (c.y / c.w + 1.0f) * half_height;
  z = (c.z / c.w + 1.0f) * 0.5f;
  return true;
}

int VECTOR3::unproject(const MATRIX& model, const MATRIX& projection, const int viewport[4]) {
  // GLU takes the matrices as doubles.
  double md[16], pd[16];
  model.to_doubles(md);
  projection.to_doubles(pd);
  double ox = 0, oy = 0, oz = 0;
  const int result = zelGL_gluUnProject(x, y, z, md, pd, viewport, &ox, &oy, &oz);
  // The point is replaced only when GLU reports success.
  if (result) *this = VECTOR3(static_cast<float>(ox), static_cast<float>(oy), static_cast<float>(oz));
  return result;
}

bool VECTOR3::unproject_onto_triangle(const MATRIX& model, const MATRIX& projection,
                                      const int viewport[4], const float triangle[9]) {
  double md[16], pd[16];
  model.to_doubles(md);
  projection.to_doubles(pd);
  // The three corners are projected into window coordinates, and the call fails if any projection
  // fails.
  double win[3][3];
  for (int i = 0; i < 3; ++i)
    if (!zelGL_gluProject(triangle[3 * i], triangle[3 * i + 1], triangle[3 * i + 2], md, pd,
                          viewport, &win[i][0], &win[i][1], &win[i][2]))
      return false;
  const double e1[3] = {win[1][0] - win[0][0], win[1][1] - win[0][1], win[1][2] - win[0][2]};
  const double e2[3] = {win[2][0] - win[0][0], win[2][1] - win[0][1], win[2][2] - win[0][2]};
  // The z part of e1 x e2, the triangle's normal in window space. When it is near 0 the plane
  // cannot be solved for depth.
  const double nz = e1[0] * e2[1] - e1[1] * e2[0];
  if (std::fabs(nz) < zelmath::epsilon) return false;
  const double nx = e1[1] * e2[2] - e1[2] * e2[1];
  const double ny = e1[2] * e2[0] - e1[0] * e2[2];
  // Solves n . (P - W0) = 0 for the depth of P = (x, y, depth), the window point on the triangle's
  // plane.
  double depth = win[0][2] - (nx * (x - win[0][0]) + ny * (y - win[0][1])) / nz;
  // A depth above 1 is reflected back, so 1.2 becomes 0.8.
  if (depth > 1.0) depth = 2.0 - depth;
  double ox = 0, oy = 0, oz = 0;
  if (!zelGL_gluUnProject(x, y, depth, md, pd, viewport, &ox, &oy, &oz)) return false;
  *this = VECTOR3(static_cast<float>(ox), static_cast<float>(oy), static_cast<float>(oz));
  return true;
}
