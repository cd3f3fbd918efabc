#pragma once
// Nyland: runs the designer's host commands whenever the size of its container's bounding box
// changes, with the box's sizes and container references put into the command lines (see
// box_command.h for the placeholders).
#include <string>

namespace nyland_names {
constexpr char plugin[] = "Nyland";
constexpr char folder[] = "Tools";
constexpr char info_key[] = "info";
constexpr char commands[] = "commands";
constexpr int commands_width = 370;
constexpr int commands_height = 170;
constexpr char scale_x[] = "scale_x";
constexpr char scale_x_label[] = "Scale X";
constexpr char scale_y[] = "scale_y";
constexpr char scale_y_label[] = "Scale Y";
constexpr char scale_z[] = "scale_z";
constexpr char scale_z_label[] = "Scale Z";
constexpr char offset_x[] = "offset_x";
constexpr char offset_x_label[] = "Offset X";
constexpr char offset_y[] = "offset_y";
constexpr char offset_y_label[] = "Offset Y";
constexpr char offset_z[] = "offset_z";
constexpr char offset_z_label[] = "Offset Z";
// Stands for the own scene's reference in a command line.
constexpr char this_scene[] = "THIS_SCENE";
// Commands are sent without asking for an answer.
constexpr char command_prefix[] = "-1 ";
}  // namespace nyland_names

namespace nyland {

std::string info_text();

void register_plugin();
// Makes the instance's record of the last box size (all 0) and runs the commands once.
void init_function(void* data);
void exec_per_field(void* data);
void cleanup(void* data);

}  // namespace nyland
