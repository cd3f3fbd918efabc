// What the host answers to the commands of the hub's request language that no other part of
// the simulator models: the editor's edited object and DROP, the host's picking command.
#include "zelhost/host.h"
#include "handlers.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>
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

// The line of sight through a point of the picture, in the coordinates of some container:
// the picture looks along z, so every depth at that point shows.
struct sight {
  double origin[3], direction[3];
};

// The same line in the coordinates of a container placed in the current ones as drawing places
// it (position, then rotations about z, y and x, then scaling); false where a scaling of 0 leaves
// nothing to see.
bool into(const container& c, sight& s) {
  constexpr double degrees = 3.14159265358979323846 / 180;
  double* vectors[2] = {s.origin, s.direction};
  for (int v = 0; v < 2; ++v) {
    double* p = vectors[v];
    if (v == 0)
      for (int a = 0; a < 3; ++a) p[a] -= c.position[a];
    // The rotations undone in the reverse order: z first, then y, then x.
    const int axes[3][2] = {{0, 1}, {2, 0}, {1, 2}};  // the plane each rotation turns
    for (int r = 0; r < 3; ++r) {
      const double angle = -c.rotation[2 - r] * degrees;
      const int i = axes[r][0], j = axes[r][1];
      const double a = p[i] * std::cos(angle) - p[j] * std::sin(angle);
      const double b = p[i] * std::sin(angle) + p[j] * std::cos(angle);
      p[i] = a;
      p[j] = b;
    }
    for (int a = 0; a < 3; ++a) {
      if (c.scaling[a] == 0) return false;
      p[a] /= c.scaling[a];
    }
  }
  return true;
}

// Whether the line passes through a box (minimum x, y, z, then maximum), edges included.
bool through(const sight& s, const float* box) {
  constexpr double edge = 1e-4;
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  for (int a = 0; a < 3; ++a) {
    const double from = box[a] - edge, to = box[a + 3] + edge;
    if (std::fabs(s.direction[a]) < 1e-12) {
      if (s.origin[a] < from || s.origin[a] > to) return false;
      continue;
    }
    double t1 = (from - s.origin[a]) / s.direction[a], t2 = (to - s.origin[a]) / s.direction[a];
    if (t1 > t2) std::swap(t1, t2);
    low = std::max(low, t1);
    high = std::min(high, t2);
  }
  return low <= high;
}

bool shows_tree(host& h, const container& c, const sight& s);

// Whether what a container draws, with the objects merged below it and their children, lies on
// the line (given in the container's parent's coordinates).
bool shows(host& h, const container& c, sight s) {
  if (!c.active || !into(c, s)) return false;
  float box[6];
  if (drawn_box(c.id, box) && through(s, box)) return true;
  for (int top : h.merged_below(c.id))
    if (const container* merged = h.find_container(top); merged && shows_tree(h, *merged, s))
      return true;
  return false;
}

// The same for a container of a merged object and everything below it.
bool shows_tree(host& h, const container& c, const sight& s) {
  if (shows(h, c, s)) return true;
  sight inside = s;
  if (!c.active || !into(c, inside)) return false;
  for (int child : c.children)
    if (const container* below = h.find_container(child); below && shows_tree(h, *below, inside))
      return true;
  return false;
}

// DROP finds what lies at a position as `render` draws it: each active container's geometry
// (its meshes, text cells and rectangle, or the box a plug-in set) and the objects merged below
// it, through the transformations drawing uses (positions, rotations, scalings). X and Y are
// scene units with the origin in the middle, and the answer is the reference of the last
// container in tree order (the one drawn last, so on top) that shows something there; nothing
// when none does.
std::string drop_answer(host& h, const std::string& position) {
  std::istringstream in(position);
  float x = 0, y = 0;
  std::string more;
  if (!(in >> x >> y) || (in >> more)) return std::string();
  scene* s = h.find_scene(h.current_scene);
  if (!s) return std::string();
  int hit = -1;
  std::function<void(int, const sight&)> visit = [&](int id, const sight& line) {
    const container* c = h.find_container(id);
    if (!c || !c->active) return;
    if (shows(h, *c, line)) hit = id;
    sight inside = line;
    if (!into(*c, inside)) return;
    for (int child : std::vector<int>(c->children)) visit(child, inside);
  };
  const sight line{{x, y, 0}, {0, 0, 1}};
  for (int top : std::vector<int>(s->tops)) visit(top, line);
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
