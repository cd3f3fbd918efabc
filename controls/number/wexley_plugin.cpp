// The entry points of Wexley.tkp.
#include "control/entry_points.h"
#include "controls/number/number_control.h"
#include "sdk/prefetch.h"

#include <exception>
#include <iostream>

extern "C" {

int PLUGIN_INIT(void) {
  try {
    wexley::register_plugin();
  } catch (const std::exception& e) {
    std::clog << "Wexley: PLUGIN_INIT: " << e.what() << "\n";
  } catch (...) {
    std::clog << "Wexley: PLUGIN_INIT: unknown exception\n";
  }
  return 0;
}
int PLUGIN_INIT_FUNCTION(void* data) { return forward_init_function<wexley::binding>(data); }
int PLUGIN_CHANGED_CALLBACK(void* data, int index) {
  // A new input, the end of the typical request: its text and the binding that formats it lie
  // apart in memory and are asked for together, before either is needed.
  if (data && index == wexley::slots::input.index) {
    prefetch_bytes(get_text_or_empty(data, wexley::slots::input), 1);
    prefetch_bytes(binding_of(data), sizeof(wexley::binding));
  }
  return forward_changed_callback(data, index, &wexley::binding::changed);
}
int PLUGIN_EXEC_ACTION(void* data, int button) { return forward_exec_action(data, button); }
int PLUGIN_GUI_STATUS(void* data) { return forward_gui_status(data); }
int PLUGIN_DISPATCHER_CALLBACK(void* data, int message, zel_word message_data, zel_word reply) {
  return forward_dispatcher_callback(data, message, message_data, reply);
}
int PLUGIN_CLEANUP_FUNCTION(void* data) { return forward_cleanup_function(data); }

}  // extern "C"
