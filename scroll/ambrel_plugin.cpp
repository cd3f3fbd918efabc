// The entry points of Ambrel.tkp, and the list of live instances.
#include "scroll/ambrel.h"
#include "scroll/ambrel_parameters.h"

#include "control/messages.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <vector>

namespace {

// The data blocks of the live instances, in creation order: tells whether a block the host
// passes belongs to a live instance.
std::vector<void*>& ambrel_instances() {
  static std::vector<void*> blocks;
  return blocks;
}

bool is_live(void* data) {
  const auto& blocks = ambrel_instances();
  return data && std::find(blocks.begin(), blocks.end(), data) != blocks.end();
}

// How deep the host has called into each instance; an instance cleaned up from inside one of
// its own entry points is deleted when the outermost of them returns.
struct instance_state {
  Ambrel* object = nullptr;
  int depth = 0;
  bool doomed = false;
};

std::vector<instance_state>& states() {
  static std::vector<instance_state> s;
  return s;
}

instance_state* state_of(Ambrel* object) {
  for (auto& s : states())
    if (s.object == object) return &s;
  return nullptr;
}

Ambrel* object_of(void* data) {
  return data ? get_pointer<Ambrel>(data, ambrel::slots::user_data) : nullptr;
}

void log_failure(const char* entry_point, const char* what) {
  try {
    std::clog << "Ambrel: " << entry_point << ": " << what << "\n";
  } catch (...) {
  }
}

// Runs work on the block's object, catching everything; nothing when there is none.
template <typename Work>
int with_object(const char* entry_point, void* data, Work&& work) {
  Ambrel* object = object_of(data);
  if (!object) return 0;
  instance_state* s = state_of(object);
  if (s) ++s->depth;
  int result = 0;
  try {
    result = work(*object);
  } catch (const std::exception& e) {
    log_failure(entry_point, e.what());
  } catch (...) {
    log_failure(entry_point, "unknown exception");
  }
  s = state_of(object);
  if (s && --s->depth == 0 && s->doomed) {
    states().erase(states().begin() + (s - states().data()));
    delete object;
  }
  return result;
}

template <typename Work>
int guarded(const char* entry_point, Work&& work) {
  try {
    return work();
  } catch (const std::exception& e) {
    log_failure(entry_point, e.what());
  } catch (...) {
    log_failure(entry_point, "unknown exception");
  }
  return 0;
}

}  // namespace

extern "C" {

int PLUGIN_INIT(void) {
  return guarded("PLUGIN_INIT", [] { return ambrel::register_plugin(); });
}

int PLUGIN_INIT_FUNCTION(void* data) {
  Ambrel* made = nullptr;
  guarded("PLUGIN_INIT_FUNCTION", [&] {
    if (!data || object_of(data)) return 0;
    made = new Ambrel(data);
    set_pointer(data, ambrel::slots::user_data, made);
    states().push_back({made, 0, false});
    ambrel_instances().push_back(data);
    return 1;
  });
  if (!made) return 0;
  return with_object("PLUGIN_INIT_FUNCTION", data, [](Ambrel& a) {
    a.bind_and_initialise();
    return 1;
  });
}

int PLUGIN_AFTER_LOAD(void* data) {
  return with_object("PLUGIN_AFTER_LOAD", data, [](Ambrel& a) {
    a.find_hub();
    return 1;
  });
}

int PLUGIN_CLEANUP_FUNCTION(void* data) {
  return guarded("PLUGIN_CLEANUP_FUNCTION", [&] {
    if (!data) return 0;
    auto& blocks = ambrel_instances();
    auto it = std::find(blocks.begin(), blocks.end(), data);
    if (it != blocks.end()) blocks.erase(it);
    Ambrel* object = object_of(data);
    if (!object) return 0;
    // Cleared first: a later call on this block finds no object.
    set_pointer<Ambrel>(data, ambrel::slots::user_data, nullptr);
    instance_state* s = state_of(object);
    if (s && s->depth > 0) {
      s->doomed = true;
      return 1;
    }
    if (s) states().erase(states().begin() + (s - states().data()));
    delete object;
    return 1;
  });
}

int PLUGIN_CHANGED_CALLBACK(void* data, int index) {
  if (!is_live(data)) return 0;
  with_object("PLUGIN_CHANGED_CALLBACK", data, [index](Ambrel& a) {
    a.parameter_changed(index);
    return 0;
  });
  return 0;
}

int PLUGIN_GUI_STATUS(void* data) {
  if (!is_live(data)) return 0;
  return with_object("PLUGIN_GUI_STATUS", data, [](Ambrel& a) {
    a.gui_status();
    return 1;
  });
}

int PLUGIN_EXEC_ACTION(void* data, int button) {
  return with_object("PLUGIN_EXEC_ACTION", data, [button](Ambrel& a) {
    a.push_button(button);
    return 1;
  });
}

int PLUGIN_EXEC_PER_FIELD(void* data) {
  return with_object("PLUGIN_EXEC_PER_FIELD", data, [](Ambrel& a) {
    a.per_field();
    return 1;
  });
}

int PLUGIN_NEW_GEOM(void* data) {
  return with_object("PLUGIN_NEW_GEOM", data, [](Ambrel& a) {
    a.new_geometry();
    return 1;
  });
}

int PLUGIN_DISPATCHER_CALLBACK(void* data, int message, zel_word message_data, zel_word reply) {
  return with_object("PLUGIN_DISPATCHER_CALLBACK", data, [&](Ambrel& a) {
    const auto* record = reinterpret_cast<const set_named_value_record*>(message_data);
    if (message == control_message::set_named_value && record) {
      a.value_refusal.clear();
      // The value is read where the hub keeps it.
      a.set_field(record->name ? record->name : "",
                  record->value ? std::string_view(record->value) : std::string_view());
      // The hub that delivered the value puts the refusal into its error.
      if (reply && !a.value_refusal.empty())
        *reinterpret_cast<const char**>(reply) = a.value_refusal.c_str();
      return 1;
    }
    std::clog << "Ambrel: unknown DISPATCHER_CALLBACK(" << static_cast<std::uint32_t>(message)
              << ", " << static_cast<std::uintptr_t>(message_data) << ")\n";
    return 0;
  });
}

}  // extern "C"
