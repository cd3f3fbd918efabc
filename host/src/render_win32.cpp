// Windows: zel.exe here runs without a display (under wine in tests), so there is no OpenGL
// context to draw into. Plug-ins that draw still load and run; their OpenGL calls reach no
// context, and render lines of scripts are skipped with a note.
#include "zelhost/render.h"

namespace zelhost {

bool rendering_available() { return false; }

bool make_gl_context_current() { return false; }

bool host_context_idle() { return false; }

bool picture::save_png(const std::string&) const { return false; }

picture render_opengl(int, int, int) { return picture(); }

}  // namespace zelhost
