// What the host answers to the commands of the hub's request language that no other part of
// the simulator models: the editor's edited object and DROP, the host's picking command.
#include "zelhost/host.h"
#include "handlers.h"

#include <cstdlib>
// The handlers are installed while the library loads, which makes the host, which takes over
// std::clog; including <iostream> makes sure the standard streams exist by then.
#include <iostream>
#include <map>
#include <string>

namespace zelhost {

namespace {

constexpr char edited_object[] = "EDITED_OBJECT";
constexpr char drop[] = "DROP";

// Per scene: the value last set as the editor's edited object.
std::map<int, std::string>& edited_objects() {
  static std::map<int, std::string> values;
  return values;
}

// The simulator draws no pixels, so DROP takes as its position the container it hits, as a
// path in the current scene ("$a$b") or a reference ("#id"), and answers that container's
// reference; nothing when there is no container there.
std::string drop_answer(host& h, const std::string& position) {
  int id = -1;
  if (!position.empty() && position[0] == '$') {
    id = h.find_path(position);
  } else if (position.size() > 1 && position[0] == '#') {
    char* end = nullptr;
    long v = std::strtol(position.c_str() + 1, &end, 10);
    if (*end == 0 && h.find_container(static_cast<int>(v))) id = static_cast<int>(v);
  }
  if (id < 0) return std::string();
  return "#" + std::to_string(h.current_scene) + "*TREE*#" + std::to_string(id);
}

bool hub_property(int object, const std::string& property, const std::string& verb,
                  const std::string& argument, command_result& result) {
  host& h = host::get();
  if (!h.find_scene(object)) return false;
  if (property == edited_object) {
    if (verb == "SET") {
      edited_objects()[object] = argument;
      return true;
    }
    if (verb == "GET") {
      auto it = edited_objects().find(object);
      result.answer = it == edited_objects().end() ? std::string() : it->second;
      return true;
    }
    return false;
  }
  if (property.empty() && verb == drop) {
    result.answer = drop_answer(h, argument);
    return true;
  }
  return false;
}

}  // namespace

void install_hub_handlers(host& h) {
  h.property_handlers.push_back(hub_property);
  h.reset_hooks.push_back([] { edited_objects().clear(); });
  h.delete_hooks.push_back([](int id) { edited_objects().erase(id); });
}

}  // namespace zelhost
