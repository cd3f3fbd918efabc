// The entry points of Saffel.tkp. A failure never leaves an entry point: it goes to the log
// stream as one line and the host's call returns.
#include "plugins/pixelscroll/pixel_scroll.h"

#include <exception>
#include <iostream>

namespace {

template <typename Work>
int guarded(void* data, Work work) {
  if (!data) return 0;
  try {
    pixel_scroll::pixel_scroll scroll(data);
    work(scroll);
    scroll.save();
  } catch (const std::exception& e) {
    std::clog << "Saffel: " << e.what() << std::endl;
  } catch (...) {
    std::clog << "Saffel: unknown error" << std::endl;
  }
  return 0;
}

}  // namespace

extern "C" {

int PLUGIN_INIT(void) {
  try {
    pixel_scroll::register_plugin();
  } catch (...) {
    std::clog << "Saffel: registration failed" << std::endl;
  }
  return 0;
}
int PLUGIN_INIT_FUNCTION(void* data) {
  return guarded(data, [](pixel_scroll::pixel_scroll& s) { s.init(); });
}
int PLUGIN_EXEC_ACTION(void* data, int id) {
  return guarded(data, [id](pixel_scroll::pixel_scroll& s) { s.exec_action(id); });
}
int PLUGIN_CHANGED_CALLBACK(void* data, int index) {
  return guarded(data, [index](pixel_scroll::pixel_scroll& s) { s.changed(index); });
}
int PLUGIN_EXEC_PER_FIELD(void* data) {
  return guarded(data, [](pixel_scroll::pixel_scroll& s) { s.exec_per_field(); });
}
// The box corners live in the data block, so there is nothing to release.
int PLUGIN_CLEANUP_FUNCTION(void*) { return 0; }
int PLUGIN_PRE_RENDER_OPENGL(void*) { return 0; }
int PLUGIN_POST_RENDER_OPENGL(void*) { return 0; }
int PLUGIN_GUI_STATUS(void*) { return 0; }
int PLUGIN_EXEC_PER_FIELD2(void*) { return 0; }
int PLUGIN_EXEC_PER_FIELD3(void*) { return 0; }

}  // extern "C"
