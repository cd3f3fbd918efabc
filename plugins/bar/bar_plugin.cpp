// The entry points of Bar.tkp.
#include "plugins/bar/bar.h"
#include "plugins/bar/chart_entry_points.h"

using bar::bar_plugin;

namespace {
// One forwarder serves every export and reports caught exceptions under the name Bar.
constexpr chart_entry_points<bar::block> entries(bar::plugin_name);
}  // namespace

extern "C" {

int PLUGIN_INIT(void) { return entries.init(bar::register_plugin); }
// created only sets init_pending_, so binding waits for the first field.
int PLUGIN_INIT_FUNCTION(void* data) { return entries.init_function(data, &bar_plugin::created); }
int PLUGIN_CLEANUP_FUNCTION(void* data) { return entries.cleanup_function(data); }
int PLUGIN_GUI_STATUS(void* data) { return entries.call(data, &bar_plugin::gui_status); }
int PLUGIN_EXEC_PER_FIELD(void* data) { return entries.call(data, &bar_plugin::per_field); }
// The action id reaches exec_action unchanged.
int PLUGIN_EXEC_ACTION(void* data, int id) {
  return entries.call(data, &bar_plugin::exec_action, id);
}

}  // extern "C"
