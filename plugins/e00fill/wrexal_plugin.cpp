// The entry points of Wrexal.tkp. Nothing may leave them: a failure is printed and the call
// returns.
#include "plugins/e00fill/wrexal.h"

#include "plugins/e00reader/renderer_entry.h"

namespace {

// Hands the body to e00::guarded with this plug-in's name and the entry's name; what the body
// returns is what the host gets.
template <typename Body>
int guarded(const char* entry, Body body) {
  return e00::guarded(wrexal_names::plugin, entry, body);
}

// The host's instance data is read as the block, whose size register_plugin passes to
// tkRegisterTotalSize.
wrexal::block& of(void* data) { return *static_cast<wrexal::block*>(data); }

}  // namespace

extern "C" {

int PLUGIN_INIT(void) {
  return guarded("PLUGIN_INIT", [] {
    wrexal::register_plugin();
    return 1;
  });
}
int PLUGIN_INIT_FUNCTION(void* data) {
  return guarded("PLUGIN_INIT_FUNCTION", [data] {
    wrexal::init_function(of(data));
    return 1;
  });
}
// The third argument is ignored; 0 tells the host nothing was drawn, either because no reader was
// found or because no polygon or state was chosen.
int PLUGIN_RENDER_OPENGL(void* data, int flags, float) {
  return guarded("PLUGIN_RENDER_OPENGL", [=] { return wrexal::render(of(data), flags) ? 1 : 0; });
}
int PLUGIN_EXEC_ACTION(void* data, int id) {
  return guarded("PLUGIN_EXEC_ACTION", [=] {
    wrexal::exec_action(of(data), id);
    return 1;
  });
}
int PLUGIN_CHANGED_CALLBACK(void* data, int index) {
  return guarded("PLUGIN_CHANGED_CALLBACK", [=] {
    wrexal::changed(of(data), index);
    return 1;
  });
}
int PLUGIN_CLEANUP_FUNCTION(void* data) {
  return guarded("PLUGIN_CLEANUP_FUNCTION", [data] {
    wrexal::cleanup(of(data));
    return 1;
  });
}
// These entries do no work and return 0.
int PLUGIN_LOAD(void*) { return 0; }
int PLUGIN_AFTER_LOAD(void*) { return 0; }
int PLUGIN_AFTER_SAVE(void*) { return 0; }
int PLUGIN_NEW_GEOM(void*) { return 0; }
int PLUGIN_GUI_STATUS(void*) { return 0; }

}  // extern "C"
