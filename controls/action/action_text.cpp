/*
 * Splits an action text into commands, puts the local scene reference in place of each THIS_SCENE,
 * and sends each command either to the host or to the nearest hub. send_to_hub climbs from the own
 * container to the first one that has an Elmora function, and logs an error and returns when it
 * finds none, so the remaining commands still go out.
 */
#include "controls/action/action_text.h"

#include "control/messages.h"
#include "sdk/container.h"
#include "sdk/function.h"
#include "sdk/zelutil.h"

#include <iostream>

namespace action_text {

namespace {

constexpr char separator = ';';
constexpr char escape = '\\';
constexpr char this_scene[] = "THIS_SCENE";
constexpr char hub_name[] = "Elmora";
constexpr char no_hub_container[] = "ERROR: cannot find parent container with Elmora.\n";
constexpr char no_hub_function[] = "ERROR: cannot find Elmora function.";

// Hands the command to the first hub from the own container upwards.
void send_to_hub(const std::string& command) {
  CONTAINER c;
  c.get_local();
  while (c.valid() && !zelutil::has_function(c, hub_name)) zelutil::parent_container(c);
  if (!c.valid()) {
    std::clog << no_hub_container;
    return;
  }
  FUNCTION hub;
  c.get_function(hub, hub_name);
  if (!hub.valid()) {
    std::clog << no_hub_function << "\n";
    return;
  }
  // The hub receives a pointer to the command's characters, which live only while command does.
  hub.dispatcher(control_message::run_command, reinterpret_cast<zel_word>(command.c_str()), 0);
}

}  // namespace

std::vector<std::string> split_commands(const std::string& text) {
  std::vector<std::string> commands;
  std::string current;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the character just before is checked, so "a;b\;c;;d" gives "a", "b\;c" and "d".
    if (text[i] == separator && (i == 0 || text[i - 1] != escape)) {
      if (!current.empty()) commands.push_back(current);
      current.clear();
    } else {
      current += text[i];
    }
  }
  if (!current.empty()) commands.push_back(current);
  return commands;
}

std::string replace_this_scene(const std::string& command, const std::string& scene_reference) {
  std::string out = command;
  const size_t length = sizeof this_scene - 1;
  for (size_t at = out.find(this_scene); at != std::string::npos;
       at = out.find(this_scene, at + scene_reference.size())) {
    out.replace(at, length, scene_reference);
  }
  return out;
}

void run(const std::string& text, int method) {
  // The scene reference is fetched once and used for every command of the text.
  const std::string scene = zelutil::local_scene_reference();
  for (const std::string& command : split_commands(text)) {
    const std::string c = replace_this_scene(command, scene);
    // Any method other than elmora_command sends the command to the host.
    if (method == elmora_command)
      send_to_hub(c);
    else
      zelutil::send_command(c);
  }
}

}  // namespace action_text
