// The entry points of Vanter.tkp. Nothing may leave them: a failure goes to the log stream and
// the call returns.
#include "plugins/rectsizer/rect_sizer.h"

#include <exception>
#include <iostream>

namespace {

template <typename Body>
void guarded(const char* entry, Body body) {
  try {
    body();
  } catch (const std::exception& e) {
    std::clog << rect_sizer_names::plugin << ": " << entry << ": " << e.what() << std::endl;
  } catch (...) {
    std::clog << rect_sizer_names::plugin << ": " << entry << ": unknown error" << std::endl;
  }
}

}  // namespace

extern "C" {

int PLUGIN_INIT(void) {
  guarded("PLUGIN_INIT", [] { rect_sizer::register_plugin(); });
  return 0;
}
int PLUGIN_INIT_FUNCTION(void* data) {
  guarded("PLUGIN_INIT_FUNCTION", [data] { rect_sizer::init_function(data); });
  return 0;
}
int PLUGIN_EXEC_PER_FIELD(void* data) {
  guarded("PLUGIN_EXEC_PER_FIELD", [data] { rect_sizer::exec_per_field(data); });
  return 0;
}
int PLUGIN_EXEC_ACTION(void*, int) { return 0; }
int PLUGIN_CHANGED_CALLBACK(void*, int) { return 0; }
int PLUGIN_GUI_STATUS(void*) { return 0; }
int PLUGIN_CLEANUP_FUNCTION(void*) { return 0; }
int PLUGIN_READ_DATA(void*) { return 0; }
int PLUGIN_WRITE_DATA(void*) { return 0; }

}  // extern "C"
