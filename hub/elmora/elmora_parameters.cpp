/*
 * Registers the Elmora hub's parameters and push buttons with the host, and decides which of them
 * the GUI shows. register_plugin runs inside PLUGIN_INIT and stores each parameter_slot the
 * registrar returns in the slots namespace. Other hub code reads parameter values through these
 * slots and matches changed-callback indices against them. send_gui_status runs for
 * PLUGIN_GUI_STATUS; it reads the transition, advanced and remap toggles and shows or hides fields
 * to match. The slots stay default-constructed until register_plugin has run.
 */
#include "hub/elmora/elmora_parameters.h"

#include "control/registrar.h"

#include <cfloat>

namespace elmora {

namespace slots {
// Holds the redirector pointer that init_function stores and instance_of reads back.
parameter_slot user_data;
parameter_slot description;
parameter_slot pova_loadable;
parameter_slot layer;
parameter_slot state;
parameter_slot background;
parameter_slot cancel_continues;
parameter_slot zel_layer;
parameter_slot use_all_directors;
parameter_slot advanced;
parameter_slot use_custom_duration;
parameter_slot custom_duration;
// A change here only triggers the refused-namespace report.
parameter_slot name_space;
parameter_slot script;
parameter_slot channel;
parameter_slot entries;
parameter_slot remap;
parameter_slot map;
parameter_slot in;
parameter_slot result;
parameter_slot error;
parameter_slot stops;
parameter_slot iconpath;
parameter_slot pending_result_chunks;
}  // namespace slots

namespace {

constexpr int function_plugin_type = 2;
constexpr char folder[] = "Control";
constexpr char info_key[] = "info";
constexpr char info_text[] =
    "Elmora provides control channels for subtrees of zel\n"
    "scenes.  The control channel information is stored in the\n"
    "subtree itself, so the scene subtree can be merged and stored\n"
    "as objects in the object pool.\n"
    "\n"
    "For the full documentation of this plugin, refer to the\n"
    "document 'extra_zel_plugins.html'.\n";
// Shown in `entries` until the designer writes fields; every line is a comment to the parser.
constexpr char entries_help[] =
    "# Format:\n"
    "#   key:location:type:min:max:maxchar:description:aux field\n"
    "# E.g.:\n"
    "#   votes:$top$label*GEOM*TEXT:integer:0:100:8:Prosentage of votes\n"
    "#   name:$bottom$name*GEOM*TEXT::::Name of person\n"
    "\n";
// The blanks belong to the choice texts.
const char* zel_layer_choices[] = {"  FRONT  ", "  MIDDLE  ", "  BACK  ", nullptr};

// Display width and length caps handed to register_string and register_text.
constexpr int short_width = 64;
constexpr int short_max_length = 256;
constexpr int text_first_size = 512;
constexpr int text_second_size = 256;
// Upper end of the pending_result_chunks range.
constexpr int max_pending_chunks = 100000;

}  // namespace

// The host allows these registration calls only inside PLUGIN_INIT. Every default must lie within
// its range: 5.0 within 0 to FLT_MAX, 0 within 0 to max_pending_chunks, and radio choice 1 of 3.
void register_plugin() {
  plugin_registrar r;
  tkRegisterPlugin(names::plugin);
  tkRegisterPluginType(function_plugin_type);
  tkRegisterPluginFolder(folder);
  slots::user_data = r.register_user_data();
  // Registers a string with an empty default, a width of 64 and at most 256 characters; the hidden
  // flag is passed straight to the registrar.
  auto short_string = [&r](const char* name, const char* label, bool hidden = false) {
    return r.register_string(name, label, "", short_width, short_max_length, "", hidden);
  };
  // Same width as short_string, but capped at long_text_max_length, for the command, result, error
  // and stops fields.
  auto long_string = [&r](const char* name, const char* label, bool hidden = false) {
    return r.register_string(name, label, "", short_width, long_text_max_length, "", hidden);
  };
  slots::description = short_string(names::description, "Description");
  slots::pova_loadable = r.register_bool(names::pova_loadable, "Transition Logic", false);
  slots::layer = short_string(names::layer, "Layer identifier");
  slots::state = short_string(names::state, "State identifier");
  slots::background = short_string(names::background, "Background scene");
  slots::cancel_continues = r.register_bool(names::cancel_continues, "Filter Continues", false);
  // Default 1 selects the second choice, "  MIDDLE  "; the nullptr ends the choice list.
  slots::zel_layer = r.register_radio(names::zel_layer, "Zel Layer", 1, zel_layer_choices);
  slots::use_all_directors = r.register_bool(names::use_all_directors, "Use All Directors", true);
  slots::advanced = r.register_bool(names::advanced, "Show advanced", false);
  slots::use_custom_duration =
      r.register_bool(names::use_custom_duration, "Use custom duration", false);
  // The range 0 to FLT_MAX admits any non-negative duration.
  slots::custom_duration = r.register_float(names::custom_duration, "Duration", 5.0f, 0.0f, FLT_MAX);
  slots::name_space = short_string(names::name_space, "Namespace prefix");
  slots::script = short_string(names::script, "Script (deprecated)");
  slots::channel = short_string(names::channel, "Channel");
  slots::entries = r.register_text(names::entries, entries_help, text_first_size, text_second_size);
  slots::remap = r.register_bool(names::remap, "Remap fields", false);
  slots::map = r.register_text(names::map, "", text_first_size, text_second_size);
  slots::in = long_string(names::in, "Input command/request");
  slots::result = long_string(names::result, "Result");
  slots::error = long_string(names::error, "Error");
  slots::stops = long_string(names::stops, "Stops", true);
  slots::iconpath = short_string(names::iconpath, "IconPath", true);
  slots::pending_result_chunks = r.register_int(names::pending_result_chunks,
                                                "Pending Result Chunks", 0, 0, max_pending_chunks);
  tkRegisterInfoText(info_key, info_text);
  // The button ids passed here are the values exec_action switches on; the last two buttons are
  // registered with the hidden flag set.
  r.register_push_button(names::store_stops, "Store Stop Points", store_stops_button);
  r.register_push_button(names::restore_stops, "Restore Stop Points", restore_stops_button);
  r.register_push_button(names::remove_stops, "Remove Stops", remove_stops_button, true);
  r.register_push_button(names::get_next_result_chunk, "Get Next Result Chunk",
                         next_result_chunk_button, true);
}

// Every name passed to show must have been registered by register_plugin; the simulator fails a
// show call for a name that was not registered.
void send_gui_status(void* data) {
  const bool transition = get_bool(data, slots::pova_loadable);
  const bool advanced = get_bool(data, slots::advanced);
  const bool remap = get_bool(data, slots::remap);
  auto show = [](const char* name, bool flag) { tkSendGuiParameterShow(name, flag ? 1 : 0); };
  // The transition toggle shows the layer, state, background and cancel_continues fields and hides
  // zel_layer and use_all_directors, so only one of the two groups is visible at a time.
  show(names::layer, transition);
  show(names::state, transition);
  show(names::background, transition);
  show(names::cancel_continues, transition);
  show(names::zel_layer, !transition);
  show(names::use_all_directors, !transition);
  show(names::use_custom_duration, advanced);
  // Shown only when advanced and use_custom_duration are both on; advanced on with the custom
  // duration off keeps it hidden.
  show(names::custom_duration, advanced && get_bool(data, slots::use_custom_duration));
  for (const char* name : {names::script, names::channel, names::entries, names::in,
                           names::result, names::pending_result_chunks, names::name_space,
                           names::remap, names::error})
    show(name, advanced);
  // map follows remap alone and is not in the advanced list above.
  show(names::map, remap);
}

}  // namespace elmora
