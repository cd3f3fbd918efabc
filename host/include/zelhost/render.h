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
// y up (an orthographic view from +z). flags is what every PLUGIN_RENDER_OPENGL gets as its
// flags (bit 0: draw in the current colour rather than the plug-in's own).
picture render_opengl(int width, int height, int flags = 0);

// The host's own OpenGL context: made on first use, current outside the frames from then on, and
// sharing its display lists with every frame's context. So a plug-in that draws may use OpenGL
// in any entry point, as in the host (a display list made when its instance is created and
// deleted at cleanup), and what it compiled lives on from frame to frame. The host makes it
// current when it loads a plug-in file that draws. False when OSMesa gives no context.
bool make_gl_context_current();
// Whether the current context is that host context between frames, where nothing renders.
bool host_context_idle();

// False in a build without offscreen rendering (the Windows flavour): render_opengl then gives
// an empty picture, and scripts say that their render lines were skipped.
bool rendering_available();

}  // namespace zelhost
