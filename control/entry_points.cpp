#include "control/entry_points.h"

#include "control/list_parameters.h"
#include "control/registrar.h"
#include "sdk/command_gate.h"

#include <exception>
#include <iostream>

namespace {

// Runs one entry point's work; whatever it throws ends here as one line on the log stream.
template <typename Work>
int guarded(const char* entry_point, Work&& work) {
  try {
    return work();
  } catch (const std::exception& e) {
    std::clog << control_plugin_name() << ": " << entry_point << ": " << e.what() << "\n";
  } catch (...) {
    std::clog << control_plugin_name() << ": " << entry_point << ": unknown exception\n";
  }
  return 0;
}

// Runs work on the block's binding; nothing when there is none. A host command that the SDK's
// gate refused meanwhile (a control character, an object named by more than one word) reaches
// the hubs as the refusal of the value being set, whichever control made the command.
template <typename Work>
int with_binding(const char* entry_point, void* data, Work&& work) {
  return guarded(entry_point, [&] {
    binding_base* b = binding_of(data);
    if (!b) return 0;
    zelutil::take_command_refusal();
    const int done = work(*b);
    const std::string refused = zelutil::take_command_refusal();
    if (!refused.empty()) tell_hubs_of_refusal(b->hubs, refused);
    return done;
  });
}

}  // namespace

binding_base* binding_of(void* data) {
  return data ? get_pointer<binding_base>(data, control_slots::user_data_slot) : nullptr;
}

int forward_init_function(void* data, const std::function<binding_base*()>& make) {
  binding_base* b = nullptr;
  guarded("PLUGIN_INIT_FUNCTION", [&] {
    if (data && !binding_of(data)) {
      b = make();
      set_pointer(data, control_slots::user_data_slot, b);
    }
    return 1;
  });
  if (!b) return 0;
  // An instance with its field id already set is one of a scene being loaded (a new one gets
  // its field id from the hub): a hub it made is in that scene too, and may start after it.
  b->may_create_hub = *get_text_or_empty(data, control_slots::field_id) == 0;
  // Each step on its own: a failing rebind must not keep the binding from its defaults and
  // its init, which the later entry points rely on.
  guarded("PLUGIN_INIT_FUNCTION", [&] {
    b->rebind(data);
    return 1;
  });
  guarded("PLUGIN_INIT_FUNCTION", [&] {
    b->set_default_parameters();
    return 1;
  });
  guarded("PLUGIN_INIT_FUNCTION", [&] {
    b->init();
    return 1;
  });
  guarded("PLUGIN_INIT_FUNCTION", [&] {
    b->rebind(data);
    return 1;
  });
  b->may_create_hub = true;
  return 1;
}

int forward_changed_callback(void* data, int index) {
  return with_binding("PLUGIN_CHANGED_CALLBACK", data, [&](binding_base& b) {
    b.rebind(data);
    return 1;
  });
}

int forward_list_changed_callback(void* data, int index) {
  return with_binding("PLUGIN_CHANGED_CALLBACK", data, [&](binding_base& b) {
    using namespace list_slots;
    if (index == exposed_count.index)
      b.exec_action(list_actions::set_row_count);
    else if (index == min_count.index)
      b.exec_action(list_actions::sync_min_count);
    else if (index == max_count.index)
      b.exec_action(list_actions::sync_max_count);
    else if (index == mutable_count.index || index == custom_exposed_count.index ||
             index == custom_min_count.index || index == custom_max_count.index)
      return 1;
    else
      b.rebind(data);
    return 1;
  });
}

int forward_changed_callback(void* data, int index,
                             const std::function<bool(binding_base&, int)>& own) {
  return with_binding("PLUGIN_CHANGED_CALLBACK", data, [&](binding_base& b) {
    if (!own(b, index)) b.rebind(data);
    return 1;
  });
}

int forward_exec_action(void* data, int button) {
  return with_binding("PLUGIN_EXEC_ACTION", data, [&](binding_base& b) {
    b.exec_action(button);
    return 1;
  });
}

int forward_gui_status(void* data) {
  return with_binding("PLUGIN_GUI_STATUS", data, [&](binding_base& b) {
    b.gui_status();
    return 1;
  });
}

int forward_dispatcher_callback(void* data, int message, zel_word message_data, zel_word reply) {
  return with_binding("PLUGIN_DISPATCHER_CALLBACK", data, [&](binding_base& b) {
    return b.dispatch(message, message_data, reply) ? 1 : 0;
  });
}

int forward_cleanup_function(void* data) {
  return guarded("PLUGIN_CLEANUP_FUNCTION", [&] {
    binding_base* b = binding_of(data);
    if (!b) return 0;
    // Cleared first: whatever happens below, a later call on this block finds no binding.
    set_pointer<binding_base>(data, control_slots::user_data_slot, nullptr);
    try {
      b->cleanup();
    } catch (...) {
      delete b;
      throw;
    }
    delete b;
    return 1;
  });
}
