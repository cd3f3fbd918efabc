// The entry points of Aldous.tkp.
#include "plugins/bar/entry_guard.h"
#include "plugins/piechart/pie_chart.h"

using piechart::block;
using piechart::pie_chart;

extern "C" {

int PLUGIN_INIT(void) { return guarded_entry(piechart::plugin_name, piechart::register_plugin); }

int PLUGIN_INIT_FUNCTION(void* data) {
  return guarded_entry(piechart::plugin_name, [&] { block::of(data)->create().created(); });
}

int PLUGIN_CLEANUP_FUNCTION(void* data) {
  return guarded_entry(piechart::plugin_name, [&] { block::of(data)->destroy(); });
}

int PLUGIN_EXEC_PER_FIELD(void* data) {
  return guarded_entry(piechart::plugin_name, [&] {
    if (pie_chart* p = block::of(data)->get()) p->per_field();
  });
}

int PLUGIN_EXEC_ACTION(void* data, int id) {
  return guarded_entry(piechart::plugin_name, [&] {
    if (pie_chart* p = block::of(data)->get()) p->exec_action(id);
  });
}

}  // extern "C"
