// The entry points of Wembry.tkp. Nothing may leave them: a failure is printed and the call
// returns.
#include "plugins/e00lines/wembry.h"

#include "plugins/e00reader/renderer_entry.h"

namespace {

// Hands the plugin's name, the entry's name and the body to e00::guarded, and returns the int it
// yields.
template <typename Body>
int guarded(const char* entry, Body body) {
  return e00::guarded(wembry_names::plugin, entry, body);
}

// Takes the host's data pointer as this plugin's block; the pointer must not be null, as it is
// dereferenced.
wembry::block& of(void* data) { return *static_cast<wembry::block*>(data); }

}  // namespace

extern "C" {

int PLUGIN_INIT(void) {
  return guarded("PLUGIN_INIT", [] {
    wembry::register_plugin();
    return 1;
  });
}
int PLUGIN_INIT_FUNCTION(void* data) {
  return guarded("PLUGIN_INIT_FUNCTION", [data] {
    wembry::init_function(of(data));
    return 1;
  });
}
// The float argument is ignored; render's true or false becomes 1 or 0.
int PLUGIN_RENDER_OPENGL(void* data, int flags, float) {
  return guarded("PLUGIN_RENDER_OPENGL", [=] { return wembry::render(of(data), flags) ? 1 : 0; });
}
// These entry points ignore their arguments and return 0.
int PLUGIN_EXEC_ACTION(void*, int) { return 0; }
int PLUGIN_CHANGED_CALLBACK(void*, int) { return 0; }
int PLUGIN_CLEANUP_FUNCTION(void*) { return 0; }
int PLUGIN_LOAD(void*) { return 0; }
int PLUGIN_AFTER_LOAD(void*) { return 0; }
int PLUGIN_AFTER_SAVE(void*) { return 0; }
int PLUGIN_NEW_GEOM(void*) { return 0; }
int PLUGIN_GUI_STATUS(void*) { return 0; }

}  // extern "C"
