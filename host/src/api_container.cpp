// Container calls beyond the tree walks: placing and moving containers, the sub-objects a
// container carries, copying properties, geometry creation and rebuilds, bounding boxes and the
// projector.
#include "impl_declarations.h"
#include "zelhost/host.h"
#include "zelhost/objects.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

using zelhost::container;
using zelhost::host;
using zelhost::instance;
using zelhost::object_kind;

namespace {

// Sub-object codes of the objects a container carries.
constexpr int code_position = 3, code_rotation = 4, code_scaling = 5, code_center = 6;
constexpr int code_mask = 8, code_mask_target = 9, code_material = 10, code_expert = 11;
constexpr int code_texture = 33, code_alpha = 45, code_key = 47, code_clipper_target = 96;
constexpr int code_window_mask = 104;

const char* const builtin_geometry_prefix = "BUILT_IN*GEOM*";

struct projector_state {
  bool projector = false, target = false;
  int mask = 0, target_mask = 0;
  float fovy = 45, tex_scale = 1, tex_bias = 0;
};

using box = std::array<float, 6>;  // minimum x, y, z, maximum x, y, z

struct container_store {
  std::map<int, box> boxes;  // set by plug-ins (_api__container_set_bounding_box)
  std::map<int, projector_state> projectors;
  void clear() {
    boxes.clear();
    projectors.clear();
  }
};

container_store& store() {
  static auto* s = [] {
    auto* st = new container_store();
    host::get().reset_hooks.push_back([st] { st->clear(); });
    host::get().delete_hooks.push_back([st](int id) {
      st->boxes.erase(id);
      st->projectors.erase(id);
    });
    return st;
  }();
  return *s;
}

std::string safe(const char* s) { return s ? s : ""; }

std::vector<int>* level_of(host& h, const container& c) {
  if (container* p = h.find_container(c.parent)) return &p->children;
  if (zelhost::scene* s = h.find_scene(c.scene)) return &s->tops;
  return nullptr;
}

bool is_inside(host& h, int id, int ancestor) {
  for (container* c = h.find_container(id); c; c = h.find_container(c->parent))
    if (c->id == ancestor) return true;
  return false;
}

// Puts child next to anchor: 1 after it, 2 before it, 3 below it as its last child.
bool place(host& h, int child_id, int anchor_id, int mode) {
  // The validity checks all run before anything changes, so a refused placement leaves the tree
  // untouched. is_inside rejects an anchor that is the child itself or lies under it, because that
  // would make the child its own ancestor.
  container* child = h.find_container(child_id);
  container* anchor = h.find_container(anchor_id);
  if (!child || !anchor || mode < 1 || mode > 3 || is_inside(h, anchor_id, child_id)) return false;
  // The child is detached first, and level_changed is told about its old parent and scene while
  // those fields still hold the old values. A child that is in no level yet, such as a freshly
  // added container, skips this step.
  if (std::vector<int>* from = level_of(h, *child)) {
    const size_t at = h.position_in_level(*from, child_id);
    h.erase_from_level(*from, at);
    h.level_changed(child->parent, child->scene);
  }
  // Mode 3 appends to the anchor's children, so level_position is the index the child lands on.
  // For example, an anchor with 2 children puts the child at index 2.
  if (mode == 3) {
    child->parent = anchor_id;
    child->scene = anchor->scene;
    child->level_position = anchor->children.size();
    anchor->children.push_back(child_id);
    return true;
  }
  // Siblings share the anchor's parent and scene. The anchor's level is looked up only after the
  // child was removed, so when both were in one level the anchor's index already reflects the gap.
  child->parent = anchor->parent;
  child->scene = anchor->scene;
  std::vector<int>* level = level_of(h, *anchor);
  if (!level) return false;
  h.level_changed(anchor->parent, anchor->scene);
  const size_t anchor_at = h.position_in_level(*level, anchor_id);
  // Example: with the anchor at index 2, mode 1 inserts at 3 and mode 2 inserts at 2, taking the
  // anchor's place. std::min keeps the index within the level's size.
  const size_t at = std::min(level->size(), mode == 2 ? anchor_at : anchor_at + 1);
  level->insert(level->begin() + static_cast<std::ptrdiff_t>(at), child_id);
  child->level_position = at;
  // Only the entry right after the inserted one gets its level_position stepped up here.
  if (at + 1 < level->size())
    if (container* pushed = h.find_container((*level)[at + 1])) pushed->level_position = at + 1;
  return true;
}

// Where the transformation codes keep their values on a container.
float* triplet_of(container& c, int code) {
  switch (code) {
    case code_position: return c.position;
    case code_rotation: return c.rotation;
    case code_scaling: return c.scaling;
    default: return nullptr;
  }
}

// The lookup creates nothing. out receives the host's answer even when it is negative, meaning not
// found, and the result is 1 only for an id of 0 or more.
int bind_sub_object(int id, int code, int* out) {
  int sub = host::get().find_sub_object(id, code);
  if (out) *out = sub;
  return sub >= 0 ? 1 : 0;
}

// A negative id from host::sub_object means no sub-object for that code, and yields 0.
int create_sub_object(int id, int code) {
  return host::get().sub_object(id, code) >= 0 ? 1 : 0;
}

int delete_sub_object(int id, int code) {
  return host::get().delete_sub_object(id, code) ? 1 : 0;
}

// A transformation of this container takes the values of another container's.
int copy_triplet(int id, int other, int code) {
  // other must be the sub-object id of the same transformation on some container, not a container
  // id. The values are read from that sub-object's owner container.
  host& h = host::get();
  container* c = h.find_container(id);
  zelhost::object_info from = h.info(other);
  container* owner = h.find_container(from.owner);
  // Example: set_position(5, p), where p is container 7's position sub-object, copies 7's position
  // into container 5. A rotation sub-object passed to set_position fails on the code check.
  if (!c || from.kind != object_kind::sub_object || from.code != code || !owner) return 0;
  float* v = triplet_of(*owner, code);
  if (!v) return 0;
  // The destination pointer cannot be null here, because code already gave a non-null pointer for
  // the owner.
  std::copy(v, v + 3, triplet_of(*c, code));
  return 1;
}

// Runs PLUGIN_NEW_GEOM of a geometry again, with its earlier output dropped.
int rebuild(int geometry) {
  // Only ids whose kind is geometry are rebuilt. Any other id, or a geometry without an instance,
  // returns 0.
  host& h = host::get();
  instance* inst = h.info(geometry).kind == object_kind::geometry ? h.find_instance(geometry) : nullptr;
  if (!inst) return 0;
  // The old meshes are cleared before the entry point runs, so its new output replaces them rather
  // than adding to them.
  inst->geometry_output.clear();
  h.call_entry(*inst, "PLUGIN_NEW_GEOM");
  return 1;
}

// A geometry instance of the same plug-in with the same parameter values.
int clone_geometry(host& h, int to, const instance& from) {
  // set_geometry puts an instance of the same plug-in, found by name, on container to. The id it
  // returns is then looked up, and -1 means no instance came of it.
  int id = h.set_geometry(to, from.plugin->name);
  instance* copy = h.find_instance(id);
  if (!copy) return -1;
  // Only plugin_param registrations are copied. Text registrations (capacity above 0) go through
  // set_text, and the others are copied as zel_slot_size raw bytes at the registration's offset in
  // block.
  for (const auto& r : from.plugin->regs) {
    if (r.kind != zelhost::reg_kind::plugin_param) continue;
    if (r.capacity() > 0)
      copy->set_text(r, from.get_text(r));
    else
      std::memcpy(copy->block.data() + r.offset, from.block.data() + r.offset, zel_slot_size);
  }
  return id;
}

// Widens the box to take in the point. Starting from the empty box (minimum +inf, maximum -inf),
// the first point becomes both the minimum and the maximum.
void grow(box& b, float x, float y, float z) {
  b[0] = std::min(b[0], x);
  b[1] = std::min(b[1], y);
  b[2] = std::min(b[2], z);
  b[3] = std::max(b[3], x);
  b[4] = std::max(b[4], y);
  b[5] = std::max(b[5], z);
}

// What a container draws itself, in its own coordinates: the box a plug-in set (which stands
// for the children as well), else its geometry (mesh output, the text geometry's cells, the
// rectangle). Empty: minimum above maximum. set_by_plugin tells which.
box own_box(host& h, const container& c, bool& set_by_plugin) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  box b = {inf, inf, inf, -inf, -inf, -inf};
  auto set = store().boxes.find(c.id);
  set_by_plugin = set != store().boxes.end();
  // A box set by a plug-in is returned as it is, without merging the geometry's own output into
  // it.
  if (set_by_plugin) return set->second;
  if (instance* g = h.find_instance(c.geometry)) {
    // Vertices are flat x, y, z triples. The i + 2 bound skips a trailing incomplete triple.
    for (const auto& geom : g->geometry_output)
      for (const auto& mesh : geom.meshes)
        for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3)
          grow(b, mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2]);
    // Text and Rectangle are matched by name among stub plug-ins only. Their boxes are added to
    // any mesh output.
    const bool host_geometry = g->plugin->stub;
    if (host_geometry && g->plugin->name == "Text") {
      int columns = 0, rows = 0;
      if (const auto* r = g->plugin->find_param("text")) zelhost::text_cells(g->get_text(*r), columns, rows);
      // Example: 4 columns and 3 rows span x from 0 to 4 cell widths and y from -2 cell heights to
      // +1 cell height, with z at 0.
      if (columns > 0) {
        grow(b, 0, -zelhost::text_cell_height * static_cast<float>(rows - 1), 0);
        grow(b, zelhost::text_cell_width * static_cast<float>(columns), zelhost::text_cell_height, 0);
      }
    }
    std::string width, height;
    if (host_geometry && g->plugin->name == "Rectangle" && h.get_parameter(*g, "width", width) &&
        h.get_parameter(*g, "height", height)) {
      // The parameters are read as text and parsed with strtof, so unparsable text gives 0.
      // Example: width "2" and height "1" give x from -1 to 1 and y from -0.5 to 0.5, centred on
      // the origin.
      const float w = std::strtof(width.c_str(), nullptr) / 2;
      const float ht = std::strtof(height.c_str(), nullptr) / 2;
      grow(b, -w, -ht, 0);
      grow(b, w, ht, 0);
    }
  }
  return b;
}

