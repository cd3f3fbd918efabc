// The entry points of Aldous.tkp.
#include "plugins/bar/chart_entry_points.h"
#include "plugins/piechart/pie_chart.h"

using piechart::pie_chart;

namespace {
// Built at compile time around the plug-in name; each exported function below forwards through it,
// passing the host's instance data and the pie_chart member to run.
constexpr chart_entry_points<piechart::block> entries(piechart::plugin_name);
}  // namespace

extern "C" {

int PLUGIN_INIT(void) { return entries.init(piechart::register_plugin); }
// Passing created only marks the instance, so the binding is left to its first field.
int PLUGIN_INIT_FUNCTION(void* data) { return entries.init_function(data, &pie_chart::created); }
int PLUGIN_CLEANUP_FUNCTION(void* data) { return entries.cleanup_function(data); }
int PLUGIN_EXEC_PER_FIELD(void* data) { return entries.call(data, &pie_chart::per_field); }
int PLUGIN_EXEC_ACTION(void* data, int id) {
  return entries.call(data, &pie_chart::exec_action, id);
}

}  // extern "C"
