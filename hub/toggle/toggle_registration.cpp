/*
 * Registers the plug-in with the host and keeps the slots through which its parameters are read.
 * register_plugin names the plug-in, its type and folder, then through one registrar declares the
 * parameters, storing each returned slot in slots, and the push buttons with their ids from the
 * button enum, and finally the info text. send_gui_status later shows or hides every entry of
 * advanced_items together, following the advanced parameter, so that list has to use the same keys
 * the buttons and parameters were registered under.
 */
#include "hub/toggle/toggle_registration.h"

#include "control/registrar.h"
#include "sdk/zelapi.h"

namespace toggle {

namespace slots {
// Filled only by register_plugin; any read through a slot relies on PLUGIN_INIT having run first.
parameter_slot object;
parameter_slot advanced;
parameter_slot manage_stops;
parameter_slot auto_continue;
parameter_slot controls_video;
parameter_slot preload;
parameter_slot director_command;
parameter_slot user_data;
}  // namespace slots

namespace {

constexpr int function_plugin = 2;
constexpr char info_key[] = "info";
// Initial content of the preload text parameter: comment lines starting with # and an example
// location.
constexpr char preload_default[] =
    "# Preload Objects: One object location per line. E.g.:\n#   GEOM*MyDir/MyLogo\n\n";
// Bounds the dummy parameter at plus or minus 1e8.
constexpr float dummy_limit = 1e8f;

constexpr char info_text[] =
    "Toggle 0.2\n"
    "Creates two placeholder containers, and allows toggling between\n"
    "them.  By default creates a simple crossfade animation between\n"
    "the placeholder containers.  The animations can be modified to\n"
    "show any kind of transition.\n"
    "\n"
    "The currently showing object is named $current, and the object\n"
    "that is waiting to be shown is named $other.  Typical usage involves\n"
    "configuring the non-showing object ($other) and then executing the\n"
    "switch action to run the transition animation and switch the\n"
    "container names.\n"
    "\n"
    "The plugin has built in support for object loading. Enter the name\n"
    "of an object (e.g. GEOM*myobject) into the object field, and the\n"
    "plugin will load this object on the $other container.  The object\n"
    "can now be configured, before activating the switch action to show\n"
    "the object.  Object loaded this way will be cached, so that\n"
    "requesting the same object again will not trigger loading again.\n"
    "The object cache can also be preloaded by specifying all the\n"
    "geometries that should be preloaded before initializing the\n"
    "Toggle plugin.\n"
    "\n"
    "The plugin auto-generates directors and gives them names based on\n"
    "the full location path of the current container.  Therefore, make\n"
    "sure the container has a unique name before dragging on the plugin.\n"
    "\n"
    "The plugin will only generate placeholder containers and directors\n"
    "if none exists from before.\n"
    "\n"
    "Actions:\n"
    "    Switch: Transition to other placeholder\n"
    "    Out: Animate out the current placeholder\n"
    "    In: Animate in the current placeholder\n"
    "    Switch in: Make the other placeholder current and animate it in\n"
    "    Clear: Clear other placeholder and transition to it\n"
    "    Clear other: Clear other placeholder. No visual change.\n"
    "    Default Keyframes: Create keyframes for Pova transition.\n"
    "    Initialize: Clear cache, and reload preloaded geometries.\n";

// Shown only in advanced mode, in the order the editor is told.
const char* const advanced_items[] = {
    "out",          "in",
    "switch_in",    "clear",
    "clear_other",  "default_keyframes",
    "delete_default_keyframes", names::preload,
    "initialize",   names::dummy,
    names::manage_stops, names::auto_continue,
    names::director_command, "director_other",
    "director_current", "sitch_no_anim",
    names::controls_video,
};

}  // namespace

void register_plugin() {
  tkRegisterPlugin(names::plugin);
  tkRegisterPluginType(function_plugin);
  tkRegisterPluginFolder(names::folder);
  plugin_registrar r;
  // Each register call here returns the slot later read with get_bool or get_text_or_empty; dummy
  // and the push buttons keep none.
  slots::object = r.register_string(names::object, "Object", "", 40, 256, "");
  slots::advanced = r.register_bool(names::advanced, "Show advanced", false);
  slots::manage_stops = r.register_bool(names::manage_stops, "Manage stops", true);
  slots::auto_continue = r.register_bool(names::auto_continue, "Auto-continue other object on Switch", false);
  slots::controls_video = r.register_bool(names::controls_video, "Controls video", false);
  slots::preload = r.register_text(names::preload, preload_default, 512, 256);
  slots::director_command = r.register_string(names::director_command, "Director Command", "", 32, 256, "");
  // The key sitch_no_anim has to match its entry in advanced_items for send_gui_status to hide it
  // with the other advanced items.
  r.register_push_button("director_other", "Run director command on other", director_other_button);
  r.register_push_button("director_current", "Run director command on current", director_current_button);
  r.register_push_button("sitch_no_anim", "Switch without animation", switch_no_animation_button);
  slots::user_data = r.register_user_data();
  r.register_float(names::dummy, "Dummy", 100, -dummy_limit, dummy_limit);
  r.register_push_button("switch", "Switch", switch_button);
  r.register_push_button("out", "Out", out_button);
  r.register_push_button("in", "In", in_button);
  r.register_push_button("switch_in", "Switch in", switch_in_button);
  r.register_push_button("switch_preview", "Switch in preview", switch_preview_button);
  r.register_push_button("clear", "Clear", clear_button, true);
  r.register_push_button("clear_other", "Clear other", clear_other_button, true);
  r.register_push_button("default_keyframes", "Default Keyframes", default_keyframes_button);
  r.register_push_button("continue", "Continue", continue_button);
  r.register_push_button("delete_default_keyframes", "Delete Default Keyframes", delete_default_keyframes_button);
  r.register_push_button("initialize", "Initialize", initialize_button);
  r.register_push_button("reset", "Reset", reset_button, true);
  // reset_current shares the label Reset with reset; neither is in advanced_items, so both stay
  // visible in either mode.
  r.register_push_button("reset_current", "Reset", reset_current_button);
  tkRegisterInfoText(info_key, info_text);
}

// advanced as 1 or 0 is sent for every listed item; object, advanced, switch, switch_preview,
// continue, reset and reset_current are not listed and are left as they are.
void send_gui_status(void* data) {
  const int show = get_bool(data, slots::advanced) ? 1 : 0;
  for (const char* item : advanced_items) tkSendGuiParameterShow(item, show);
}

}  // namespace toggle
