/*
 * Captures the current camera, projection and window size for moving between a container's parent
 * space and window pixels. It also derives the camera's eye and forward direction in that space,
 * which on_facing_plane uses to move a point across the window at an unchanged depth.
 */
#include "plugins/pixelscroll/scroll_view.h"

#include "sdk/camera.h"
#include "sdk/math/intersections.h"
#include "sdk/system.h"

namespace pixel_scroll {

scroll_view::scroll_view(const CONTAINER& container) {
  CAMERA camera;
  camera.get_by_number(CAMERA::current);
  camera.get_matrix(model_.m);
  camera.get_projection_matrix(projection_.m);
  CONTAINER parent = container;
  parent.level_up();
  MATRIX placement;
  // Folding in the parent's transform lets callers use parent-space points. Without a valid
  // parent, the camera matrix is used alone.
  if (parent.valid() && parent.get_transformation_matrix(placement.m)) model_ *= placement;
  TARNAK::get_window_size(&viewport_[2], &viewport_[3]);

  // The camera's place and viewing direction in the container's parent space.
  MATRIX to_parent = model_;
  to_parent.invert();
  eye_.transform(to_parent);
  VECTOR3 ahead(0, 0, -1);
  ahead.transform(to_parent);
  // Forward is the camera's -z axis taken into parent space, as the difference of two transformed
  // points.
  forward_ = ahead - eye_;
}

VECTOR3 scroll_view::project(const VECTOR3& point) const {
  VECTOR3 window = point;
  window.project(model_, projection_, viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
  return window;
}

VECTOR3 scroll_view::unproject(float x, float y, float depth) const {
  VECTOR3 point(x, y, depth);
  point.unproject(model_, projection_, viewport_);
  return point;
}

VECTOR3 scroll_view::on_facing_plane(float x, float y, const VECTOR3& point) const {
  const VECTOR3 through = unproject(x, y, project(point).z);
  return line_plane_intersection(point, forward_, eye_, through - eye_);
}

}  // namespace pixel_scroll
