// The entry points of Zorin.tkp.
#include "plugins/bar/chart_entry_points.h"
#include "plugins/barchart/bar_chart.h"

using barchart::bar_chart;

namespace {
constexpr chart_entry_points<barchart::block> entries(barchart::plugin_name);
}  // namespace

extern "C" {

int PLUGIN_INIT(void) { return entries.init(barchart::register_plugin); }
int PLUGIN_INIT_FUNCTION(void* data) { return entries.init_function(data); }
// The chart's records own their names: they go with the instance.
int PLUGIN_CLEANUP_FUNCTION(void* data) { return entries.cleanup_function(data); }
int PLUGIN_CHANGED_CALLBACK(void* data, int index) {
  return entries.call(data, &bar_chart::changed, index);
}
int PLUGIN_GUI_STATUS(void* data) { return entries.call(data, &bar_chart::gui_status); }
int PLUGIN_EXEC_PER_FIELD(void* data) { return entries.call(data, &bar_chart::per_field); }
// The chart has no push button.
int PLUGIN_EXEC_ACTION(void*, int) { return 0; }

}  // extern "C"
