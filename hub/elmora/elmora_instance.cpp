#include "hub/elmora/elmora_instance.h"

#include "hub/elmora/elmora_parameters.h"
#include "hub/elmora/elmora_texts.h"
#include "hub/elmora/own_parameters.h"
#include "hub/elmora/redirector.h"
#include "hub/elmora/stop_points.h"
#include "hub/elmora/toggle_error.h"

#include "sdk/container.h"
#include "sdk/system.h"
#include "sdk/zelutil.h"

#include <exception>
#include <iostream>

namespace elmora {

namespace {

template <typename F>
void guarded(const char* entry_point, F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    std::clog << "Elmora: " << entry_point << " failed: " << e.what() << "\n";
  } catch (...) {
    std::clog << "Elmora: " << entry_point << " failed\n";
  }
}

// Stop-point failures are reported and the entry point returns normally.
template <typename F>
void stop_point_operation(F&& body) {
  try {
    body();
  } catch (const toggle_error& e) {
    std::clog << texts::stop_point_error << e.what() << "\n";
  }
}

redirector* instance_of(void* data) { return get_pointer<redirector>(data, slots::user_data); }

// Holds the hub while an entry point works in it; the last one out deletes a hub that was
// cleaned up meanwhile.
class instance_use {
 public:
  explicit instance_use(redirector* hub) : hub_(hub) {
    if (hub_) ++hub_->busy;
  }
  ~instance_use() {
    if (hub_ && --hub_->busy == 0 && hub_->doomed) delete hub_;
  }
  instance_use(const instance_use&) = delete;
  instance_use& operator=(const instance_use&) = delete;

 private:
  redirector* hub_;
};

// The plug-ins registered with a hub that goes are taken over by the hubs that may govern them
// once it has gone: the other hubs on its container and on the containers above, up to the
// first hub without a namespace, where their walk ends. Each makes them register again at its
// next request, when the hub has gone and their walk no longer finds it.
void hand_over_controls(const redirector& leaving) {
  constexpr int functions_per_container = 16;
  CONTAINER c = leaving.own_container();
  bool closed = false;
  while (c.valid() && !closed) {
    FUNCTION functions[functions_per_container];
    if (c.get_function_plugins(functions, functions_per_container)) {
      for (const FUNCTION& f : functions) {
        if (!f.valid()) break;
        const char* type = nullptr;
        void* block = nullptr;
        if (!f.get_type(&type) || !type || std::string(type) != "Elmora") continue;
        if (!f.get_dataptr(&block) || block == leaving.data()) continue;
        redirector* other = instance_of(block);
        if (!other || other->doomed) continue;
        other->adopt_controls_of(leaving);
        closed = closed || other->name_space().empty();
      }
    }
    zelutil::parent_container(c);
  }
}

// The control plug-ins below refuse the namespace at their next registration and leave the
// hubs above; the designer who typed it learns of it now.
void report_refused_namespace(void* data) {
  const std::string name_space = get_text_or_empty(data, slots::name_space);
  if (name_space.find(':') != std::string::npos)
    GUI::send_error_msg(texts::namespace_refused(name_space).c_str());
}

}  // namespace

void init() { guarded("PLUGIN_INIT", [] { register_plugin(); }); }

void init_function(void* data) {
  guarded("PLUGIN_INIT_FUNCTION", [data] {
    bind_own_parameters();
    CONTAINER own;
    own.get_local();
    auto* hub = new redirector(data, own);
    set_pointer(data, slots::user_data, hub);
    hub->read_entries();
    hub->read_map();
    hub->read_remap();
    hub->read_description();
  });
}

void cleanup_function(void* data) {
  guarded("PLUGIN_CLEANUP_FUNCTION", [data] {
    redirector* hub = instance_of(data);
    if (!hub) return;
    set_pointer<redirector>(data, slots::user_data, nullptr);
    hand_over_controls(*hub);
    if (hub->busy > 0)
      hub->doomed = true;
    else
      delete hub;
  });
}

void gui_status(void* data) {
  guarded("PLUGIN_GUI_STATUS", [data] { send_gui_status(data); });
}

void changed(void* data, int index) {
  guarded("PLUGIN_CHANGED_CALLBACK", [data, index] {
    redirector* hub = instance_of(data);
    if (!hub) return;
    instance_use use(hub);
    if (index == slots::in.index)
      hub->handle_in();
    else if (index == slots::entries.index)
      hub->read_entries();
    else if (index == slots::map.index)
      hub->read_map();
    else if (index == slots::remap.index)
      hub->read_remap();
    else if (index == slots::description.index)
      hub->read_description();
    else if (index == slots::name_space.index)
      report_refused_namespace(data);
    else if (index == slots::result.index)
      std::clog << texts::result_changed;
    else if (index == slots::error.index)
      std::clog << texts::error_changed;
  });
}

void exec_action(void* data, int button) {
  guarded("PLUGIN_EXEC_ACTION", [data, button] {
    redirector* hub = instance_of(data);
    if (!hub) return;
    instance_use use(hub);
    stop_point_operation([hub, button] {
      switch (button) {
        case store_stops_button: store_stop_points(*hub); break;
        case restore_stops_button: restore_stop_points(*hub, false); break;
        case remove_stops_button: remove_stop_points(*hub); break;
        case next_result_chunk_button: hub->next_result_chunk(); break;
        default: break;
      }
    });
  });
}

int dispatcher(void* data, int message, zel_word data_word, zel_word reply) {
  int handled = 0;
  guarded("PLUGIN_DISPATCHER_CALLBACK", [&] {
    redirector* hub = instance_of(data);
    if (!hub) return;
    instance_use use(hub);
    if (hub->handle_protocol_message(message, data_word, reply)) {
      handled = 1;
      return;
    }
    stop_point_operation([&] {
      switch (message) {
        case control_message::restore_stops:
          restore_stop_points(*hub, true);
          handled = 1;
          break;
        case control_message::remove_stops:
          remove_stop_points(*hub);
          handled = 1;
          break;
        case control_message::run_command:
          if (data_word) hub->queue_command(reinterpret_cast<const char*>(data_word));
          handled = 1;
          break;
        default: break;
      }
    });
  });
  return handled;
}

}  // namespace elmora
