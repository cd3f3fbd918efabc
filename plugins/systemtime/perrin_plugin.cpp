// The entry points of Perrin.tkp. Nothing may leave them: a failure goes to the log stream and
// the call returns.
#include "plugins/systemtime/system_time.h"

#include "sdk/zelapi.h"

#include <exception>
#include <iostream>

namespace {

template <typename Body>
void guarded(Body body) {
  try {
    body();
  } catch (const std::exception& e) {
    std::clog << system_time_names::plugin << ": " << e.what() << std::endl;
  } catch (...) {
    std::clog << system_time_names::plugin << ": unknown error" << std::endl;
  }
}

}  // namespace

extern "C" {

int PLUGIN_INIT(void) {
  guarded([] { system_time::register_plugin(); });
  return 0;
}
int PLUGIN_INIT_FUNCTION(void* data) {
  guarded([data] { system_time::init_function(data); });
  return 0;
}
int PLUGIN_CHANGED_CALLBACK(void* data, int index) {
  guarded([data, index] { system_time::changed(data, index); });
  return 0;
}
int PLUGIN_EXEC_PER_FIELD(void* data) {
  guarded([data] { system_time::exec_per_field(data); });
  return 0;
}
int PLUGIN_CLEANUP_FUNCTION(void* data) {
  guarded([data] { system_time::cleanup(data); });
  return 0;
}

}  // extern "C"
