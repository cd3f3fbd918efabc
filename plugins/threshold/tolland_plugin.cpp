// The entry points of Tolland.tkp.
#include "plugins/bar/entry_guard.h"
#include "plugins/threshold/threshold_feed.h"

using threshold::block;
using threshold::threshold_feed;

extern "C" {

int PLUGIN_INIT(void) { return guarded_entry(threshold::plugin_name, threshold::register_plugin); }

int PLUGIN_INIT_FUNCTION(void* data) {
  return guarded_entry(threshold::plugin_name, [&] { block::of(data)->create().created(); });
}

int PLUGIN_CLEANUP_FUNCTION(void* data) {
  return guarded_entry(threshold::plugin_name, [&] { block::of(data)->destroy(); });
}

int PLUGIN_EXEC_PER_FIELD(void* data) {
  return guarded_entry(threshold::plugin_name, [&] {
    if (threshold_feed* p = block::of(data)->get()) p->per_field();
  });
}

int PLUGIN_EXEC_ACTION(void* data, int id) {
  return guarded_entry(threshold::plugin_name, [&] {
    if (threshold_feed* p = block::of(data)->get()) p->exec_action(id);
  });
}

}  // extern "C"
