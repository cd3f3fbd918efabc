#pragma once
// Offscreen rendering of the current scene for plug-ins that draw with OpenGL.
#include <string>
#include <vector>

namespace zelhost {

struct picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // rows top first, 4 bytes a pixel
  const unsigned char* pixel(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
  bool save_png(const std::string& path) const;
};

// Renders one frame into a picture of width x height pixels with an OSMesa context current:
// every instance that exports PLUGIN_RENDER_OPENGL, in tree order of the current scene, its
// container's position applied. Scene units are pixels, the origin in the middle of the picture,
// y up (an orthographic view from +z).
picture render_opengl(int width, int height);

}  // namespace zelhost
