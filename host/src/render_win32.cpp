// Windows: zel.exe here runs without a display (under wine in tests), so there is no OpenGL
// context to draw into and no picture. A render still runs every plug-in's render entry points
// in tree order, as the renderer does, with their OpenGL calls reaching no context: what they
// work out while drawing (bounding boxes, compiled outlines) is then the same as in zelsim, and
// so are the checks that read it. Script render lines print a note in place of the picture.
#include "zelhost/render.h"

#include "zelhost/host.h"

#include <functional>
#include <vector>

namespace zelhost {

bool rendering_available() { return false; }

bool make_gl_context_current() { return false; }

bool host_context_idle() { return false; }

bool picture::save_png(const std::string&) const { return false; }

picture render_opengl(int width, int height, int flags) {
  host& h = host::get();
  if (width <= 0 || height <= 0) return picture();
  std::function<void(int)> walk = [&](int id) {
    container* c = h.find_container(id);
    if (!c || !c->active) return;
    h.call_render_entries(*c, flags);
    // An object merged below the container is drawn where it stands, as zelsim draws it.
    for (int top : std::vector<int>(c->merged)) walk(top);
    for (int child : std::vector<int>(c->children)) walk(child);
  };
  if (scene* s = h.find_scene(h.current_scene))
    for (int top : std::vector<int>(s->tops)) walk(top);
  return picture();
}

}  // namespace zelhost
