// Picking on a container's plane: the one composite routine of the math library that reads
// the scene through the host.
#include "sdk/camera.h"
#include "sdk/container.h"
#include "sdk/math/intersections.h"
#include "sdk/math/matrix.h"
#include "sdk/system.h"
#include "sdk/transformation.h"

#include <cstdio>

namespace {

constexpr const char* intersection_format = "isec result: %f %f %f\n";

VECTOR3 read(const POSITION& p) {
  float x = 0, y = 0, z = 0;
  p.get(&x, &y, &z);
  return {x, y, z};
}

}  // namespace

int TARNAK::pick_on_container_plane(int, const CONTAINER* container, float x, float y,
                                    VECTOR3& result) {
  if (!container) {
    result.x = x;
    result.y = y;
    return 1;
  }
  VECTOR3 direction;
  unproject(0, container, x, y, direction);

  ROTATION rotation;
  rotation.get_from_container(*container);
  float rx = 0, ry = 0, rz = 0;
  rotation.get(&rx, &ry, &rz);
  POSITION position;
  position.get_from_container(*container);
  const VECTOR3 plane_point = read(position);

  // The container's z axis; its position moves the plane, not the plane's normal.
  MATRIX turn;
  turn.rotate_x(rx);
  turn.rotate_y(ry);
  turn.rotate_z(rz);
  VECTOR3 normal(0, 0, 1);
  normal.transform(turn);

  CAMERA camera;
  camera.get_by_number(CAMERA::current);
  POSITION eye_position;
  camera.get_position(eye_position);
  const VECTOR3 eye = read(eye_position);

  VECTOR3 hit = line_plane_intersection(plane_point, normal, eye, direction);
  std::printf(intersection_format, hit.x, hit.y, hit.z);

  MATRIX back;
  back.rotate_z(-rz);
  back.rotate_y(-ry);
  back.rotate_x(-rx);
  back.translate(-eye);
  hit.transform(back);
  result = hit;
  return 1;
}
