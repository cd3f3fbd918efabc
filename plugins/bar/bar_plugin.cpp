// The entry points of Bar.tkp.
#include "plugins/bar/bar.h"
#include "plugins/bar/entry_guard.h"

using bar::block;

extern "C" {

int PLUGIN_INIT(void) { return guarded_entry(bar::plugin_name, bar::register_plugin); }

int PLUGIN_INIT_FUNCTION(void* data) {
  return guarded_entry(bar::plugin_name, [&] { block::of(data)->create().created(); });
}

int PLUGIN_CLEANUP_FUNCTION(void* data) {
  return guarded_entry(bar::plugin_name, [&] { block::of(data)->destroy(); });
}

int PLUGIN_GUI_STATUS(void* data) {
  return guarded_entry(bar::plugin_name, [&] {
    if (bar::bar_plugin* p = block::of(data)->get()) p->gui_status();
  });
}

int PLUGIN_EXEC_PER_FIELD(void* data) {
  return guarded_entry(bar::plugin_name, [&] {
    if (bar::bar_plugin* p = block::of(data)->get()) p->per_field();
  });
}

int PLUGIN_EXEC_ACTION(void* data, int id) {
  return guarded_entry(bar::plugin_name, [&] {
    if (bar::bar_plugin* p = block::of(data)->get()) p->exec_action(id);
  });
}

}  // extern "C"