// The box of a container in its own coordinates: what it draws itself, and its children placed
// by their position and scaling.
box measure(host& h, int id, bool skip_inactive) {
  container* c = h.find_container(id);
  constexpr float inf = std::numeric_limits<float>::infinity();
  if (!c) return {inf, inf, inf, -inf, -inf, -inf};
  bool set_by_plugin = false;
  box b = own_box(h, *c, set_by_plugin);
  // A plug-in box already stands for the children, so no recursion happens.
  if (set_by_plugin) return b;
  // An object merged below the container is its geometry: its box counts as a child's.
  std::vector<int> below = c->children;
  for (int top : h.merged_below(id)) below.push_back(top);
  for (int child_id : below) {
    container* child = h.find_container(child_id);
    // skip_inactive is passed down the recursion, so an inactive container hides its whole
    // subtree.
    if (!child || (skip_inactive && !child->active)) continue;
    box cb = measure(h, child_id, skip_inactive);
    // Empty child boxes are skipped, so their infinities never reach the parent's box.
    if (cb[0] > cb[3]) continue;
    const float* p = child->position;
    const float* s = child->scaling;
    // Only position and scaling are applied, not rotation. Example: position (1,0,0), scaling 2
    // and a child box from 0 to 1 give x from 1 to 3. Growing by both corners keeps minimum and
    // maximum right under negative scaling.
    grow(b, p[0] + s[0] * cb[0], p[1] + s[1] * cb[1], p[2] + s[2] * cb[2]);
    grow(b, p[0] + s[0] * cb[3], p[1] + s[1] * cb[4], p[2] + s[2] * cb[5]);
  }
  return b;
}

