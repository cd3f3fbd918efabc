// The entry points of Ormond.tkp: only a change of a parameter does anything. Nothing may
// leave them; the conversion reports its own failures to the editor.
#include "plugins/caseconvert/ormond.h"

#include "sdk/zelapi.h"

#include <iostream>

namespace {

template <typename Body>
void guarded(Body body) {
  try {
    body();
  } catch (...) {
    std::clog << ormond_names::plugin << ": unknown error\n";
  }
}

}  // namespace

extern "C" {

int PLUGIN_INIT(void) {
  guarded([] { ormond::register_plugin(); });
  return 0;
}
int PLUGIN_CHANGED_CALLBACK(void* data, int) {
  guarded([data] { ormond::convert_and_write(data); });
  return 0;
}
int PLUGIN_INIT_FUNCTION(void*) { return 0; }
int PLUGIN_CLEANUP_FUNCTION(void*) { return 0; }
int PLUGIN_EXEC_ACTION(void*, int) { return 0; }

}  // extern "C"
