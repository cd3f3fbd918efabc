// ControlProbe: the plain control plug-in of the framework's tests.
#include "control/entry_points.h"
#include "control/registrar.h"
#include "control/tests/control_probe.h"

extern "C" {

int PLUGIN_INIT() {
  // The registrar lives until return, so the info text is registered after the probe's parameters.
  control_plugin_registrar r("ControlProbe", "Exposes a text for tests.", "");
  register_probe_parameters(r);
  return 1;
}
int PLUGIN_INIT_FUNCTION(void* data) { return forward_init_function<probe_binding>(data); }
int PLUGIN_CHANGED_CALLBACK(void* data, int index) {
  // Passing probe_binding::changed lets the probe apply input changes itself instead of rebinding.
  return forward_changed_callback(data, index, &probe_binding::changed);
}
int PLUGIN_EXEC_ACTION(void* data, int button) { return forward_exec_action(data, button); }
int PLUGIN_GUI_STATUS(void* data) { return forward_gui_status(data); }
int PLUGIN_DISPATCHER_CALLBACK(void* data, int message, zel_word a, zel_word b) {
  return forward_dispatcher_callback(data, message, a, b);
}
int PLUGIN_CLEANUP_FUNCTION(void* data) { return forward_cleanup_function(data); }

}  // extern "C"