// The result is 0 only for an unknown container. An empty box, or a plug-in box with x1 above x2,
// is reported as all zeros, and null output pointers are skipped.
int bounding_box(int id, bool skip_inactive, float* x1, float* y1, float* z1, float* x2,
                 float* y2, float* z2) {
  host& h = host::get();
  if (!h.find_container(id)) return 0;
  box b = measure(h, id, skip_inactive);
  if (b[0] > b[3]) b = {0, 0, 0, 0, 0, 0};
  float* out[6] = {x1, y1, z1, x2, y2, z2};
  for (int i = 0; i < 6; ++i)
    if (out[i]) *out[i] = b[static_cast<size_t>(i)];
  return 1;
}

// Both roles share one record per container. It is returned only when the container exists and the
// flag for the asked role is set, so target getters need the target flag and projector getters the
// projector flag.
projector_state* projector(int id, bool target) {
  if (!host::get().find_container(id)) return nullptr;
  auto it = store().projectors.find(id);
  if (it == store().projectors.end()) return nullptr;
  return (target ? it->second.target : it->second.projector) ? &it->second : nullptr;
}

}  // namespace

namespace zelhost {

// Only what the container draws itself, or a plug-in box, is included. Children are not measured.
// out is filled even when the box is empty, holding the infinities, and the result is then false.
bool drawn_box(int container_id, float out[6]) {
  host& h = host::get();
  const container* c = h.find_container(container_id);
  if (!c) return false;
  bool set_by_plugin = false;
  const box b = own_box(h, *c, set_by_plugin);
  std::copy(b.begin(), b.end(), out);
  return b[0] <= b[3];
}

}  // namespace zelhost

