// The entry points of Cloth.tkp. A failure never leaves an entry point: it goes to the log
// stream as one line and the host's call returns.
#include "plugins/cloth/cloth.h"

#include <exception>
#include <iostream>

namespace {

template <typename Work>
int guarded(Work work) {
  try {
    work();
  } catch (const std::exception& e) {
    std::clog << "Cloth: " << e.what() << std::endl;
  } catch (...) {
    std::clog << "Cloth: unknown error" << std::endl;
  }
  return 0;
}

}  // namespace

extern "C" {

int PLUGIN_INIT(void) { return guarded([] { cloth::register_plugin(); }); }
int PLUGIN_INIT_FUNCTION(void* data) { return guarded([&] { cloth::create(data); }); }
int PLUGIN_CHANGED_CALLBACK(void* data, int index) {
  return guarded([&] { cloth::changed(data, index); });
}
int PLUGIN_EXEC_ACTION(void* data, int id) { return guarded([&] { cloth::exec_action(data, id); }); }
int PLUGIN_EXEC_PER_FIELD(void* data) { return guarded([&] { cloth::exec_per_field(data); }); }
int PLUGIN_RENDER_OPENGL(void* data, int, float) { return guarded([&] { cloth::render(data); }); }
int PLUGIN_NEW_GEOM(void*) { return 0; }
int PLUGIN_CLEANUP_FUNCTION(void* data) { return guarded([&] { cloth::cleanup(data); }); }

}  // extern "C"
