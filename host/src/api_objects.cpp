// The object pool and merged objects: "<container>*GEOM SET GEOM*<location>" merges a copy of a
// saved object below the container. Also what the host says of a container's properties
// ("*PROPERTIES GET") and how it searches container names ("$current$object").
#include "zelhost/host.h"
#include "handlers.h"
#include "zelhost/objects.h"
#include "zelhost/stage.h"
#include "zelhost/surface.h"

#include <algorithm>
#include <cstring>
// The handlers are installed while the library loads, which makes the host, which takes over
// std::clog; including <iostream> makes sure the standard streams exist by then.
#include <iostream>

namespace zelhost {

param_values values_of(host& h, instance& inst) {
  param_values values;
  for (const auto& r : inst.plugin->regs) {
    if (r.kind != reg_kind::plugin_param) continue;
    std::string v;
    if (h.get_parameter(inst, r.name, v)) values.emplace_back(r.name, v);
  }
  return values;
}

namespace {

const char* const error_answer = "ERROR";
const char* const builtin_geometry_prefix = "BUILT_IN*GEOM*";

bool fail(const std::string& why, command_result& r) {
  host::get().diagnostics.add(why);
  r = command_result{false, std::string(error_answer) + " " + why};
  return true;
}

std::string normalised(const std::string& location) {
  return location.rfind(geometry_location_prefix, 0) == 0 ? location
                                                           : geometry_location_prefix + location;
}

// A container and the containers below it, merged objects included, parents before children.
void collect(host& h, int id, std::vector<int>& out) {
  container* c = h.find_container(id);
  if (!c) return;
  out.push_back(id);
  for (int child : std::vector<int>(c->children)) collect(h, child, out);
  for (int top : h.merged_below(id)) collect(h, top, out);
}

// The tree of top (objects merged into it included) as it stands, parents first.
saved_tree take_tree(host& h, int top) {
  std::vector<int> ids;
  collect(h, top, ids);
  const auto& locations = object_pool::get().locations;
  saved_tree tree;
  tree.reserve(ids.size());
  for (int id : ids) {
    const container& c = *h.find_container(id);
    saved_container& s = tree.emplace_back();
    s.id = id;
    s.parent = c.parent;
    s.holder = c.holder;
    s.top = id == top || c.merged_top;
    s.name = c.name;
    s.active = c.active;
    std::copy(c.position, c.position + 3, s.position);
    std::copy(c.rotation, c.rotation + 3, s.rotation);
    std::copy(c.scaling, c.scaling + 3, s.scaling);
    for (int f : c.functions)
      if (instance* inst = h.find_instance(f))
        s.functions.emplace_back(inst->plugin->name, values_of(h, *inst));
    if (instance* g = h.find_instance(c.geometry)) {
      s.geometry = g->plugin->name;
      s.geometry_values = values_of(h, *g);
    }
    auto location = locations.find(id);
    if (location != locations.end()) s.location = location->second;
    auto& surfaces = surface_store::get();
    if (auto m = c.sub_objects.find(code_material); m != c.sub_objects.end())
      if (const material* mat = surfaces.material_of(m->second)) s.surface = *mat;
    if (auto a = c.sub_objects.find(code_alpha); a != c.sub_objects.end())
      s.alpha = surfaces.values[a->second].count("alpha") ? surfaces.value(a->second, "alpha") : 100;
  }
  return tree;
}

void remove_merged(host& h, int container_id) {
  for (int top : h.merged_below(container_id)) h.delete_container(top);
}

// The first container of that name depth first from start (start included), merged objects
// included; -1 when none.
int find_named(host& h, int start, const std::string& name) {
  std::vector<int> all;
  collect(h, start, all);
  for (int id : all)
    if (h.find_container(id)->name == name) return id;
  return -1;
}

// Whether anything on the container is animated: the container, its sub-objects, its
// functions or its geometry.
bool animated(host& h, const container& c) {
  for (const auto& [id, a] : stage_store::get().animations) {
    object_info i = h.info(a.owner);
    if (a.owner == c.id || i.owner == c.id) return true;
    instance* inst = h.find_instance(a.owner);
    if (inst && inst->container == c.id) return true;
  }
  return false;
}

// The property words of a container, blank-separated.
std::string properties(host& h, const container& c) {
  static const std::pair<int, const char*> sub_words[] = {
      {10, "MATERIAL"}, {33, "TEXTURE"}, {45, "ALPHA"}, {47, "KEY"}, {11, "EXPERT"}};
  std::string words = "TRANSFORMATION";
  if (c.geometry >= 0) words += " GEOM";
  for (const auto& [code, word] : sub_words)
    if (c.sub_objects.count(code)) words += std::string(" ") + word;
  if (!c.functions.empty()) words += " FUNCTION";
  if (animated(h, c)) words += " ANIMATION";
  return words;
}

bool set_geometry(host& h, int container_id, const std::string& value, command_result& r) {
  if (value.rfind(builtin_geometry_prefix, 0) == 0) {
    remove_merged(h, container_id);
    object_pool::get().locations.erase(container_id);
    if (h.set_geometry(container_id, value.substr(std::strlen(builtin_geometry_prefix))) < 0)
      return fail(h.instance_error, r);
    return true;
  }
  if (value.rfind(geometry_location_prefix, 0) != 0 || object_pool::get().merge(container_id, value) < 0)
    return fail("no object " + value, r);
  return true;
}

bool object_property(int object, const std::string& property, const std::string& verb,
                     const std::string& argument, command_result& r) {
  host& h = host::get();
  container* c = h.find_container(object);
  if (!c) return false;
  if (property == "GEOM" && verb == "SET") return set_geometry(h, object, argument, r);
  if (property == "PROPERTIES" && verb == "GET") {
    r.answer = properties(h, *c);
    return true;
  }
  return false;
}

}  // namespace

// ---- the object pool ----

object_pool& object_pool::get() {
  static object_pool* p = new object_pool();  // lives as long as the host
  return *p;
}

object_pool::object_pool() = default;

void object_pool::save(const std::string& location, int top) {
  host& h = host::get();
  if (h.find_container(top)) objects[normalised(location)] = take_tree(h, top);
}

bool object_pool::has(const std::string& location) const {
  return objects.count(normalised(location)) > 0;
}

void object_pool::clear() {
  objects.clear();
  locations.clear();
}

int object_pool::merge(int container_id, const std::string& location) {
  auto saved = objects.find(normalised(location));
  if (saved == objects.end()) return -1;
  const int top = build(container_id, saved->second);
  if (top >= 0) locations[container_id] = saved->first;
  return top;
}

int object_pool::copy_merged(int from, int to) {
  host& h = host::get();
  std::vector<int> tops = h.merged_below(from);
  if (tops.empty()) return -1;
  const int top = merge_tree(to, tops.front());
  auto location = locations.find(from);
  if (top >= 0 && location != locations.end()) locations[to] = location->second;
  return top;
}

std::string object_pool::location_of(int container_id) const {
  auto it = locations.find(container_id);
  return it == locations.end() ? std::string() : it->second;
}

saved_tree object_pool::take(int top) const { return take_tree(host::get(), top); }

// A copy of the tree of source_top as it stands now merged below container.
int object_pool::merge_tree(int container_id, int source_top) {
  host& h = host::get();
  if (!h.find_container(container_id) || !h.find_container(source_top)) return -1;
  saved_tree tree = take_tree(h, source_top);
  for (const auto& s : tree)
    if (s.id == container_id) return -1;
  return build(container_id, tree);
}

// A copy of a tree merged below container: its top, or -1 without the container.
int object_pool::build(int container_id, const saved_tree& tree) {
  host& h = host::get();
  container* target = h.find_container(container_id);
  if (!target || tree.empty()) return -1;
  const int scene_id = target->scene;

  remove_merged(h, container_id);
  h.declare_stub(merged_object_geometry, 1, {});
  h.set_geometry(container_id, merged_object_geometry);

  // The tree first, then the instances, so that every instance starts in its whole object.
  std::map<int, int> copies;
  for (const saved_container& src : tree) {
    const bool outermost = &src == &tree.front();
    int parent = src.top ? -1 : copies.at(src.parent);
    int copy = h.add_container(parent, src.name, scene_id);
    container* made = h.find_container(copy);
    if (src.top) {
      // Taken out of the scene's tops again, where it was appended last.
      if (scene* s = h.find_scene(scene_id)) {
        const size_t at = h.position_in_level(s->tops, copy);
        h.erase_from_level(s->tops, at);
        h.level_changed(-1, scene_id);
      }
      made->merged_top = true;
      made->holder = outermost ? container_id : copies.at(src.holder);
      if (container* holder = h.find_container(made->holder)) holder->merged.push_back(copy);
    }
    made->active = src.active;
    auto& surfaces = surface_store::get();
    if (src.surface)
      if (material* mat = surfaces.material_of(h.sub_object(copy, code_material)))
        *mat = *src.surface;
    if (src.alpha) surfaces.set_value(h.sub_object(copy, code_alpha), "alpha", *src.alpha);
    std::copy(src.position, src.position + 3, made->position);
    std::copy(src.rotation, src.rotation + 3, made->rotation);
    std::copy(src.scaling, src.scaling + 3, made->scaling);
    copies[src.id] = copy;
  }
  // Each container's geometry before its functions, as the host loads a scene (and as a reload
  // starts them): a function that reaches for its container's geometry finds it.
  for (const saved_container& src : tree) {
    const int copy = copies[src.id];
    if (!src.geometry.empty()) h.set_geometry(copy, src.geometry, src.geometry_values);
    for (const auto& [plugin, values] : src.functions) h.add_function(copy, plugin, values);
    if (!src.location.empty()) locations[copy] = src.location;
  }
  return copies[tree.front().id];
}

// ---- name search ----

int host::search_path(const std::string& path) {
  if (path.size() < 2 || path[0] != '$') return -1;
  std::vector<std::string> names;
  for (size_t i = 0; i < path.size();) {
    size_t j = path.find('$', i + 1);
    if (j == std::string::npos) j = path.size();
    names.push_back(path.substr(i + 1, j - i - 1));
    i = j;
  }
  int found = -1;
  if (instance* inst = local()) found = find_named(*this, inst->container, names.front());
  if (scene* s = find_scene(current_scene))
    for (size_t i = 0; found < 0 && i < s->tops.size(); ++i) found = find_named(*this, s->tops[i], names.front());
  for (size_t n = 1; found >= 0 && n < names.size(); ++n)
    found = child_named(found, names[n], current_scene);
  return found;
}

// ---- the video board ----

video_board& video_board::get() {
  static video_board* b = new video_board();  // lives as long as the host
  return *b;
}

video_board::video_board() = default;

void video_board::clear() {
  channels.clear();
  previews.clear();
}

void install_object_pool_handlers(host& h) {
  h.property_handlers.push_back(object_property);
  h.reset_hooks.push_back([] {
    object_pool::get().clear();
    video_board::get().clear();
  });
  h.delete_hooks.push_back([](int id) { object_pool::get().locations.erase(id); });
}

}  // namespace zelhost