extern "C" {

// ---- placing ----
// Placement codes: 1 after the container, 2 before it, 3 below it as its last child.
int zelimpl__api__container_add(int* id, int mode) {
  host& h = host::get();
  container* c = id ? h.find_container(*id) : nullptr;
  if (!c || mode < 1 || mode > 3) return 0;
  int anchor = c->id;
  // The new container is made under the anchor for mode 3, else beside it under the anchor's
  // parent in its scene. place then moves it into its exact slot, and its result is not checked.
  int created = h.add_container(mode == 3 ? anchor : c->parent, "", c->scene);
  place(h, created, anchor, mode);
  *id = created;
  return 1;
}
int zelimpl__api__container_move(int id, int other, int mode) {
  // Gives 0 when place refuses: an unknown id, a mode outside 1 to 3, or an anchor that is the
  // container or lies below it.
  return place(host::get(), id, other, mode) ? 1 : 0;
}

// ---- sub-objects: every container has its transformation; the others once created ----
int zelimpl__api__container_get_position(int id, int* out) { return bind_sub_object(id, code_position, out); }
int zelimpl__api__container_get_rotation(int id, int* out) { return bind_sub_object(id, code_rotation, out); }
int zelimpl__api__container_get_scaling(int id, int* out) { return bind_sub_object(id, code_scaling, out); }
int zelimpl__api__container_get_center(int id, int* out) { return bind_sub_object(id, code_center, out); }
int zelimpl__api__container_get_alpha(int id, int* out) { return bind_sub_object(id, code_alpha, out); }
int zelimpl__api__container_get_key(int id, int* out) { return bind_sub_object(id, code_key, out); }
int zelimpl__api__container_get_material(int id, int* out) { return bind_sub_object(id, code_material, out); }
int zelimpl__api__container_get_texture(int id, int* out) { return bind_sub_object(id, code_texture, out); }
int zelimpl__api__container_get_expert(int id, int* out) { return bind_sub_object(id, code_expert, out); }
int zelimpl__api__container_get_mask(int id, int* out) { return bind_sub_object(id, code_mask, out); }
int zelimpl__api__container_get_mask_target(int id, int* out) { return bind_sub_object(id, code_mask_target, out); }
int zelimpl__api__container_get_clipper_target(int id, int* out) { return bind_sub_object(id, code_clipper_target, out); }
int zelimpl__api__container_get_window_mask(int id, int* out) { return bind_sub_object(id, code_window_mask, out); }
int zelimpl__api__container_create_alpha(int id) { return create_sub_object(id, code_alpha); }
int zelimpl__api__container_create_key(int id) { return create_sub_object(id, code_key); }
int zelimpl__api__container_create_expert(int id) { return create_sub_object(id, code_expert); }
int zelimpl__api__container_create_mask(int id) { return create_sub_object(id, code_mask); }
int zelimpl__api__container_create_mask_target(int id) { return create_sub_object(id, code_mask_target); }
int zelimpl__api__container_create_clipper_target(int id) { return create_sub_object(id, code_clipper_target); }
int zelimpl__api__container_create_window_mask(int id) { return create_sub_object(id, code_window_mask); }
int zelimpl__api__container_delete_alpha(int id) { return delete_sub_object(id, code_alpha); }
int zelimpl__api__container_delete_key(int id) { return delete_sub_object(id, code_key); }
int zelimpl__api__container_delete_material(int id) { return delete_sub_object(id, code_material); }
int zelimpl__api__container_delete_texture(int id) { return delete_sub_object(id, code_texture); }
int zelimpl__api__container_delete_expert(int id) { return delete_sub_object(id, code_expert); }
int zelimpl__api__container_delete_mask(int id) { return delete_sub_object(id, code_mask); }
int zelimpl__api__container_delete_mask_target(int id) { return delete_sub_object(id, code_mask_target); }
int zelimpl__api__container_delete_clipper_target(int id) { return delete_sub_object(id, code_clipper_target); }
int zelimpl__api__container_delete_window_mask(int id) { return delete_sub_object(id, code_window_mask); }
// The name argument of create_material and create_texture is not used.
int zelimpl__api__container_create_material(int id, const char*) { return create_sub_object(id, code_material); }
int zelimpl__api__container_create_texture(int id, const char*) { return create_sub_object(id, code_texture); }
// other is a sub-object id of another container; copy_triplet explains the checks.
int zelimpl__api__container_set_position(int id, int other) { return copy_triplet(id, other, code_position); }
int zelimpl__api__container_set_rotation(int id, int other) { return copy_triplet(id, other, code_rotation); }
int zelimpl__api__container_set_scaling(int id, int other) { return copy_triplet(id, other, code_scaling); }

// The other container's transformation, active flag and geometry (with its values); a merged
// object is copied as it stands.
int zelimpl__api__container_copy_props(int id, int other) {
  host& h = host::get();
  container* c = h.find_container(id);
  container* from = h.find_container(other);
  // Copying a container onto itself is refused and returns 0.
  if (!c || !from || id == other) return 0;
  for (int code : {code_position, code_rotation, code_scaling})
    std::copy(triplet_of(*from, code), triplet_of(*from, code) + 3, triplet_of(*c, code));
  c->active = from->active;
  // A merged object takes precedence over the geometry instance. When the source has neither, the
  // target's geometry is left as it was, and a failed clone still returns 1.
  if (!h.merged_below(other).empty())
    zelhost::object_pool::get().copy_merged(other, id);
  else if (instance* g = h.find_instance(from->geometry))
    clone_geometry(h, id, *g);
  return 1;
}

// ---- geometry ----
// name: "BUILT_IN*GEOM*<plug-in>" or the plug-in's name.
int zelimpl__api__container_create_geometry(int id, const char* name) {
  std::string n = safe(name);
  // Only a leading match is stripped, so "BUILT_IN*GEOM*Text" and "Text" select the same plug-in.
  // A null name becomes the empty string.
  if (n.rfind(builtin_geometry_prefix, 0) == 0) n = n.substr(std::strlen(builtin_geometry_prefix));
  return host::get().set_geometry(id, n) >= 0 ? 1 : 0;
}
int zelimpl__api__container_delete_geometry(int id) {
  host& h = host::get();
  container* c = h.find_container(id);
  // A negative geometry id means the container has none, and the call returns 0.
  if (!c || c->geometry < 0) return 0;
  h.delete_instance(c->geometry);
  return 1;
}
// Both entry points run the same rebuild.
int zelimpl__api__set_geom_changed(int id) { return rebuild(id); }
int zelimpl__api__rebuild_geom(int id) { return rebuild(id); }

// ---- bounding box ----
int zelimpl__api__container_get_bounding_box(int id, float* x1, float* y1, float* z1, float* x2,
                                             float* y2, float* z2) {
  return bounding_box(id, false, x1, y1, z1, x2, y2, z2);
}
int zelimpl__api__container_get_bounding_box_no_inactive_nodes(int id, float* x1, float* y1,
                                                               float* z1, float* x2, float* y2,
                                                               float* z2) {
  return bounding_box(id, true, x1, y1, z1, x2, y2, z2);
}
int zelimpl__api__container_set_bounding_box(int id, float x1, float y1, float z1, float x2,
                                             float y2, float z2) {
  if (!host::get().find_container(id)) return 0;
  // The corners are stored as given, with no ordering check. measure returns this box for the
  // container and its whole subtree until it is reset.
  store().boxes[id] = {x1, y1, z1, x2, y2, z2};
  return 1;
}
int zelimpl__api__container_reset_bounding_box(int id) {
  if (!host::get().find_container(id)) return 0;
  // Returns 1 even when no box was set.
  store().boxes.erase(id);
  return 1;
}

// ---- projector and projection target ----
int zelimpl__api__container_create_projector(int id) {
  if (!host::get().find_container(id)) return 0;
  // operator[] creates the record with the defaults from projector_state when missing. A projector
  // and a target on one container share that record.
  store().projectors[id].projector = true;
  return 1;
}
int zelimpl__api__container_create_projection_target(int id) {
  if (!host::get().find_container(id)) return 0;
  store().projectors[id].target = true;
  return 1;
}
int zelimpl__api__container_delete_projector(int id) {
  projector_state* p = projector(id, false);
  if (!p) return 0;
  // Only the flag is cleared and the record stays. Creating the projector again therefore brings
  // back the earlier fovy, scale, bias and mask.
  p->projector = false;
  return 1;
}
int zelimpl__api__container_delete_projection_target(int id) {
  projector_state* p = projector(id, true);
  if (!p) return 0;
  p->target = false;
  return 1;
}
int zelimpl__api__container_has_projector(int id) { return projector(id, false) ? 1 : 0; }
int zelimpl__api__container_has_projection_target(int id) { return projector(id, true) ? 1 : 0; }

int zelimpl__api__container_get_projector_fovy(int id, float* v) {
  projector_state* p = projector(id, false);
  if (!p) return 0;
  // A null pointer is accepted; the call still reports 1 while the projector exists.
  if (v) *v = p->fovy;
  return 1;
}
int zelimpl__api__container_set_projector_fovy(int id, float v) {
  projector_state* p = projector(id, false);
  if (!p) return 0;
  // The value is stored without any range check.
  p->fovy = v;
  return 1;
}
int zelimpl__api__container_get_projector_tex_scale(int id, float* v) {
  projector_state* p = projector(id, false);
  if (!p) return 0;
  if (v) *v = p->tex_scale;
  return 1;
}
int zelimpl__api__container_set_projector_tex_scale(int id, float v) {
  projector_state* p = projector(id, false);
  if (!p) return 0;
  p->tex_scale = v;
  return 1;
}
int zelimpl__api__container_get_projector_tex_bias(int id, float* v) {
  projector_state* p = projector(id, false);
  if (!p) return 0;
  if (v) *v = p->tex_bias;
  return 1;
}
int zelimpl__api__container_set_projector_tex_bias(int id, float v) {
  projector_state* p = projector(id, false);
  if (!p) return 0;
  p->tex_bias = v;
  return 1;
}
int zelimpl__api__container_get_projector_mask(int id, int* v) {
  projector_state* p = projector(id, false);
  if (!p) return 0;
  if (v) *v = p->mask;
  return 1;
}
int zelimpl__api__container_set_projector_mask(int id, int v) {
  projector_state* p = projector(id, false);
  if (!p) return 0;
  p->mask = v;
  return 1;
}
int zelimpl__api__container_get_projection_target_mask(int id, int* v) {
  projector_state* p = projector(id, true);
  if (!p) return 0;
  // The target mask is reached through the target role, so it needs a projection target rather
  // than a projector.
  if (v) *v = p->target_mask;
  return 1;
}
int zelimpl__api__container_set_projection_target_mask(int id, int v) {
  projector_state* p = projector(id, true);
  if (!p) return 0;
  p->target_mask = v;
  return 1;
}

}  // extern "C"
