#pragma once
// The forwarding layer behind a chart plug-in's PLUGIN_* exports: each export is one call into
// it. Every call runs under guarded_entry, so no exception reaches the host; a call on a block
// that holds no plug-in object (before PLUGIN_INIT_FUNCTION or after cleanup) does nothing.
#include "plugins/bar/entry_guard.h"

#include <functional>

template <typename Block>
class chart_entry_points {
 public:
  using plugin = typename Block::plugin_type;

  // plugin_name: what a caught exception is reported under.
  constexpr explicit chart_entry_points(const char* plugin_name) : name_(plugin_name) {}

  int init(void (*register_plugin)()) const { return guarded_entry(name_, register_plugin); }
  // Builds the plug-in object in the block, then tells it of its creation where it wants to know.
  int init_function(void* data, void (plugin::*created)() = nullptr) const {
    return guarded_entry(name_, [&] {
      plugin& p = Block::of(data)->create();
      if (created) (p.*created)();
    });
  }
  int cleanup_function(void* data) const {
    return guarded_entry(name_, [&] { Block::of(data)->destroy(); });
  }
  // Runs member on the block's plug-in object.
  template <typename Member, typename... Args>
  int call(void* data, Member member, Args... args) const {
    return guarded_entry(name_, [&] {
      if (plugin* p = Block::of(data)->get()) std::invoke(member, *p, args...);
    });
  }

 private:
  const char* name_;
};
