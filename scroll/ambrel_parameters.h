#pragma once
// The parameter table of Ambrel.tkp: names, labels and the slot of every registration, filled
// once by PLUGIN_INIT and read by every entry point.
#include "control/parameter_slot.h"

namespace ambrel {

namespace names {
constexpr char plugin[] = "Ambrel";
constexpr char default_field_id[] = "1";
constexpr char mode[] = "mode";
constexpr char width[] = "width";
constexpr char height[] = "height";
constexpr char speed[] = "speed";
constexpr char target_time[] = "targetTime";
constexpr char total_time[] = "totalTime";
constexpr char spacing[] = "spacing";
constexpr char loop[] = "loop";
constexpr char show_bounds[] = "showBounds";
constexpr char autostart[] = "autostart";
constexpr char progress[] = "progress";
constexpr char animate_progress[] = "animateProgress";
constexpr char start_pos[] = "startPos";
constexpr char alignment[] = "alignment";
constexpr char end_director[] = "endDirector";
constexpr char show_advanced[] = "showAdvanced";
constexpr char element_data[] = "elementData";
constexpr char current_pos[] = "currentPos";
constexpr char command[] = "command";
constexpr char command_result[] = "commandResult";
// Push buttons.
constexpr char init[] = "init";
constexpr char reload[] = "reload";
constexpr char start[] = "start";
constexpr char stop[] = "stop";
constexpr char carry_on[] = "continue";
constexpr char exec_command[] = "execCommand";
}  // namespace names

// Push-button ids.
enum button { button_init = 1, button_reload, button_start, button_stop, button_continue,
              button_exec_command };

namespace slots {
extern parameter_slot user_data;
extern parameter_slot mode;
extern parameter_slot width;
extern parameter_slot height;
extern parameter_slot speed;
extern parameter_slot target_time;
extern parameter_slot total_time;
extern parameter_slot spacing;
extern parameter_slot loop;
extern parameter_slot show_bounds;
extern parameter_slot autostart;
extern parameter_slot progress;
extern parameter_slot animate_progress;
extern parameter_slot start_pos;
extern parameter_slot alignment;
extern parameter_slot end_director;
extern parameter_slot show_advanced;
extern parameter_slot element_data;
extern parameter_slot current_pos;
extern parameter_slot command;
extern parameter_slot command_result;
}  // namespace slots

// PLUGIN_INIT: every registration in order; the info text's registration result.
int register_plugin();

}  // namespace ambrel
