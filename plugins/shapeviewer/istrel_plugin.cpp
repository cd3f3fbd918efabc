// The entry points of Istrel.tkp. Nothing may leave them: a failure is written to the log
// stream and the call returns.
#include "plugins/shapeviewer/istrel.h"

#include <exception>
#include <iostream>

namespace {

template <typename Body>
int guarded(const char* entry, Body body) {
  try {
    body();
    return 1;
  } catch (const std::exception& e) {
    std::clog << istrel_names::plugin << ": " << entry << ": " << e.what() << "\n";
  } catch (...) {
    std::clog << istrel_names::plugin << ": " << entry << ": unknown error\n";
  }
  return 0;
}

}  // namespace

extern "C" {

int PLUGIN_INIT(void) {
  return guarded("PLUGIN_INIT", [] { istrel::register_plugin(); });
}
int PLUGIN_INIT_FUNCTION(void* data) {
  return guarded("PLUGIN_INIT_FUNCTION", [data] { istrel::init_function(data); });
}
int PLUGIN_CHANGED_CALLBACK(void* data, int index) {
  return guarded("PLUGIN_CHANGED_CALLBACK", [=] { istrel::changed(data, index); });
}
int PLUGIN_NEW_GEOM(void* data) {
  return guarded("PLUGIN_NEW_GEOM", [data] { istrel::new_geometry(data); });
}

}  // extern "C"
