// The entry points of Yelton.tkp.
#include "plugins/bar/chart_entry_points.h"
#include "plugins/pieslice/pie_slice.h"

using pieslice::pie_slice;

namespace {
// Built at compile time from the plugin name and block type. Every entry point below forwards the
// host's raw instance data through this one object.
constexpr chart_entry_points<pieslice::block> entries(pieslice::plugin_name);
}  // namespace

extern "C" {

int PLUGIN_INIT(void) { return entries.init(pieslice::register_plugin); }
int PLUGIN_INIT_FUNCTION(void* data) { return entries.init_function(data, &pie_slice::created); }
int PLUGIN_CLEANUP_FUNCTION(void* data) { return entries.cleanup_function(data); }
int PLUGIN_EXEC_PER_FIELD(void* data) { return entries.call(data, &pie_slice::per_field); }
// The host's action id is passed on unchanged to exec_action.
int PLUGIN_EXEC_ACTION(void* data, int id) {
  return entries.call(data, &pie_slice::exec_action, id);
}

}  // extern "C"
