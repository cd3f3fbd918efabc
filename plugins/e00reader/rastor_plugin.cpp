// The entry points of Rastor.tkp. Nothing may leave them: a failure goes to the log stream and
// the call returns.
#include "plugins/e00reader/rastor.h"

#include <exception>
#include <iostream>

namespace {

// Runs an entry point's body and writes any exception to the log stream with the plug-in's and the
// entry's names. It answers 0 in every case, so the host never sees a failure as a return value.
template <typename Body>
int guarded(const char* entry, Body body) {
  try {
    body();
  } catch (const std::exception& e) {
    std::clog << rastor_names::plugin << ": " << entry << ": " << e.what() << std::endl;
  } catch (...) {
    std::clog << rastor_names::plugin << ": " << entry << ": unknown error" << std::endl;
  }
  return 0;
}

// Takes the host's data pointer as the reader's block without any check.
rastor::block& of(void* data) { return *static_cast<rastor::block*>(data); }

}  // namespace

extern "C" {

int PLUGIN_INIT(void) {
  return guarded("PLUGIN_INIT", [] { rastor::register_plugin(); });
}
int PLUGIN_INIT_FUNCTION(void* data) {
  return guarded("PLUGIN_INIT_FUNCTION", [data] { rastor::init_function(of(data)); });
}
int PLUGIN_CHANGED_CALLBACK(void* data, int) {
  // A changed parameter runs the same load as PLUGIN_LOAD and PLUGIN_AFTER_LOAD; load itself skips
  // a file already read for the same image.
  return guarded("PLUGIN_CHANGED_CALLBACK", [data] { rastor::load(of(data)); });
}
int PLUGIN_EXEC_PER_FIELD(void* data) {
  return guarded("PLUGIN_EXEC_PER_FIELD", [data] { rastor::exec_per_field(of(data)); });
}
int PLUGIN_LOAD(void* data) {
  return guarded("PLUGIN_LOAD", [data] { rastor::load(of(data)); });
}
int PLUGIN_AFTER_LOAD(void* data) {
  return guarded("PLUGIN_AFTER_LOAD", [data] { rastor::load(of(data)); });
}
int PLUGIN_CLEANUP_FUNCTION(void* data) {
  return guarded("PLUGIN_CLEANUP_FUNCTION", [data] { rastor::cleanup(of(data)); });
}
int PLUGIN_DISPATCHER_CALLBACK(void* data, int message, zel_word, zel_word answer) {
  return guarded("PLUGIN_DISPATCHER_CALLBACK",
                 [=] { rastor::dispatcher(of(data), message, answer); });
}
// Actions and GUI status are not used; both answer 0.
int PLUGIN_EXEC_ACTION(void*, int) { return 0; }
int PLUGIN_GUI_STATUS(void*) { return 0; }

}  // extern "C"
