// The entry points of Elmora.tkp.
#include "hub/elmora/elmora_instance.h"

extern "C" {

// Loading does nothing. Each other entry point forwards its arguments to the elmora function of
// the same role and returns 0, whatever that function did; only the dispatcher hands its own
// result back to the host.
int PLUGIN_LOAD(void*) { return 0; }
int PLUGIN_INIT(void) {
  elmora::init();
  return 0;
}
int PLUGIN_INIT_FUNCTION(void* data) {
  elmora::init_function(data);
  return 0;
}
int PLUGIN_CLEANUP_FUNCTION(void* data) {
  elmora::cleanup_function(data);
  return 0;
}
int PLUGIN_GUI_STATUS(void* data) {
  elmora::gui_status(data);
  return 0;
}
int PLUGIN_CHANGED_CALLBACK(void* data, int index) {
  elmora::changed(data, index);
  return 0;
}
int PLUGIN_EXEC_ACTION(void* data, int button) {
  elmora::exec_action(data, button);
  return 0;
}
int PLUGIN_DISPATCHER_CALLBACK(void* data, int message, zel_word data_word, zel_word reply) {
  return elmora::dispatcher(data, message, data_word, reply);
}

}  // extern "C"
