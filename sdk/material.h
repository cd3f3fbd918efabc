/*
 * Wraps a container's MATERIAL and EXPERT host objects as OBJECT handles. Each class first binds
 * its id_: locally, by path (MATERIAL only) or from a container. Every accessor then forwards id_
 * to one host getter or setter and returns that call's int result. Values pass through unchanged;
 * no range is checked or clamped here.
 */
#pragma once
// A container's material and its render expert settings. Material colours are packed colour
// words as the host keeps them; alpha runs from 0 to 100.
#include "sdk/object.h"

class MATERIAL : public OBJECT {
 public:
  static constexpr const char* type_name = "MATERIAL";
  static constexpr int code = 10;

  using OBJECT::OBJECT;

  int get_local() { return bind_local(type_name, code); }
  // Binds to a material named by path instead of the local or container one; EXPERT has no such
  // lookup.
  int get_by_name(const char* path) { return bind_by_name(path, type_name, code); }
  int get_from_container(const OBJECT& container) { return bind_from_container(container, type_name, code); }

  int set_enlighted(int v) const { return _api__set_material_enlighted(id_, v); }
  int get_enlighted(int* v) const { return _api__get_material_enlighted(id_, v); }
  // Each colour is one unsigned word passed unchanged; ambient, diffuse, specular and emission
  // take the same form.
  int set_color(unsigned color) const { return _api__set_material_color(id_, color); }
  int get_color(unsigned* color) const { return _api__get_material_color(id_, color); }
  int set_ambient(unsigned color) const { return _api__set_material_ambient(id_, color); }
  int get_ambient(unsigned* color) const { return _api__get_material_ambient(id_, color); }
  int set_diffuse(unsigned color) const { return _api__set_material_diffuse(id_, color); }
  int get_diffuse(unsigned* color) const { return _api__get_material_diffuse(id_, color); }
  int set_specular(unsigned color) const { return _api__set_material_specular(id_, color); }
  int get_specular(unsigned* color) const { return _api__get_material_specular(id_, color); }
  int set_emission(unsigned color) const { return _api__set_material_emission(id_, color); }
  int get_emission(unsigned* color) const { return _api__get_material_emission(id_, color); }
  // Alpha is a float handed over as is; nothing here clamps it, so callers must keep it within its
  // range.
  int set_alpha(float alpha) const { return _api__set_material_alpha(id_, alpha); }
  int get_alpha(float* alpha) const { return _api__get_material_alpha(id_, alpha); }
  int set_shininess(float v) const { return _api__set_material_shininess(id_, v); }
  int get_shininess(float* v) const { return _api__get_material_shininess(id_, v); }
  // Writes the animation's handle id into the given OBJECT, rebinding it. create_animation and
  // delete_animation take no handle and act through id_ alone.
  int get_animation(OBJECT& animation) const { return _api__material_get_animation(id_, animation.id_ptr()); }
  int create_animation() const { return _api__material_create_animation(id_); }
  int delete_animation() const { return _api__material_delete_animation(id_); }
};

class EXPERT : public OBJECT {
 public:
  static constexpr const char* type_name = "EXPERT";
  static constexpr int code = 11;

  using OBJECT::OBJECT;

  // Binds the render expert settings of the local container, or of a given container in the next
  // line.
  int get_local() { return bind_local(type_name, code); }
  int get_from_container(const OBJECT& container) { return bind_from_container(container, type_name, code); }

  // Switches such as backside, wireframe and mirror are plain ints passed to and from the host
  // unchanged.
  int get_backside(int* v) const { return _api__get_expert_backside(id_, v); }
  int set_backside(int v) const { return _api__set_expert_backside(id_, v); }
  int get_wireframe(int* v) const { return _api__get_expert_wireframe(id_, v); }
  int set_wireframe(int v) const { return _api__set_expert_wireframe(id_, v); }
  int get_outline(int* v) const { return _api__get_expert_outline(id_, v); }
  int set_outline(int v) const { return _api__set_expert_outline(id_, v); }
  int get_twosided_lighting(int* v) const { return _api__get_expert_twosided_lighting(id_, v); }
  int set_twosided_lighting(int v) const { return _api__set_expert_twosided_lighting(id_, v); }
  int get_zbuffer_draw(int* v) const { return _api__get_expert_zbuffer_draw(id_, v); }
  int set_zbuffer_draw(int v) const { return _api__set_expert_zbuffer_draw(id_, v); }
  int get_line_antialiasing(int* v) const { return _api__get_expert_line_antialiasing(id_, v); }
  int set_line_antialiasing(int v) const { return _api__set_expert_line_antialiasing(id_, v); }
  int get_separate_specular(int* v) const { return _api__get_expert_separate_specular(id_, v); }
  int set_separate_specular(int v) const { return _api__set_expert_separate_specular(id_, v); }
  // The wireframe width is the only float among the expert values; the rest are ints.
  int get_wireframe_width(float* v) const { return _api__get_expert_wireframe_width(id_, v); }
  int set_wireframe_width(float v) const { return _api__set_expert_wireframe_width(id_, v); }
  int get_mirror(int* v) const { return _api__get_expert_mirror(id_, v); }
  int set_mirror(int v) const { return _api__set_expert_mirror(id_, v); }
  // Render, transparency and shade modes are int codes passed through exactly as given.
  int get_render_mode(int* v) const { return _api__get_expert_render_mode(id_, v); }
  int set_render_mode(int v) const { return _api__set_expert_render_mode(id_, v); }
  int get_transparency_mode(int* v) const { return _api__get_expert_transparency_mode(id_, v); }
  int set_transparency_mode(int v) const { return _api__set_expert_transparency_mode(id_, v); }
  int get_shade_model(int* v) const { return _api__get_expert_shade_model(id_, v); }
  int set_shade_model(int v) const { return _api__set_expert_shade_model(id_, v); }
  // Takes the number of render loops as an int, with no bound check here.
  int set_nof_render_loops(int loops) const { return _api__expert_set_nof_render_loops(id_, loops); }
  int get_nof_render_loops(int* loops) const { return _api__expert_get_nof_render_loops(id_, loops); }
};
