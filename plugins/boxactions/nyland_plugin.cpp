// The entry points of Nyland.tkp. Nothing may leave them: a failure is one line in the log.
#include "plugins/boxactions/nyland.h"

#include "sdk/zelapi.h"

#include <exception>
#include <iostream>

namespace {

template <typename Body>
void guarded(Body body) {
  try {
    body();
  } catch (const std::exception& e) {
    std::clog << nyland_names::plugin << ": " << e.what() << "\n";
  } catch (...) {
    std::clog << nyland_names::plugin << ": unknown error\n";
  }
}

}  // namespace

extern "C" {

int PLUGIN_INIT(void) {
  guarded([] { nyland::register_plugin(); });
  return 0;
}
int PLUGIN_INIT_FUNCTION(void* data) {
  guarded([data] { nyland::init_function(data); });
  return 0;
}
int PLUGIN_EXEC_PER_FIELD(void* data) {
  guarded([data] { nyland::exec_per_field(data); });
  return 0;
}
int PLUGIN_CLEANUP_FUNCTION(void* data) {
  guarded([data] { nyland::cleanup(data); });
  return 0;
}
int PLUGIN_CHANGED_CALLBACK(void*, int) { return 0; }
int PLUGIN_EXEC_ACTION(void*, int) { return 0; }
int PLUGIN_GUI_STATUS(void*) { return 0; }

}  // extern "C"
