// The entry points of Zorin.tkp.
#include "plugins/bar/entry_guard.h"
#include "plugins/barchart/bar_chart.h"

using barchart::bar_chart;
using barchart::block;

extern "C" {

int PLUGIN_INIT(void) { return guarded_entry(barchart::plugin_name, barchart::register_plugin); }

int PLUGIN_INIT_FUNCTION(void* data) {
  return guarded_entry(barchart::plugin_name, [&] { block::of(data)->create(); });
}

// The chart's records own their names: they go with the instance.
int PLUGIN_CLEANUP_FUNCTION(void* data) {
  return guarded_entry(barchart::plugin_name, [&] { block::of(data)->destroy(); });
}

int PLUGIN_CHANGED_CALLBACK(void* data, int index) {
  return guarded_entry(barchart::plugin_name, [&] {
    if (bar_chart* c = block::of(data)->get()) c->changed(index);
  });
}

int PLUGIN_GUI_STATUS(void* data) {
  return guarded_entry(barchart::plugin_name, [&] {
    if (bar_chart* c = block::of(data)->get()) c->gui_status();
  });
}

int PLUGIN_EXEC_PER_FIELD(void* data) {
  return guarded_entry(barchart::plugin_name, [&] {
    if (bar_chart* c = block::of(data)->get()) c->per_field();
  });
}

// The chart has no push button.
int PLUGIN_EXEC_ACTION(void*, int) { return 0; }

}  // extern "C"
