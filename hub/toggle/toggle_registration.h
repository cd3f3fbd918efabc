#pragma once
// Registration and parameter table of the toggle plug-in, and the names it registers.
#include "control/parameter_slot.h"

namespace toggle {

namespace names {
constexpr char plugin[] = "Toggle";
constexpr char folder[] = "Container";
constexpr char object[] = "object";
constexpr char advanced[] = "advanced";
constexpr char manage_stops[] = "manage_stops";
constexpr char auto_continue[] = "auto_continue";
constexpr char controls_video[] = "controls_video";
constexpr char preload[] = "preload";
constexpr char director_command[] = "director_command";
constexpr char dummy[] = "dummy";
}  // namespace names

// Push-button ids.
enum button : int {
  switch_button = 1,
  out_button = 2,
  in_button = 3,
  switch_in_button = 4,
  switch_preview_button = 5,
  clear_button = 6,
  clear_other_button = 7,
  default_keyframes_button = 8,
  initialize_button = 9,
  continue_button = 10,
  delete_default_keyframes_button = 11,
  director_other_button = 12,
  director_current_button = 13,
  switch_no_animation_button = 14,
  reset_button = 15,
  reset_current_button = 16,
};

namespace slots {
extern parameter_slot object;
extern parameter_slot advanced;
extern parameter_slot manage_stops;
extern parameter_slot auto_continue;
extern parameter_slot controls_video;
extern parameter_slot preload;
extern parameter_slot director_command;
extern parameter_slot user_data;  // the instance's toggle_plugin
}  // namespace slots

// PLUGIN_INIT.
void register_plugin();
// PLUGIN_GUI_STATUS: the advanced parameters and buttons follow `advanced`.
void send_gui_status(void* data);

}  // namespace toggle
