// ListProbe: the test probe with the list parameters and the list variant of the changed
// callback.
#include "control/entry_points.h"
#include "control/list_parameters.h"
#include "control/registrar.h"
#include "control/tests/control_probe.h"

extern "C" {

int PLUGIN_INIT() {
  control_plugin_registrar r("ListProbe", "Exposes a list for tests.", "Rows of sub controls.");
  register_list_parameters(r);
  register_probe_parameters(r, false);
  return 1;
}
int PLUGIN_INIT_FUNCTION(void* data) { return forward_init_function<probe_binding>(data); }
int PLUGIN_CHANGED_CALLBACK(void* data, int index) {
  return forward_list_changed_callback(data, index);
}
int PLUGIN_EXEC_ACTION(void* data, int button) { return forward_exec_action(data, button); }
int PLUGIN_CLEANUP_FUNCTION(void* data) { return forward_cleanup_function(data); }

}  // extern "C"
