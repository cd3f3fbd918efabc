#pragma once
// The instance data block of a chart plug-in: its registered parameters in registration order,
// then the plug-in object that holds its private state. The object is built in place by
// PLUGIN_INIT_FUNCTION and destroyed by PLUGIN_CLEANUP_FUNCTION; the size a plug-in registers
// is sizeof this block.
#include "plugins/bar/param_slot.h"

#include <new>

template <int ParamCount, typename Plugin>
struct instance_block {
  using plugin_type = Plugin;

  param_slot params[ParamCount];
  alignas(Plugin) unsigned char plugin_bytes[sizeof(Plugin)];
  // 1 while the object lives. The host hands out zero-filled blocks, so an entry point that
  // comes before PLUGIN_INIT_FUNCTION or after cleanup finds no object.
  unsigned char constructed;

  static instance_block* of(void* data) { return static_cast<instance_block*>(data); }

  Plugin* get() {
    return constructed ? std::launder(reinterpret_cast<Plugin*>(plugin_bytes)) : nullptr;
  }
  Plugin& create() {
    destroy();
    Plugin* p = new (plugin_bytes) Plugin(params);
    constructed = 1;
    return *p;
  }
  void destroy() {
    if (Plugin* p = get()) {
      constructed = 0;
      p->~Plugin();
    }
  }
};
