// The entry points of Sorrel.tkp.
#include "control/entry_points.h"
#include "controls/scaling/scaling_control.h"

#include <exception>
#include <iostream>

extern "C" {

// Every exception is caught here, so none leaves the C entry point. Each one is logged with the
// plug-in's name, and 0 is returned either way.
int PLUGIN_INIT(void) {
  try {
    sorrel::register_plugin();
  } catch (const std::exception& e) {
    std::clog << "Sorrel: PLUGIN_INIT: " << e.what() << "\n";
  } catch (...) {
    std::clog << "Sorrel: PLUGIN_INIT: unknown exception\n";
  }
  return 0;
}
int PLUGIN_INIT_FUNCTION(void* data) { return forward_init_function<sorrel::binding>(data); }
int PLUGIN_CHANGED_CALLBACK(void* data, int index) {
  // Parameter changes go to sorrel::binding::changed, whose result becomes the callback's return
  // value.
  return forward_changed_callback(data, index, &sorrel::binding::changed);
}
int PLUGIN_EXEC_ACTION(void* data, int button) { return forward_exec_action(data, button); }
int PLUGIN_GUI_STATUS(void* data) { return forward_gui_status(data); }
int PLUGIN_DISPATCHER_CALLBACK(void* data, int message, zel_word message_data, zel_word reply) {
  return forward_dispatcher_callback(data, message, message_data, reply);
}
int PLUGIN_CLEANUP_FUNCTION(void* data) { return forward_cleanup_function(data); }

}  // extern "C"
