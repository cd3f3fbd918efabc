// The entry points of Quarles.tkp.
#include "plugins/dataview/quarles.h"

#include "sdk/zelapi.h"

extern "C" {

// Registration errors are reported here rather than leaving through the C boundary; every entry
// point returns 0.
int PLUGIN_INIT(void) {
  try {
    zel::quarles::quarles::register_plugin();
  } catch (...) {
    zel::report_current_exception();
  }
  return 0;
}
int PLUGIN_INIT_FUNCTION(void* data) {
  // The lambda builds the instance from the host's data; the forward_ helpers take the calls on to
  // it.
  zel::forward_init_function(data, [](void* d) { return new zel::quarles::quarles(d); });
  return 0;
}
int PLUGIN_CLEANUP_FUNCTION(void* data) {
  zel::forward_cleanup(data);
  return 0;
}
int PLUGIN_CHANGED_CALLBACK(void* data, int index) {
  zel::forward_changed(data, index);
  return 0;
}
int PLUGIN_EXEC_PER_FIELD(void* data) {
  zel::forward_exec_per_field(data);
  return 0;
}
int PLUGIN_EXEC_ACTION(void* data, int button) {
  zel::forward_exec_action(data, button);
  return 0;
}
int PLUGIN_GUI_STATUS(void* data) {
  zel::forward_gui_status(data);
  return 0;
}

}  // extern "C"
