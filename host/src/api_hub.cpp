// What the host answers to the commands of the hub's request language that no other part of
// the simulator models: the editor's edited object and DROP, the host's picking command.
#include "zelhost/host.h"
#include "handlers.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>
// The handlers are installed while the library loads, which makes the host, which takes over
// std::clog; including <iostream> makes sure the standard streams exist by then.
#include <iostream>
#include <map>
#include <string>

extern "C" int zelimpl__api__container_get_bounding_box_no_inactive_nodes(
    int id, float* x1, float* y1, float* z1, float* x2, float* y2, float* z2);

namespace zelhost {

namespace {

constexpr char edited_object[] = "EDITED_OBJECT";
constexpr char drop[] = "DROP";

// Per scene: the value last set as the editor's edited object.
std::map<int, std::string>& edited_objects() {
  static std::map<int, std::string> values;
  return values;
}

// DROP finds what lies at a position by the boxes of what `render` draws: each container's
// bounding box of its active parts (its geometry's meshes, text cells and rectangle, the
// objects merged below it, its active children). X and Y are scene units with the origin in
// the middle, and the answer is the reference of the last container in tree order (the one
// drawn last, so on top) whose box holds the point; nothing when none does. Rotations are left
// out.
std::string drop_answer(host& h, const std::string& position) {
  std::istringstream in(position);
  float x = 0, y = 0;
  std::string more;
  if (!(in >> x >> y) || (in >> more)) return std::string();
  scene* s = h.find_scene(h.current_scene);
  if (!s) return std::string();
  int hit = -1;
  std::function<void(int)> visit = [&](int id) {
    container* c = h.find_container(id);
    if (!c || !c->active) return;
    float b[6] = {0, 0, 0, 0, 0, 0};
    zelimpl__api__container_get_bounding_box_no_inactive_nodes(id, &b[0], &b[1], &b[2], &b[3],
                                                               &b[4], &b[5]);
    if (b[0] < b[3] || b[1] < b[4]) {
      // Up the tree: each level places and scales the box inside its parent.
      for (container* level = c; level; level = h.find_container(level->parent)) {
        for (int axis = 0; axis < 2; ++axis) {
          b[axis] = level->position[axis] + level->scaling[axis] * b[axis];
          b[axis + 3] = level->position[axis] + level->scaling[axis] * b[axis + 3];
        }
      }
      if (std::min(b[0], b[3]) <= x && x <= std::max(b[0], b[3]) && std::min(b[1], b[4]) <= y &&
          y <= std::max(b[1], b[4]))
        hit = id;
    }
    const std::vector<int> children = c->children;
    for (int child : children) visit(child);
  };
  for (int top : std::vector<int>(s->tops)) visit(top);
  if (hit < 0) return std::string();
  return "#" + std::to_string(h.current_scene) + "*TREE*#" + std::to_string(hit);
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
