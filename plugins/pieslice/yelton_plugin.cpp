// The entry points of Yelton.tkp.
#include "plugins/bar/entry_guard.h"
#include "plugins/pieslice/pie_slice.h"

using pieslice::block;
using pieslice::pie_slice;

extern "C" {

int PLUGIN_INIT(void) { return guarded_entry(pieslice::plugin_name, pieslice::register_plugin); }

int PLUGIN_INIT_FUNCTION(void* data) {
  return guarded_entry(pieslice::plugin_name, [&] { block::of(data)->create().created(); });
}

int PLUGIN_CLEANUP_FUNCTION(void* data) {
  return guarded_entry(pieslice::plugin_name, [&] { block::of(data)->destroy(); });
}

int PLUGIN_EXEC_PER_FIELD(void* data) {
  return guarded_entry(pieslice::plugin_name, [&] {
    if (pie_slice* p = block::of(data)->get()) p->per_field();
  });
}

int PLUGIN_EXEC_ACTION(void* data, int id) {
  return guarded_entry(pieslice::plugin_name, [&] {
    if (pie_slice* p = block::of(data)->get()) p->exec_action(id);
  });
}

}  // extern "C"
