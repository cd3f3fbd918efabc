#pragma once
// How the current camera sees the space a container is placed in (its parent's space): window
// pixels with the origin at the lower left, depth from 0 at the near plane to 1 at the far one.
#include "sdk/container.h"
#include "sdk/math/matrix.h"
#include "sdk/math/vector.h"

namespace pixel_scroll {

class scroll_view {
 public:
  // The scene's current camera and window, and the parent of container.
  explicit scroll_view(const CONTAINER& container);

  int width() const { return viewport_[2]; }
  int height() const { return viewport_[3]; }
  // x and y in window pixels, z the window depth.
  VECTOR3 project(const VECTOR3& point) const;
  VECTOR3 unproject(float x, float y, float depth) const;
  // Where the line from the camera through the window pixel (x, y) meets the plane through
  // point that faces the camera.
  VECTOR3 on_facing_plane(float x, float y, const VECTOR3& point) const;

 private:
  MATRIX model_, projection_;
  int viewport_[4] = {0, 0, 0, 0};
  VECTOR3 eye_, forward_;
};

}  // namespace pixel_scroll
