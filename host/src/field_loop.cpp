// The host's field loop as scripts drive it, and the call it makes once a scene is loaded.
#include "zelhost/host.h"
#include "zelhost/stage.h"
#include "zelhost/view.h"

#include <functional>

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

}  // namespace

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
