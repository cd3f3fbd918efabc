/*
 * Defines the slot variables that the header declares and fills them in register_plugin. It
 * announces the plugin and its geometry type to the host, then registers user data, the base
 * parameters and each scroll parameter through one plugin_registrar, keeping every returned slot.
 * Defaults and ranges come from the constants below. Push buttons keep no slot: the host passes
 * their enum id back through PLUGIN_EXEC_ACTION to push_button.
 */
#include "scroll/ambrel_parameters.h"

#include "control/registrar.h"

namespace ambrel {

namespace slots {
// Only register_plugin assigns these, so PLUGIN_INIT must run before any entry point reads a slot.
parameter_slot user_data;
parameter_slot mode;
parameter_slot width;
parameter_slot height;
parameter_slot speed;
parameter_slot target_time;
parameter_slot total_time;
parameter_slot spacing;
parameter_slot loop;
parameter_slot show_bounds;
parameter_slot autostart;
parameter_slot progress;
parameter_slot animate_progress;
parameter_slot start_pos;
parameter_slot alignment;
parameter_slot end_director;
parameter_slot show_advanced;
parameter_slot element_data;
parameter_slot current_pos;
parameter_slot command;
parameter_slot command_result;
}  // namespace slots

namespace {

constexpr int geometry_plugin_type = 1;
constexpr float area_min = 1, area_max = 100000;
constexpr float span = 100000;  // start and current positions, both ways
constexpr float max_speed = 100;
constexpr float max_time = 100000;
constexpr float max_spacing = 1000;
constexpr float max_progress = 1000000;
// Both command strings use the short display width and the end director uses the long one, and all
// three share the 256-character limit.
constexpr int short_string_width = 32, long_string_width = 64, string_max_length = 256;
// These are the two size arguments of the element data text field, passed to register_text
// unchanged.
constexpr int element_data_first_size = 450, element_data_second_size = 64;
constexpr char default_element_data[] = "<entry></entry>";

// The lists end in nullptr. A radio default of 0 selects the first entry, so a new scroll starts
// as "Up (roll)" with alignment "None".
const char* mode_choices[] = {"Up (roll)", "Down", "Left (crawl)", "Right", nullptr};
const char* alignment_choices[] = {"None", "Left/Bottom", "Center", "Right/Top", nullptr};

constexpr char info_text[] =
    "This is a geometry plugin for positioning and scrolling a fixed set of\n"
    "elements in the specified direction, often used for credit lists or crawls.\n\n"
    "Some of the supported features are:\n"
    " * Scrolls can be created by receiving element data on Pova's XML format.\n"
    " * Fine-tuned control of spacing between individual elements.\n"
    " * Easepoints (EaseIn/Out) on particular elements.\n\n"
    "Scrolls are usually built in Pova, but it is also possible to add elements\n"
    "in Forge by adding merged objects under the base_elements group and pushing\n"
    "the Initialize button.";

}  // namespace

int register_plugin() {
  using namespace names;
  // The plugin and its type are registered before any parameter, and everything after goes through
  // the registrar r.
  tkRegisterPlugin(plugin);
  tkRegisterPluginType(geometry_plugin_type);
  plugin_registrar r;
  slots::user_data = r.register_user_data();
  // The base parameters come before the scroll's own parameters, under the default field id "1".
  r.register_base_parameters(default_field_id);
  slots::mode = r.register_radio(mode, "Mode", 0, mode_choices);
  slots::width = r.register_float(width, "Scroll area width", 500, area_min, area_max);
  slots::height = r.register_float(height, "Scroll area height", 375, area_min, area_max);
  slots::speed = r.register_float(speed, "Scroll speed", 1, 0, max_speed);
  // The wanted and actual scroll times share the range 0 to 100000, and both start at 0.
  slots::target_time = r.register_float(target_time, "Wanted total scroll time", 0, 0, max_time);
  slots::total_time = r.register_float(total_time, "Actual total scroll time", 0, 0, max_time);
  // The range runs from -1000 to 1000, so the global spacing can also pull elements closer
  // together.
  slots::spacing = r.register_float(spacing, "Global spacing", 0, -max_spacing, max_spacing);
  slots::loop = r.register_bool(loop, "Loop", false);
  slots::show_bounds = r.register_bool(show_bounds, "Show bounds", false);
  slots::autostart = r.register_bool(autostart, "Auto-start scroll", false);
  slots::progress = r.register_float(progress, "Progress (%)", 0, 0, max_progress);
  slots::animate_progress = r.register_bool(animate_progress, "Use progress animation", false);
  slots::start_pos = r.register_float(start_pos, "Start position", 0, -span, span);
  slots::alignment = r.register_radio(alignment, "Alignment", 0, alignment_choices);
  slots::end_director = r.register_string(end_director, "End-of-scroll director", "",
                                          long_string_width, string_max_length, "");
  slots::show_advanced = r.register_bool(show_advanced, "Show advanced", false);
  slots::element_data = r.register_text(element_data, default_element_data,
                                        element_data_first_size, element_data_second_size);
  slots::current_pos = r.register_float(current_pos, "Current position", 0, -span, span);
  slots::command = r.register_string(command, "Command", "", short_string_width,
                                     string_max_length, "");
  slots::command_result = r.register_string(command_result, "Command Result", "",
                                            short_string_width, string_max_length, "");
  r.register_push_button(init, "Initialize", button_init);
  r.register_push_button(reload, "Reload prototypes", button_reload);
  r.register_push_button(start, "Start", button_start);
  r.register_push_button(stop, "Stop", button_stop);
  r.register_push_button(carry_on, "Continue", button_continue);
  r.register_push_button(exec_command, "Execute command", button_exec_command);
  tkRegisterUseLOD(0);
  // Earlier registration results are never checked, and only this one reaches PLUGIN_INIT. There,
  // guarded turns any exception into 0.
  return tkRegisterInfoText(plugin, info_text);
}

}  // namespace ambrel
