// The entry points of Perrin.tkp. Nothing may leave them: a failure is printed and the call
// returns.
#include "plugins/systemtime/system_time.h"

#include "sdk/zelapi.h"

#include <cstdio>
#include <exception>

namespace {

template <typename Body>
void guarded(Body body) {
  try {
    body();
  } catch (const std::exception& e) {
    std::printf("%s: %s\n", system_time_names::plugin, e.what());
  } catch (...) {
    std::printf("%s: unknown error\n", system_time_names::plugin);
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
