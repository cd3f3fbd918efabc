// The host functions of transformations, alpha, key, material, texture and render expert over
// the surface model. Each answers 0 for an id that is not a live object of its kind.
#include "impl_declarations.h"
#include "zelhost/host.h"
#include "zelhost/stage.h"
#include "zelhost/surface.h"

#include <algorithm>

using zelhost::host;
using zelhost::object_kind;
using zelhost::surface_store;

namespace {

// Sub-object codes that is() requires for the key and render-expert calls; the other codes come
// from zelhost.
constexpr int code_key = 47;
constexpr int code_expert = 11;

// The surface store singleton holding the values, triplets, materials, textures and images that
// every call here reads or writes.
surface_store& store() { return surface_store::get(); }

// True only for a sub-object whose code matches exactly, so a position id given to an alpha call
// answers 0.
bool is(int id, int code) {
  zelhost::object_info i = host::get().info(id);
  return i.kind == object_kind::sub_object && i.code == code;
}

// Stores v as a double under name in the object's value map; every setter built on this answers 0
// for a wrong kind of id.
template <typename T>
int put(int id, int code, const char* name, T v) {
  if (!is(id, code)) return 0;
  store().set_value(id, name, static_cast<double>(v));
  return 1;
}

// Reads a named value back converted to T; a null out still answers 1 when the id is of the right
// kind.
template <typename T>
int take(int id, int code, const char* name, T* out) {
  if (!is(id, code)) return 0;
  if (out) *out = static_cast<T>(store().value(id, name));
  return 1;
}

// Like take, but a name never set gives fallback, as alpha 100, wireframe width 1 or one render
// loop; indexing values with [] adds an empty value map for the id when it had none.
template <typename T>
int take_or(int id, int code, const char* name, T* out, T fallback) {
  if (!is(id, code)) return 0;
  auto& values = store().values[id];
  auto it = values.find(name);
  if (out) *out = it == values.end() ? fallback : static_cast<T>(it->second);
  return 1;
}

// Answers 0 for a wrong kind of id or when the store has no triplet for it; otherwise all three
// floats are written.
int set_triplet(int id, int code, float x, float y, float z) {
  if (!is(id, code)) return 0;
  float* v = store().triplet(id);
  if (!v) return 0;
  v[0] = x;
  v[1] = y;
  v[2] = z;
  return 1;
}

// Null output pointers are skipped one by one, so a caller may read only x.
int get_triplet(int id, int code, float* x, float* y, float* z) {
  if (!is(id, code)) return 0;
  const float* v = store().triplet(id);
  if (!v) return 0;
  if (x) *x = v[0];
  if (y) *y = v[1];
  if (z) *z = v[2];
  return 1;
}

// Animations of an object of the given code.
int get_animation(int id, int code, int* animation) {
  // Looked up with false, while create_animation passes true; a wrong kind of id or no animation
  // gives -1 and 0.
  zelhost::animation* a = is(id, code) ? zelhost::stage_store::get().animation_of(id, false) : nullptr;
  if (animation) *animation = a ? a->id : -1;
  return a ? 1 : 0;
}
int create_animation(int id, int code) {
  // Answers 1 whenever animation_of with true returns an animation for an object of the right
  // kind.
  return is(id, code) && zelhost::stage_store::get().animation_of(id, true) ? 1 : 0;
}
int delete_animation(int id, int code) {
  // Answers 0 when there is no animation to delete, so a caller can tell that case apart from a
  // deletion.
  if (!is(id, code) || !zelhost::stage_store::get().animation_of(id, false)) return 0;
  zelhost::stage_store::get().delete_animation(id);
  return 1;
}

template <typename T, typename V>
int set_field(zelhost::material* m, T zelhost::material::*field, V v) {
  if (!m) return 0;
  m->*field = static_cast<T>(v);
  return 1;
}

template <typename T, typename V>
int get_field(zelhost::material* m, T zelhost::material::*field, V* out) {
  if (!m) return 0;
  if (out) *out = static_cast<V>(m->*field);
  return 1;
}

zelhost::material* mat(int id) { return store().material_of(id); }

int texture_put(int id, const char* name, double v) {
  // Texture settings are kept by name as doubles in the texture's own value map, apart from the
  // per-object value map that put and take use.
  zelhost::texture* t = store().texture_of(id);
  if (!t) return 0;
  t->values[name] = v;
  return 1;
}

template <typename T>
int texture_take(int id, const char* name, T* out) {
  zelhost::texture* t = store().texture_of(id);
  if (!t) return 0;
  auto it = t->values.find(name);
  if (out) *out = it == t->values.end() ? T() : static_cast<T>(it->second);
  return 1;
}

// The texture's image and that image's record; nullptr when either is missing.
zelhost::image* texture_image(int id) {
  // nullptr both when the id has no texture and when the texture's image id is not a known image.
  zelhost::texture* t = store().texture_of(id);
  return t ? store().find_image(t->image) : nullptr;
}

}  // namespace

