// The entry points of Toggle.tkp. Each catches every exception, so the plug-in never takes the
// host down; the instance lives in the user data from PLUGIN_INIT_FUNCTION to
// PLUGIN_CLEANUP_FUNCTION, and without one the entry points do nothing.
#include "hub/toggle/toggle_plugin.h"
#include "hub/toggle/toggle_registration.h"
#include "sdk/animation.h"
#include "sdk/container.h"
#include "sdk/zelapi.h"
#include "sdk/zelutil.h"

#include <cctype>
#include <exception>
#include <iostream>

using toggle::toggle_plugin;

namespace {

toggle_plugin* instance_of(void* data) {
  return data ? get_pointer<toggle_plugin>(data, toggle::slots::user_data) : nullptr;
}

// Logs what escaped, prefixed as the entry point reports it.
template <typename F>
void guarded(const char* prefix, F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    std::clog << prefix << e.what() << "\n";
  } catch (...) {
    std::clog << prefix << "unknown exception\n";
  }
}

// Whether the container's animation has a visibility channel with a second key: only then is
// its time asked for, so that a placeholder of this version (whose objects carry a position
// animation and no visibility channel) costs the host no failing query at every load.
bool has_second_visibility_key(const CONTAINER& c) {
  constexpr int most_channels = 64;
  ANIMATION animation;
  if (!c.get_animation(animation) || !animation.valid()) return false;
  for (int i = 0; i < most_channels; ++i) {
    CHANNEL channel;
    const char* name = nullptr;
    if (!animation.get_channel_id(i, channel) || !channel.valid()) return false;
    if (!channel.get_name(&name) || !name || std::string(name) != "VISIBLE") continue;
    int keys = 0;
    return channel.get_keyframes_num(&keys) && keys >= 2;
  }
  return false;
}

// Scenes made with an older version kept a visibility animation on the first object of each
// placeholder; that object goes.
void remove_legacy_object(const CONTAINER& holder) {
  CONTAINER c = holder;
  if (!c.level_down() || !has_second_visibility_key(c)) return;
  std::string time = zelutil::get_value(zelutil::object_reference(c) + "*ANIMATION*VISIBLE*KEY*2*TIME");
  if (time.empty() || !std::isdigit(static_cast<unsigned char>(time[0]))) return;
  std::clog << zelutil::container_index_path(c) << " has legacy ACTIVE animation, removing it.\n";
  c.delete_container();
}

void legacy_check() {
  CONTAINER first;
  first.get_local();
  if (!first.level_down()) return;
  remove_legacy_object(first);
  CONTAINER second = first;
  if (second.next()) remove_legacy_object(second);
}

void run_action(toggle_plugin& t, int button, void* data) {
  using namespace toggle;
  switch (button) {
    case switch_button: t.out(); t.switch_in(); break;
    case out_button: t.out(); break;
    case in_button: t.in(); break;
    case switch_in_button: t.switch_in(); break;
    case switch_preview_button: t.switch_in_preview(); break;
    case clear_button: t.clear_other(); t.out(); t.switch_in(); break;
    case clear_other_button: t.clear_other(); break;
    case default_keyframes_button: t.default_keyframes(); break;
    case initialize_button: t.initialise(get_text_or_empty(data, slots::preload)); break;
    case continue_button: t.carry_on(); break;
    case delete_default_keyframes_button: t.delete_default_keyframes(); break;
    case director_other_button: t.director_command_on_other(); break;
    case director_current_button: t.director_command_on_current(); break;
    case switch_no_animation_button: t.switch_without_animation(); break;
    case reset_button:
    case reset_current_button: t.reset(); break;
    default: break;
  }
}

}  // namespace

extern "C" {

int PLUGIN_INIT(void) {
  guarded("Toggle: PLUGIN_INIT: ", [] { toggle::register_plugin(); });
  return 0;
}

int PLUGIN_INIT_FUNCTION(void* data) {
  guarded("", [data] {
    legacy_check();
    auto* t = new toggle_plugin(data);
    // The instance is kept even when its set-up fails, so that Initialize can try again.
    set_pointer(data, toggle::slots::user_data, t);
    t->initialise(get_text_or_empty(data, toggle::slots::preload));
    t->own.get_local();
  });
  return 0;
}

int PLUGIN_AFTER_LOAD(void* data) {
  guarded("", [data] {
    if (toggle_plugin* t = instance_of(data)) t->after_load();
  });
  return 0;
}

int PLUGIN_GUI_STATUS(void* data) {
  guarded("", [data] {
    if (instance_of(data)) toggle::send_gui_status(data);
  });
  return 0;
}

int PLUGIN_COMMAND(void* data, const char* command, void*, int number) {
  guarded("", [command, number] {
    std::clog << "Toggle: COMMAND(" << (command ? command : "") << ", " << number << ")\n";
  });
  return 0;
}

int PLUGIN_CHANGED_CALLBACK(void* data, int index) {
  guarded("", [data, index] {
    toggle_plugin* t = instance_of(data);
    if (t && index == toggle::slots::object.index) t->object_changed();
  });
  return 0;
}

int PLUGIN_EXEC_ACTION(void* data, int button) {
  guarded("aborted exec action: ", [data, button] {
    if (toggle_plugin* t = instance_of(data)) run_action(*t, button, data);
  });
  return 0;
}

int PLUGIN_CLEANUP_FUNCTION(void* data) {
  toggle_plugin* t = instance_of(data);
  if (!t) return 0;
  guarded("", [t] { t->clean_up(); });
  set_pointer<toggle_plugin>(data, toggle::slots::user_data, nullptr);
  delete t;
  return 0;
}

}  // extern "C"
