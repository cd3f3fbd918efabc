// The host's field loop as scripts drive it, and the call it makes once a scene is loaded.
#include "zelhost/host.h"
#include "zelhost/objects.h"
#include "zelhost/stage.h"
#include "zelhost/view.h"

#include "take_down.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zelhost {

namespace {

// The instances of the current scene, each container's geometry before its functions, parents
// before children.
std::vector<int> instances_in_tree_order(host& h) {
  std::vector<int> order;
  std::function<void(int)> walk = [&](int id) {
    container* c = h.find_container(id);
    if (!c) return;
    if (c->geometry >= 0) order.push_back(c->geometry);
    order.insert(order.end(), c->functions.begin(), c->functions.end());
    for (int child : c->children) walk(child);
  };
  if (scene* s = h.find_scene(h.current_scene))
    for (int top : s->tops) walk(top);
  return order;
}

// What a container carries as its scene saves it.
struct saved_load {
  int container = -1;
  std::string geometry;  // empty: none, or an object merged below it
  param_values geometry_values;
  std::vector<std::pair<std::string, param_values>> functions;
  std::vector<saved_tree> merged;  // the object merged below it, when any
};

}  // namespace

void host::reload_scene() {
  std::vector<saved_load> saved;
  std::function<void(int)> walk = [&](int id) {
    container* c = find_container(id);
    if (!c) return;
    saved_load& s = saved.emplace_back();
    s.container = id;
    if (!c->merged.empty()) s.merged.push_back(object_pool::get().take(c->merged.front()));
    if (instance* g = find_instance(c->geometry); g && s.merged.empty()) {
      s.geometry = g->plugin->name;
      s.geometry_values = values_of(*this, *g);
    }
    for (int f : c->functions)
      if (instance* inst = find_instance(f))
        s.functions.emplace_back(inst->plugin->name, values_of(*this, *inst));
    for (int child : c->children) walk(child);
  };
  if (scene* s = find_scene(current_scene))
    for (int top : std::vector<int>(s->tops)) walk(top);

  // Children before their parents, as a scene is taken down.
  for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
    container* c = find_container(it->container);
    if (!c) continue;  // a plug-in's clean-up took it away
    for (int top : std::vector<int>(c->merged)) delete_container(top);
    c = find_container(it->container);
    if (!c) continue;
    std::vector<int> instances_here(c->functions.rbegin(), c->functions.rend());
    if (c->geometry >= 0) instances_here.push_back(c->geometry);
    delete_instances_together(*this, instances_here);
  }
  for (const saved_load& s : saved) {
    if (!find_container(s.container)) continue;
    auto& pool = object_pool::get();
    const std::string location = pool.location_of(s.container);
    for (const saved_tree& tree : s.merged) pool.build(s.container, tree);
    if (!location.empty()) pool.locations[s.container] = location;
    if (!s.geometry.empty()) set_geometry(s.container, s.geometry, s.geometry_values);
    for (const auto& [plugin, values] : s.functions) add_function(s.container, plugin, values);
  }
  after_load();
}

void host::render_fields(int n) {
  for (int field = 0; field < n; ++field)
    for (int id : instances_in_tree_order(*this))
      if (instance* inst = find_instance(id)) call_entry(*inst, "PLUGIN_EXEC_PER_FIELD");
}

void host::advance_fields(int n) {
  view_store& views = view_store::get();
  for (int field = 0; field < n; ++field) {
    ++views.system.retrace_counter;
    stage_store::get().advance(1.0 / views.refresh_rate());
    render_fields(1);
  }
}

void host::after_load() {
  for (int id : instances_in_tree_order(*this))
    if (instance* inst = find_instance(id)) call_entry(*inst, "PLUGIN_AFTER_LOAD");
}

}  // namespace zelhost
