/*
 * Wraps the host's geometry and mesh calls in two handle classes that pass their id_ as the first
 * argument. GEOMETRY binds through the OBJECT helpers with its own type_name and code, to the
 * local container, a named path or a given container. get_geomod then fills a GEOMOD, whose calls
 * walk and edit that geometry's meshes and vertices. Parameter records reach the instance through
 * get_params and set_params. Every other member forwards exactly one host call and returns the
 * host's int unchanged.
 */
#pragma once
// The geometry of a container (a geometry plug-in instance or one of the host's own geometries)
// and the mesh accessor GEOMOD.
#include "sdk/object.h"

class PLUGIN_PARAMETER;

// Mesh access: every operation forwards with the accessor's id first.
class GEOMOD : public OBJECT {
 public:
  using OBJECT::OBJECT;
  // Each GEOMOD member forwards its arguments unchanged, so the out-pointers must point at storage
  // the caller owns.
  int init() const { return _api__geomod_init(id_); }
  int next_mesh(int* mesh) const { return _api__geomod_next_mesh(id_, mesh); }
  int goto_mesh(int mesh, int* found) const { return _api__geomod_goto_mesh(id_, mesh, found); }
  int get_mesh_type(int mesh, int* type) const { return _api__geomod_get_mesh_type(id_, mesh, type); }
  // The name is spelled as the host call it forwards to.
  int get_num_mesh_verices(int mesh, int* count) const {
    return _api__geomod_get_num_mesh_verices(id_, mesh, count);
  }
  int next_vertex(int* vertex, int* more) const { return _api__geomod_next_vertex(id_, vertex, more); }
  int get_color(int mesh, float* rgba) const { return _api__geomod_get_color(id_, mesh, rgba); }
  int set_color(int mesh, const float* rgba) const { return _api__geomod_set_color(id_, mesh, rgba); }
  int goto_vertex(int mesh, int vertex, int* found) const {
    return _api__geomod_goto_vertex(id_, mesh, vertex, found);
  }
  // The bulk forms pass count and the buffer straight through; nothing here checks that v is large
  // enough for count entries.
  int get_vertices(int mesh, int count, float* v) const { return _api__geomod_get_vertices(id_, mesh, count, v); }
  int set_vertices(int mesh, int count, const float* v) const { return _api__geomod_set_vertices(id_, mesh, count, v); }
  int get_normals(int mesh, int count, float* v) const { return _api__geomod_get_normals(id_, mesh, count, v); }
  int set_normals(int mesh, int count, const float* v) const { return _api__geomod_set_normals(id_, mesh, count, v); }
  int get_tex_coords(int mesh, int count, float* v) const { return _api__geomod_get_tex_coords(id_, mesh, count, v); }
  int set_tex_coords(int mesh, int count, const float* v) const { return _api__geomod_set_tex_coords(id_, mesh, count, v); }
  int get_colors(int mesh, int count, float* v) const { return _api__geomod_get_colors(id_, mesh, count, v); }
  int set_colors(int mesh, int count, const float* v) const { return _api__geomod_set_colors(id_, mesh, count, v); }
  int get_tex_coord(int vertex, float* u, float* v) const { return _api__geomod_get_tex_coord(id_, vertex, u, v); }
  int set_tex_coord(int vertex, float u, float v) const { return _api__geomod_set_tex_coord(id_, vertex, u, v); }
  // Unlike the forms above, these take no mesh or vertex number and pass only the accessor's id
  // with the coordinates.
  int get_vertex(float* x, float* y, float* z) const { return _api__geomod_get_vertex(id_, x, y, z); }
  int set_vertex(float x, float y, float z) const { return _api__geomod_set_vertex(id_, x, y, z); }
  int get_normal(float* x, float* y, float* z) const { return _api__geomod_get_normal(id_, x, y, z); }
  int set_normal(float x, float y, float z) const { return _api__geomod_set_normal(id_, x, y, z); }
  // Fills five counts in one call: meshes, vertices, normals, texture coordinates and colors.
  int get_info(int* meshes, int* vertices, int* normals, int* tex_coords, int* colors) const {
    return _api__geomod_get_info(id_, meshes, vertices, normals, tex_coords, colors);
  }
};

class GEOMETRY : public OBJECT {
 public:
  // Together with code, this tag is handed to every OBJECT binding helper that the three binders
  // below call.
  static constexpr const char* type_name = "GEOM";
  static constexpr int code = 50;

  using OBJECT::OBJECT;

  // All three binders return the helper's answer; they differ only in what they bind from.
  int get_local() { return bind_local(type_name, code); }
  int get_by_name(const char* path) { return bind_by_name(path, type_name, code); }
  int get_from_container(const OBJECT& container) {
    return bind_from_container(container, type_name, code);
  }

  // As FUNCTION::get_params and FUNCTION::set_params; a character-property record is read and
  // written per character through the host's text-property calls.
  int get_params(PLUGIN_PARAMETER& record) const;
  // Const, like the read: each takes the record and changes nothing in the handle itself.
  int set_params(const PLUGIN_PARAMETER& record) const;

  int get_type(const char** name) const { return _api__get_geom_type(id_, name); }
  // Tells the host that the geometry must be built again (PLUGIN_NEW_GEOM).
  int set_changed() const { return _api__set_geom_changed(id_); }
  int rebuild() const { return _api__rebuild_geom(id_); }
  int set_texcoord_scale(float scale) const { return _api__set_geom_texcoord_scale(id_, scale); }
  int get_texcoord_scale(float* scale) const { return _api__get_geom_texcoord_scale(id_, scale); }
  // There is one host setter for both settings, while the read side offers only get_detail.
  int set_detail_or_fontstyle(int value) const { return _api__set_geom_detail_or_fontstyle(id_, value); }
  int get_detail(int* value) const { return _api__get_geom_detail(id_, value); }
  int dispatcher(int message, zel_word argument1, zel_word argument2) const {
    return _api__geom_dispatcher(id_, message, argument1, argument2);
  }
  // The host writes the new accessor's id through geomod.id_ptr(), which binds the GEOMOD passed
  // in.
  int get_geomod(int mesh_kind, int flags, GEOMOD& geomod) const {
    return _api__get_geom_geomod(id_, mesh_kind, flags, geomod.id_ptr());
  }

  // animation: an ANIMATION handle.
  int get_animation(OBJECT& animation) const {
    // The animation handle is bound the same way, through its id pointer.
    return _api__geometry_get_animation(id_, animation.id_ptr());
  }
  int create_animation() const { return _api__geometry_create_animation(id_); }
  int delete_animation() const { return _api__geometry_delete_animation(id_); }
};