extern "C" {

// ---- transformation triplets ----
int zelimpl__api__set_position(int id, float x, float y, float z) { return set_triplet(id, zelhost::code_position, x, y, z); }
// Each triplet call checks the id's sub-object code, so a rotation object passed to get_position
// answers 0.
int zelimpl__api__get_position(int id, float* x, float* y, float* z) { return get_triplet(id, zelhost::code_position, x, y, z); }
int zelimpl__api__set_rotation(int id, float x, float y, float z) { return set_triplet(id, zelhost::code_rotation, x, y, z); }
int zelimpl__api__get_rotation(int id, float* x, float* y, float* z) { return get_triplet(id, zelhost::code_rotation, x, y, z); }
int zelimpl__api__set_scaling(int id, float x, float y, float z) { return set_triplet(id, zelhost::code_scaling, x, y, z); }
int zelimpl__api__get_scaling(int id, float* x, float* y, float* z) { return get_triplet(id, zelhost::code_scaling, x, y, z); }
int zelimpl__api__set_center(int id, float x, float y, float z) { return set_triplet(id, zelhost::code_center, x, y, z); }
int zelimpl__api__get_center(int id, float* x, float* y, float* z) { return get_triplet(id, zelhost::code_center, x, y, z); }
// The animation belongs to the position sub-object itself, not to the container holding it.
int zelimpl__api__position_get_animation(int id, int* a) { return get_animation(id, zelhost::code_position, a); }
int zelimpl__api__position_create_animation(int id) { return create_animation(id, zelhost::code_position); }
int zelimpl__api__position_delete_animation(int id) { return delete_animation(id, zelhost::code_position); }
int zelimpl__api__rotation_get_animation(int id, int* a) { return get_animation(id, zelhost::code_rotation, a); }
int zelimpl__api__rotation_create_animation(int id) { return create_animation(id, zelhost::code_rotation); }
int zelimpl__api__rotation_delete_animation(int id) { return delete_animation(id, zelhost::code_rotation); }
int zelimpl__api__scaling_get_animation(int id, int* a) { return get_animation(id, zelhost::code_scaling, a); }
int zelimpl__api__scaling_create_animation(int id) { return create_animation(id, zelhost::code_scaling); }
int zelimpl__api__scaling_delete_animation(int id) { return delete_animation(id, zelhost::code_scaling); }

// ---- alpha and key ----
int zelimpl__api__set_alpha(int id, float v) { return put(id, zelhost::code_alpha, "alpha", v); }
// An alpha never set reads as 100.
int zelimpl__api__get_alpha(int id, float* v) { return take_or(id, zelhost::code_alpha, "alpha", v, 100.0f); }
// Key switches are stored through put as doubles and converted back to int on reading.
int zelimpl__api__set_key_use_rgb(int id, int v) { return put(id, code_key, "use_rgb", v); }
int zelimpl__api__get_key_use_rgb(int id, int* v) { return take(id, code_key, "use_rgb", v); }
int zelimpl__api__set_key_use_key(int id, int v) { return put(id, code_key, "use_key", v); }
int zelimpl__api__get_key_use_key(int id, int* v) { return take(id, code_key, "use_key", v); }
int zelimpl__api__set_key_automatic_alpha(int id, int v) { return put(id, code_key, "automatic_alpha", v); }
int zelimpl__api__get_key_automatic_alpha(int id, int* v) { return take(id, code_key, "automatic_alpha", v); }
int zelimpl__api__set_key_alpha(int id, float v) { return put(id, code_key, "alpha", v); }
// The key's alpha also defaults to 100; it lives on the key sub-object, so it is apart from the
// alpha sub-object's "alpha" value.
int zelimpl__api__get_key_alpha(int id, float* v) { return take_or(id, code_key, "alpha", v, 100.0f); }

// ---- material ----
using M = zelhost::material;
// Material calls need an id that material_of knows; color, ambient, diffuse, specular and emission
// take unsigned values, alpha and shininess floats.
int zelimpl__api__set_material_enlighted(int id, int v) { return set_field(mat(id), &M::enlighted, v); }
int zelimpl__api__get_material_enlighted(int id, int* v) { return get_field(mat(id), &M::enlighted, v); }
int zelimpl__api__set_material_color(int id, unsigned v) { return set_field(mat(id), &M::color, v); }
int zelimpl__api__get_material_color(int id, unsigned* v) { return get_field(mat(id), &M::color, v); }
int zelimpl__api__set_material_ambient(int id, unsigned v) { return set_field(mat(id), &M::ambient, v); }
int zelimpl__api__get_material_ambient(int id, unsigned* v) { return get_field(mat(id), &M::ambient, v); }
int zelimpl__api__set_material_diffuse(int id, unsigned v) { return set_field(mat(id), &M::diffuse, v); }
int zelimpl__api__get_material_diffuse(int id, unsigned* v) { return get_field(mat(id), &M::diffuse, v); }
int zelimpl__api__set_material_specular(int id, unsigned v) { return set_field(mat(id), &M::specular, v); }
int zelimpl__api__get_material_specular(int id, unsigned* v) { return get_field(mat(id), &M::specular, v); }
int zelimpl__api__set_material_emission(int id, unsigned v) { return set_field(mat(id), &M::emission, v); }
int zelimpl__api__get_material_emission(int id, unsigned* v) { return get_field(mat(id), &M::emission, v); }
int zelimpl__api__set_material_alpha(int id, float v) { return set_field(mat(id), &M::alpha, v); }
int zelimpl__api__get_material_alpha(int id, float* v) { return get_field(mat(id), &M::alpha, v); }
int zelimpl__api__set_material_shininess(int id, float v) { return set_field(mat(id), &M::shininess, v); }
int zelimpl__api__get_material_shininess(int id, float* v) { return get_field(mat(id), &M::shininess, v); }
// Material animations check the id against code_material, unlike the field calls, which only need
// material_of to find a material.
int zelimpl__api__material_get_animation(int id, int* a) { return get_animation(id, zelhost::code_material, a); }
int zelimpl__api__material_create_animation(int id) { return create_animation(id, zelhost::code_material); }
int zelimpl__api__material_delete_animation(int id) { return delete_animation(id, zelhost::code_material); }

// ---- texture ----
int zelimpl__api__get_texture_map_type(int id, int* v) { return texture_take(id, "map_type", v); }
// Type settings are ints stored as doubles in the texture's value map and converted back to int
// when read.
int zelimpl__api__set_texture_map_type(int id, int v) { return texture_put(id, "map_type", v); }
int zelimpl__api__get_texture_env_type(int id, int* v) { return texture_take(id, "env_type", v); }
int zelimpl__api__set_texture_env_type(int id, int v) { return texture_put(id, "env_type", v); }
int zelimpl__api__get_texture_qual_type(int id, int* v) { return texture_take(id, "qual_type", v); }
int zelimpl__api__set_texture_qual_type(int id, int v) { return texture_put(id, "qual_type", v); }
int zelimpl__api__get_texture_color_qual_type(int id, int* v) { return texture_take(id, "color_qual_type", v); }
int zelimpl__api__set_texture_color_qual_type(int id, int v) { return texture_put(id, "color_qual_type", v); }
int zelimpl__api__get_texture_effect_type(int id, int* v) { return texture_take(id, "effect_type", v); }
int zelimpl__api__set_texture_effect_type(int id, int v) { return texture_put(id, "effect_type", v); }
int zelimpl__api__get_texture_wrap_type(int id, int* v) { return texture_take(id, "wrap_type", v); }
int zelimpl__api__set_texture_wrap_type(int id, int v) { return texture_put(id, "wrap_type", v); }
int zelimpl__api__get_texture_blend_type(int id, int* v) { return texture_take(id, "blend_type", v); }
int zelimpl__api__set_texture_blend_type(int id, int v) { return texture_put(id, "blend_type", v); }
// Mapping position and rotation read as 0 until set.
int zelimpl__api__get_texture_map_pos_x(int id, float* v) { return texture_take(id, "map_pos_x", v); }
int zelimpl__api__set_texture_map_pos_x(int id, float v) { return texture_put(id, "map_pos_x", v); }
int zelimpl__api__get_texture_map_pos_y(int id, float* v) { return texture_take(id, "map_pos_y", v); }
int zelimpl__api__set_texture_map_pos_y(int id, float v) { return texture_put(id, "map_pos_y", v); }
int zelimpl__api__get_texture_map_rot_x(int id, float* v) { return texture_take(id, "map_rot_x", v); }
int zelimpl__api__set_texture_map_rot_x(int id, float v) { return texture_put(id, "map_rot_x", v); }
int zelimpl__api__get_texture_map_rot_y(int id, float* v) { return texture_take(id, "map_rot_y", v); }
int zelimpl__api__set_texture_map_rot_y(int id, float v) { return texture_put(id, "map_rot_y", v); }
int zelimpl__api__get_texture_map_rot_z(int id, float* v) { return texture_take(id, "map_rot_z", v); }
int zelimpl__api__set_texture_map_rot_z(int id, float v) { return texture_put(id, "map_rot_z", v); }
int zelimpl__api__get_texture_map_scale_x(int id, float* v) {
  zelhost::texture* t = store().texture_of(id);
  if (!t) return 0;
  // An unset scale reads as 1, so a new texture maps unscaled; [] runs only after count has found
  // the name, so reading adds no entry.
  if (v) *v = t->values.count("map_scale_x") ? static_cast<float>(t->values["map_scale_x"]) : 1.0f;
  return 1;
}
int zelimpl__api__set_texture_map_scale_x(int id, float v) { return texture_put(id, "map_scale_x", v); }
int zelimpl__api__get_texture_map_scale_y(int id, float* v) {
  zelhost::texture* t = store().texture_of(id);
  if (!t) return 0;
  // The vertical scale has the same default of 1.
  if (v) *v = t->values.count("map_scale_y") ? static_cast<float>(t->values["map_scale_y"]) : 1.0f;
  return 1;
}
int zelimpl__api__set_texture_map_scale_y(int id, float v) { return texture_put(id, "map_scale_y", v); }
// Blend and effect values read as 0 until set.
int zelimpl__api__get_texture_blend_value(int id, float* v) { return texture_take(id, "blend_value", v); }
int zelimpl__api__set_texture_blend_value(int id, float v) { return texture_put(id, "blend_value", v); }
int zelimpl__api__get_texture_effect_value(int id, float* v) { return texture_take(id, "effect_value", v); }
int zelimpl__api__set_texture_effect_value(int id, float v) { return texture_put(id, "effect_value", v); }
int zelimpl__api__get_texture_image_width(int id, int* v) {
  // Needs both the texture and its image; otherwise answers 0 and leaves *v untouched.
  zelhost::image* img = texture_image(id);
  if (!img) return 0;
  if (v) *v = img->width;
  return 1;
}
int zelimpl__api__get_texture_image_height(int id, int* v) {
  zelhost::image* img = texture_image(id);
  if (!img) return 0;
  if (v) *v = img->height;
  return 1;
}
int zelimpl__api__set_texture_image_from_location(int id, const char* location) {
  zelhost::texture* t = store().texture_of(id);
  if (!t || !location) return 0;
  // An image already known under that location is reused; otherwise load_image is called, and a
  // negative id from it answers 0 and leaves the texture's image as it was.
  zelhost::image* img = store().image_named(location);
  int image = img ? img->id : store().load_image(location);
  if (image < 0) return 0;
  t->image = image;
  return 1;
}
int zelimpl__api__set_texture_image_from_image(int id, int image) {
  zelhost::texture* t = store().texture_of(id);
  // The image must already be known to the store.
  if (!t || !store().find_image(image)) return 0;
  t->image = image;
  return 1;
}
int zelimpl__api__set_texture_image2_from_image(int id, int image) {
  zelhost::texture* t = store().texture_of(id);
  // The second image is checked the same way as the first.
  if (!t || !store().find_image(image)) return 0;
  t->image2 = image;
  return 1;
}
int zelimpl__api__reset_texture_image2(int id) {
  zelhost::texture* t = store().texture_of(id);
  if (!t) return 0;
  // -1 marks no second image, so get_texture_image2 then answers 0.
  t->image2 = -1;
  return 1;
}
int zelimpl__api__get_texture_image(int id, int* image) {
  zelhost::image* img = texture_image(id);
  // -1 and 0 when the texture or its image is missing.
  if (image) *image = img ? img->id : -1;
  return img ? 1 : 0;
}
int zelimpl__api__get_texture_image2(int id, int* image) {
  zelhost::texture* t = store().texture_of(id);
  // A missing texture or second image gives -1 and 0.
  zelhost::image* img = t ? store().find_image(t->image2) : nullptr;
  if (image) *image = img ? img->id : -1;
  return img ? 1 : 0;
}
int zelimpl__api__texture_create_texture(int* id, int image) {
  // The image must exist before a texture is made for it.
  if (!id || !store().find_image(image)) return 0;
  int tid = host::get().new_id(object_kind::sub_object, -1, zelhost::code_texture);
  // Listed in owned_ids, so texture_delete_texture hands back to the host only ids created here.
  store().owned_ids.push_back(tid);
  store().textures[tid].image = image;
  *id = tid;
  return 1;
}
int zelimpl__api__texture_delete_texture(int id) {
  // Any texture the store knows can be deleted, but the host forgets the id only when this file
  // created it.
  if (!store().texture_of(id)) return 0;
  store().textures.erase(id);
  if (std::find(store().owned_ids.begin(), store().owned_ids.end(), id) != store().owned_ids.end())
    host::get().forget_id(id);
  return 1;
}
int zelimpl__api__get_texture_matrix(int id, float* m) {
  zelhost::texture* t = store().texture_of(id);
  if (!t || !m) return 0;
  // Scaling and translation of the texture coordinates, column-major.
  float sx = 1, sy = 1, px = 0, py = 0;
  // These getters succeed because the texture exists; unset scales give 1 and unset positions 0,
  // and the rotations are not used, e.g. scales 2 and 0.5 with position 0.25, 0 give the diagonal
  // 2, 0.5, 1, 1 and 0.25 in element 12.
  zelimpl__api__get_texture_map_scale_x(id, &sx);
  zelimpl__api__get_texture_map_scale_y(id, &sy);
  zelimpl__api__get_texture_map_pos_x(id, &px);
  zelimpl__api__get_texture_map_pos_y(id, &py);
  const float matrix[16] = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, px, py, 0, 1};
  std::copy(matrix, matrix + 16, m);
  return 1;
}
// Texture animations need a sub-object of code_texture, which is the kind texture_create_texture
// makes.
int zelimpl__api__texture_get_animation(int id, int* a) { return get_animation(id, zelhost::code_texture, a); }
int zelimpl__api__texture_create_animation(int id) { return create_animation(id, zelhost::code_texture); }
int zelimpl__api__texture_delete_animation(int id) { return delete_animation(id, zelhost::code_texture); }

