// The entry points of Tolland.tkp.
#include "plugins/bar/chart_entry_points.h"
#include "plugins/threshold/threshold_feed.h"

using threshold::threshold_feed;

namespace {
// One constant entry-point table for the block type; each extern "C" function below hands it the
// instance's data block and the threshold_feed member to run.
constexpr chart_entry_points<threshold::block> entries(threshold::plugin_name);
}  // namespace

extern "C" {

// register_plugin is handed to entries.init; per its declaration, it registers the plug-in, its
// parameters and its block size.
int PLUGIN_INIT(void) { return entries.init(threshold::register_plugin); }
int PLUGIN_INIT_FUNCTION(void* data) {
  // created only sets init_pending_, so the instance initialises on its first per_field call, not
  // here.
  return entries.init_function(data, &threshold_feed::created);
}
int PLUGIN_CLEANUP_FUNCTION(void* data) { return entries.cleanup_function(data); }
int PLUGIN_EXEC_PER_FIELD(void* data) { return entries.call(data, &threshold_feed::per_field); }
int PLUGIN_EXEC_ACTION(void* data, int id) {
  return entries.call(data, &threshold_feed::exec_action, id);
}

}  // extern "C"
