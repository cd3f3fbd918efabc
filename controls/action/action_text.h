#pragma once
// Action texts of the condition and action controls: one or more commands separated by ";" (a
// ";" right after a backslash does not separate), each sent to the host as a host command or
// to the nearest hub at or above the plug-in's container, which queues it and runs it as a
// request after the one it is handling.
#include <string>
#include <vector>

namespace action_text {

// The choices of `action_method`.
enum method : int { zel_command = 0, elmora_command = 1 };

// The commands of a text: runs of ";" are skipped, so no command is empty; the backslash of
// "\;" stays in its command.
std::vector<std::string> split_commands(const std::string& text);

// Every "THIS_SCENE" replaced by the scene reference.
std::string replace_this_scene(const std::string& command, const std::string& scene_reference);

// Runs every command of the text in order, by the method given; a command whose hub cannot be
// found is reported in the log stream and the others still run.
void run(const std::string& text, int method);

}  // namespace action_text