// ---- render expert ----
int zelimpl__api__get_expert_backside(int id, int* v) { return take(id, code_expert, "backside", v); }
int zelimpl__api__set_expert_backside(int id, int v) { return put(id, code_expert, "backside", v); }
int zelimpl__api__get_expert_wireframe(int id, int* v) { return take(id, code_expert, "wireframe", v); }
int zelimpl__api__set_expert_wireframe(int id, int v) { return put(id, code_expert, "wireframe", v); }
int zelimpl__api__get_expert_outline(int id, int* v) { return take(id, code_expert, "outline", v); }
int zelimpl__api__set_expert_outline(int id, int v) { return put(id, code_expert, "outline", v); }
int zelimpl__api__get_expert_twosided_lighting(int id, int* v) { return take(id, code_expert, "twosided_lighting", v); }
int zelimpl__api__set_expert_twosided_lighting(int id, int v) { return put(id, code_expert, "twosided_lighting", v); }
int zelimpl__api__get_expert_zbuffer_draw(int id, int* v) { return take(id, code_expert, "zbuffer_draw", v); }
int zelimpl__api__set_expert_zbuffer_draw(int id, int v) { return put(id, code_expert, "zbuffer_draw", v); }
int zelimpl__api__get_expert_line_antialiasing(int id, int* v) { return take(id, code_expert, "line_antialiasing", v); }
int zelimpl__api__set_expert_line_antialiasing(int id, int v) { return put(id, code_expert, "line_antialiasing", v); }
int zelimpl__api__get_expert_separate_specular(int id, int* v) { return take(id, code_expert, "separate_specular", v); }
int zelimpl__api__set_expert_separate_specular(int id, int v) { return put(id, code_expert, "separate_specular", v); }
// An unset wireframe width reads as 1.
int zelimpl__api__get_expert_wireframe_width(int id, float* v) { return take_or(id, code_expert, "wireframe_width", v, 1.0f); }
int zelimpl__api__set_expert_wireframe_width(int id, float v) { return put(id, code_expert, "wireframe_width", v); }
int zelimpl__api__get_expert_mirror(int id, int* v) { return take(id, code_expert, "mirror", v); }
int zelimpl__api__set_expert_mirror(int id, int v) { return put(id, code_expert, "mirror", v); }
int zelimpl__api__get_expert_render_mode(int id, int* v) { return take(id, code_expert, "render_mode", v); }
int zelimpl__api__set_expert_render_mode(int id, int v) { return put(id, code_expert, "render_mode", v); }
int zelimpl__api__get_expert_transparency_mode(int id, int* v) { return take(id, code_expert, "transparency_mode", v); }
int zelimpl__api__set_expert_transparency_mode(int id, int v) { return put(id, code_expert, "transparency_mode", v); }
int zelimpl__api__get_expert_shade_model(int id, int* v) { return take(id, code_expert, "shade_model", v); }
int zelimpl__api__set_expert_shade_model(int id, int v) { return put(id, code_expert, "shade_model", v); }
// The loop count is stored under "render_loops" and reads as 1 until set.
int zelimpl__api__expert_set_nof_render_loops(int id, int v) { return put(id, code_expert, "render_loops", v); }
int zelimpl__api__expert_get_nof_render_loops(int id, int* v) { return take_or(id, code_expert, "render_loops", v, 1); }

}  // extern "C"
