/*
 * Wraps one host texture: a binder first points the inherited OBJECT id at a texture (local, by
 * path, from a container, or made from an IMAGE). Each inline member then passes that id and its
 * arguments to one host function and returns the host's int result. Values come back through
 * out-pointers. TEXTURE adds no fields, so all texture state lives in the host.
 */
#pragma once
// A container's texture: how its image is mapped, and which image it shows.
#include "sdk/object.h"

// A declaration is enough because IMAGE appears here only as a reference parameter; code that
// builds an IMAGE needs that class's own header.
class IMAGE;

class TEXTURE : public OBJECT {
 public:
  // type_name and code go together into each of the three binders below.
  static constexpr const char* type_name = "TEXTURE";
  static constexpr int code = 33;

  using OBJECT::OBJECT;

  // The binders are the only non-const members, so a const TEXTURE can still read and change its
  // host texture but cannot be pointed at another one.
  int get_local() { return bind_local(type_name, code); }
  int get_by_name(const char* path) { return bind_by_name(path, type_name, code); }
  int get_from_container(const OBJECT& container) { return bind_from_container(container, type_name, code); }

  // Binds this handle to a new texture made from the image.
  int create_texture(const IMAGE& image);

  // Type settings are ints and placement settings are floats; each getter writes through v, which
  // the caller supplies.
  int get_map_type(int* v) const { return _api__get_texture_map_type(id_, v); }
  int set_map_type(int v) const { return _api__set_texture_map_type(id_, v); }
  int get_env_type(int* v) const { return _api__get_texture_env_type(id_, v); }
  int set_env_type(int v) const { return _api__set_texture_env_type(id_, v); }
  int get_qual_type(int* v) const { return _api__get_texture_qual_type(id_, v); }
  int set_qual_type(int v) const { return _api__set_texture_qual_type(id_, v); }
  int get_color_qual_type(int* v) const { return _api__get_texture_color_qual_type(id_, v); }
  int set_color_qual_type(int v) const { return _api__set_texture_color_qual_type(id_, v); }
  int get_effect_type(int* v) const { return _api__get_texture_effect_type(id_, v); }
  int set_effect_type(int v) const { return _api__set_texture_effect_type(id_, v); }
  int get_wrap_type(int* v) const { return _api__get_texture_wrap_type(id_, v); }
  int set_wrap_type(int v) const { return _api__set_texture_wrap_type(id_, v); }
  int get_blend_type(int* v) const { return _api__get_texture_blend_type(id_, v); }
  int set_blend_type(int v) const { return _api__set_texture_blend_type(id_, v); }
  int get_map_pos_x(float* v) const { return _api__get_texture_map_pos_x(id_, v); }
  int set_map_pos_x(float v) const { return _api__set_texture_map_pos_x(id_, v); }
  int get_map_pos_y(float* v) const { return _api__get_texture_map_pos_y(id_, v); }
  int set_map_pos_y(float v) const { return _api__set_texture_map_pos_y(id_, v); }
  int get_map_rot_x(float* v) const { return _api__get_texture_map_rot_x(id_, v); }
  int set_map_rot_x(float v) const { return _api__set_texture_map_rot_x(id_, v); }
  int get_map_rot_y(float* v) const { return _api__get_texture_map_rot_y(id_, v); }
  int set_map_rot_y(float v) const { return _api__set_texture_map_rot_y(id_, v); }
  int get_map_rot_z(float* v) const { return _api__get_texture_map_rot_z(id_, v); }
  int set_map_rot_z(float v) const { return _api__set_texture_map_rot_z(id_, v); }
  int get_map_scale_x(float* v) const { return _api__get_texture_map_scale_x(id_, v); }
  int set_map_scale_x(float v) const { return _api__set_texture_map_scale_x(id_, v); }
  int get_map_scale_y(float* v) const { return _api__get_texture_map_scale_y(id_, v); }
  int set_map_scale_y(float v) const { return _api__set_texture_map_scale_y(id_, v); }
  int get_blend_value(float* v) const { return _api__get_texture_blend_value(id_, v); }
  int set_blend_value(float v) const { return _api__set_texture_blend_value(id_, v); }
  int get_effect_value(float* v) const { return _api__get_texture_effect_value(id_, v); }
  int set_effect_value(float v) const { return _api__set_texture_effect_value(id_, v); }
  // No setters pair with these; set_image_size is the call that takes both dimensions at once.
  int get_image_width(int* width) const { return _api__get_texture_image_width(id_, width); }
  int get_image_height(int* height) const { return _api__get_texture_image_height(id_, height); }
  int set_image_from_location(const char* location) const {
    return _api__set_texture_image_from_location(id_, location);
  }
  int set_optimize(int optimize) const { return _api__texture_set_optimize(id_, optimize); }
  // 16 floats, column-major.
  int get_matrix(float* matrix) const { return _api__get_texture_matrix(id_, matrix); }
  int set_image_size(int width, int height) const { return _api__set_texture_image_size(id_, width, height); }
  int draw(float x, float y, float scale) const { return _api__draw_texture(id_, x, y, scale); }
  // The region starts at (x, y, z) and spans width by height by depth; pixels goes to the host as
  // given, so the buffer must cover that region.
  int subtexload3D(int x, int y, int z, int width, int height, int depth, const void* pixels) const {
    return _api__texture__subtexload3D(id_, x, y, z, width, height, depth, pixels);
  }
  int reset_image2() const { return _api__reset_texture_image2(id_); }
  // This acts on the host object only; id_ is left as it was, so later calls through this handle
  // still pass the same id.
  int delete_texture() const { return _api__texture_delete_texture(id_); }

  int set_image_from_image(const IMAGE& image) const;
  int set_image2_from_image(const IMAGE& image) const;
  int get_image(IMAGE& image) const;
  int get_image2(IMAGE& image) const;

  // The host binds the caller's OBJECT by writing into its id slot; the create and delete calls
  // act on the texture itself and take no handle.
  int get_animation(OBJECT& animation) const { return _api__texture_get_animation(id_, animation.id_ptr()); }
  int create_animation() const { return _api__texture_create_animation(id_); }
  int delete_animation() const { return _api__texture_delete_animation(id_); }
};
