/*
 * Declares handles over a host container id and two views of that same id. CONTAINER's binders and
 * walks rewrite id_ through the host, and its const members only read id_ and return the host's
 * int unchanged. PROJECTOR and PROJECTION_TARGET are not separate host objects: they take a
 * container's id only after the host confirms that the container carries the part, and otherwise
 * hold -1, which turns each of their calls into a plain 0. GEOMETRY and FUNCTION are the only
 * sub-object kinds with typed parameters here.
 */
#pragma once
// The container wrapper and the projector wrappers.
//
// Operations forward to the host call they are named after (_api__container_<name>) with the
// container's id first. Sub-objects that belong to other wrapper families (POSITION, MATERIAL,
// DIRECTOR, ANIMATION, ...) are passed as OBJECT: "get" operations hand the host the address of
// that handle's id, so the host binds it; "set" operations hand it the handle's id.
#include "sdk/function.h"
#include "sdk/geometry.h"
#include "sdk/object.h"

// Declared ahead because CONTAINER's projector members take them by reference, while their full
// classes follow CONTAINER, whose type their get_from_container needs.
class PROJECTOR;
class PROJECTION_TARGET;

// Non-const members write id_, either through OBJECT's bind helpers or by handing &id_ to the
// host; const members leave the handle as it is.
class CONTAINER : public OBJECT {
 public:
  // type_name and code travel together to OBJECT's bind helpers in get_local, get_by_name and
  // get_global.
  static constexpr const char* type_name = "";  // the container's type name is empty
  static constexpr int code = 2;
  // get_function_plugins never asks the host for more functions than this.
  static constexpr int max_function_plugins = 999;

  using OBJECT::OBJECT;

  // ---- binders ----
  int get_local() { return bind_local(type_name, code); }
  // "#17" binds object 17; any other text is a container path.
  int get_by_name(const char* path);
  // The host's answer is stored as id_ and returned, so the result is the new id itself, not a
  // success flag.
  int get_by_object_id(int n) { return id_ = _api__get_objectid_from_objectid(n); }
  // name is looked up as a global together with the container's type name and code.
  int get_global(const char* name) { return bind_global(name, type_name, code); }

  // ---- walks: the handle becomes the sibling, parent or first child, or no object ----
  int next() { return _api__container_next(&id_); }
  // Like next, these walks let the host overwrite id_ in place; keep get_id() beforehand if the
  // starting container is still needed.
  int prev() { return _api__container_prev(&id_); }
  int level_up() { return _api__container_level_up(&id_); }
  int level_down() { return _api__container_level_down(&id_); }
  // level_up_2 climbs out of a merged object to its holder where level_up stops.
  int level_up_2() { return _api__container_level_up_2(&id_); }
  // The downward counterpart of level_up_2, rewriting id_ the same way.
  int level_down_2() { return _api__container_level_down_2(&id_); }
  // The handle becomes the new container.
  int add_mode_1() { return _api__container_add(&id_, 1); }
  // These differ from add_mode_1 only in the mode number handed to the same host call; each leaves
  // the handle on the new container, no longer on the one it was called on.
  int add_mode_2() { return _api__container_add(&id_, 2); }
  int add_mode_3() { return _api__container_add(&id_, 3); }
  // Uses the same 1 to 3 numbering as the add modes and, being const, leaves id_ unchanged.
  int has_neighbour_1() const { return _api__container_has_neighbour(id_, 1); }
  int has_neighbour_2() const { return _api__container_has_neighbour(id_, 2); }
  int has_neighbour_3() const { return _api__container_has_neighbour(id_, 3); }
  // This container's id goes first, the other's second and n last; neither handle is rebound by
  // move or copy.
  int move(const CONTAINER& other, int n) const { return _api__container_move(id_, other.id_, n); }
  int copy(const CONTAINER& other, int n) const { return _api__container_copy(id_, other.id_, n); }

  // ---- function plug-ins ----
  // Nonzero when the container carries a function plug-in of that name.
  int get_function(FUNCTION& function, const char* name) const {
    // The host binds the handle through id_ptr(); only the return value tells whether a function
    // of that name was found, so check it before using the handle.
    return _api__container_get_function(id_, function.id_ptr(), name);
  }
  // Fills functions with up to n handles, up to and including the first that is no object;
  // 1, or 0 when the host fails.
  int get_function_plugins(FUNCTION* functions, int n) const;
  // name such as "BUILT_IN*FUNCTION*Elmora".
  int create_function(const char* name) const { return _api__container_create_function(id_, name); }
  // Takes the same form of name as create_function.
  int delete_function(const char* name) const { return _api__container_delete_function(id_, name); }

  // ---- projector ----
  int get_projector(PROJECTOR& projector) const;
  // Both give the handle this container's id after the host confirms the part, and return 0 with
  // the handle untouched otherwise.
  int get_projection_target(PROJECTION_TARGET& target) const;
  // Moves the projector's mask and field of view onto this container.
  int take_projector(PROJECTOR& projector) const;
  // Like take_projector but carries only the mask; afterwards the handle names this container, so
  // its former container is no longer reached through it.
  int take_projector_mask(PROJECTOR& projector) const;

  // ---- plain, no argument ----
  int delete_container() const { return _api__container_delete(id_); }
  // Like delete_container above, this is const and leaves id_ as it was; rebind the handle before
  // using it after deleting its container.
  int delete_under() const { return _api__container_delete_under(id_); }
  int reset_bounding_box() const { return _api__container_reset_bounding_box(id_); }
  // The create_ and delete_ calls for parts pass only the id; a created part is reached afterwards
  // with the matching get_ call and a handle.
  int create_key() const { return _api__container_create_key(id_); }
  int create_alpha() const { return _api__container_create_alpha(id_); }
  int create_projector() const { return _api__container_create_projector(id_); }
  int create_projection_target() const { return _api__container_create_projection_target(id_); }
  int create_expert() const { return _api__container_create_expert(id_); }
  int create_mask() const { return _api__container_create_mask(id_); }
  int create_mask_target() const { return _api__container_create_mask_target(id_); }
  int create_clipper_target() const { return _api__container_create_clipper_target(id_); }
  int create_window_mask() const { return _api__container_create_window_mask(id_); }
  int create_georef() const { return _api__container_create_georef(id_); }
  int delete_material() const { return _api__container_delete_material(id_); }
  int delete_geometry() const { return _api__container_delete_geometry(id_); }
  int delete_key() const { return _api__container_delete_key(id_); }
  int delete_alpha() const { return _api__container_delete_alpha(id_); }
  int delete_texture() const { return _api__container_delete_texture(id_); }
  int delete_projector() const { return _api__container_delete_projector(id_); }
  int delete_projection_target() const { return _api__container_delete_projection_target(id_); }
  int delete_expert() const { return _api__container_delete_expert(id_); }
  int delete_mask() const { return _api__container_delete_mask(id_); }
  int delete_mask_target() const { return _api__container_delete_mask_target(id_); }
  int delete_clipper_target() const { return _api__container_delete_clipper_target(id_); }
  int delete_window_mask() const { return _api__container_delete_window_mask(id_); }
  int delete_georef() const { return _api__container_delete_georef(id_); }
  int is_geo_image() const { return _api__container_is_geo_image(id_); }
  // Returns the order as the call's own result rather than through a pointer; set_rotations_order
  // hands it back.
  int get_rotations_order() const { return _api__container_get_rotations_order(id_); }
  int create_animation() const { return _api__container_create_animation(id_); }
  int delete_animation() const { return _api__container_delete_animation(id_); }
  int face_camera() const { return _api__container_face_camera(id_); }

  // ---- plain, one argument ----
  int get_edited(int* edited) const { return _api__container_get_edited(id_, edited); }
  // The return is the host's status; a getter's value comes only through its pointer.
  int set_active(int active) const { return _api__container_set_active(id_, active); }
  int get_active(int* active) const { return _api__container_get_active(id_, active); }
  int set_show(int show) const { return _api__container_set_show(id_, show); }
  int get_show(int* show) const { return _api__container_get_show(id_, show); }
  int set_pickable(int flag) const { return _api__container_set_pickable(id_, flag); }
  int get_pickable(int* flag) const { return _api__container_get_pickable(id_, flag); }
  int set_name(const char* name) const { return _api__container_set_name(id_, name); }
  // The host writes a pointer to the name text, or none; the text belongs to the host.
  int get_name(const char** name) const { return _api__container_get_name(id_, name); }
  // Each set_..._active flag has a get_..._active partner below that reads it back through a
  // pointer.
  int set_alpha_active(int f) const { return _api__container_set_alpha_active(id_, f); }
  int set_key_active(int f) const { return _api__container_set_key_active(id_, f); }
  int set_expert_active(int f) const { return _api__container_set_expert_active(id_, f); }
  int set_mask_active(int f) const { return _api__container_set_mask_active(id_, f); }
  int set_mask_target_active(int f) const { return _api__container_set_mask_target_active(id_, f); }
  int set_clipper_target_active(int f) const { return _api__container_set_clipper_target_active(id_, f); }
  int set_window_mask_active(int f) const { return _api__container_set_window_mask_active(id_, f); }
  int set_georef_active(int f) const { return _api__container_set_georef_active(id_, f); }
  int set_geometry_active(int f) const { return _api__container_set_geometry_active(id_, f); }
  int get_expert_active(int* f) const { return _api__container_get_expert_active(id_, f); }
  int get_mask_active(int* f) const { return _api__container_get_mask_active(id_, f); }
  int get_mask_target_active(int* f) const { return _api__container_get_mask_target_active(id_, f); }
  int get_clipper_target_active(int* f) const { return _api__container_get_clipper_target_active(id_, f); }
  int get_window_mask_active(int* f) const { return _api__container_get_window_mask_active(id_, f); }
  int get_georef_active(int* f) const { return _api__container_get_georef_active(id_, f); }
  int set_open(int f) const { return _api__container_set_open(id_, f); }
  int get_open(int* f) const { return _api__container_get_open(id_, f); }
  // name such as "MATERIAL*" or "BUILT_IN*GEOM*Rectangle".
  int create_material(const char* name) const { return _api__container_create_material(id_, name); }
  // Take the same form of name as create_material.
  int create_geometry(const char* name) const { return _api__container_create_geometry(id_, name); }
  int create_texture(const char* name) const { return _api__container_create_texture(id_, name); }
  // Takes an image's id rather than a name.
  int create_texture_from_image_id(int image) const {
    return _api__container_create_texture_from_image_id(id_, image);
  }
  // index is the same slot number that create_multi_texture, get_multi_texture and
  // set_multi_texture use.
  int delete_multi_texture(int index) const { return _api__container_delete_multi_texture(id_, index); }
  int get_alpha_active(int* f) const { return _api__container_get_alpha_active(id_, f); }
  int get_key_active(int* f) const { return _api__container_get_key_active(id_, f); }
  int get_geometry_active(int* f) const { return _api__container_get_geometry_active(id_, f); }
  // 16 floats, column-major.
  int get_transformation_matrix(float* m) const { return _api__container_get_transformation_matrix(id_, m); }
  // m must hold the same 16 floats, in the layout that get_transformation_matrix fills.
  int set_transformation_matrix(const float* m) const { return _api__container_set_transformation_matrix(id_, m); }
  int get_inverse_matrix(float* m) const { return _api__container_get_inverse_matrix(id_, m); }
  int set_force_transparency(int f) const { return _api__container_set_force_transparency(id_, f); }
  int get_force_transparency(int* f) const { return _api__container_get_force_transparency(id_, f); }
  // viewport is the same number that set_viewport_mask takes.
  int reset_viewport_mask(int viewport) const { return _api__container_reset_viewport_mask(id_, viewport); }
  int set_rotations_order(int order) const { return _api__container_set_rotations_order(id_, order); }
  int set_draw_geometry_active(int f) const { return _api__container_set_draw_geometry_active(id_, f); }
  int get_draw_geometry_active(int* f) const { return _api__container_get_draw_geometry_active(id_, f); }
  int get_render_loop_index(int* index) const { return _api__container_get_render_loop_index(id_, index); }
  // flags are passed to the host as given, as are render_geometry's.
  int render(int flags) const { return _api__container_render(id_, flags); }
  int render_geometry(int flags) const { return _api__container_render_geometry(id_, flags); }

  // ---- plain, several arguments ----
  int create_multi_texture(int index, const char* name) const {
    // The index comes before the name here, while set_multi_texture takes the handle before the
    // index.
    return _api__container_create_multi_texture(id_, index, name);
  }
  int create_multi_texture_from_image_id(int index, int image) const {
    return _api__container_create_multi_texture_from_image_id(id_, index, image);
  }
  int set_viewport_mask(int viewport, int flag) const {
    return _api__container_set_viewport_mask(id_, viewport, flag);
  }
  // Takes x and y only, while get_screen_position writes x, y and z.
  int set_screen_position(float x, float y) const { return _api__container_set_screen_position(id_, x, y); }
  int set_screen_size(float w, float h) const { return _api__container_set_screen_size(id_, w, h); }
  // Reads back what set_screen_size sets, through two pointers.
  int get_screen_size(float* w, float* h) const { return _api__container_get_screen_size(id_, w, h); }
  int get_absolute_position(float* x, float* y, float* z) const {
    return _api__container_get_absolute_position(id_, x, y, z);
  }
  int get_absolute_rotation(float* x, float* y, float* z) const {
    return _api__container_get_absolute_rotation(id_, x, y, z);
  }
  int get_absolute_scaling(float* x, float* y, float* z) const {
    return _api__container_get_absolute_scaling(id_, x, y, z);
  }
  int get_screen_position(float* x, float* y, float* z) const {
    return _api__container_get_screen_position(id_, x, y, z);
  }
  // Writes two longitude and latitude corners as doubles, while get_bounding_box writes floats.
  int geo_get_bbox(double* lon1, double* lat1, double* lon2, double* lat2) const {
    return _api__container_geo_get_bbox(id_, lon1, lat1, lon2, lat2);
  }
  // Minimum corner, then maximum corner.
  int get_bounding_box(float* x1, float* y1, float* z1, float* x2, float* y2, float* z2) const {
    return _api__container_get_bounding_box(id_, x1, y1, z1, x2, y2, z2);
  }
  // Same six outputs, in the same minimum-then-maximum order, as get_bounding_box.
  int get_bounding_box_no_inactive_nodes(float* x1, float* y1, float* z1, float* x2, float* y2,
                                         float* z2) const {
    return _api__container_get_bounding_box_no_inactive_nodes(id_, x1, y1, z1, x2, y2, z2);
  }
  // Takes the corners by value in the order that get_bounding_box writes them.
  int set_bounding_box(float x1, float y1, float z1, float x2, float y2, float z2) const {
    return _api__container_set_bounding_box(id_, x1, y1, z1, x2, y2, z2);
  }
  // Float x, y and z go in and double longitude, latitude and altitude come out; the four variants
  // differ only in the host call they reach.
  int geo_rs2llz(float x, float y, float z, double* lon, double* lat, double* alt) const {
    return _api__container_geo_rs2llz(id_, x, y, z, lon, lat, alt);
  }
  int geo_rs2llzLocal(float x, float y, float z, double* lon, double* lat, double* alt) const {
    return _api__container_geo_rs2llzLocal(id_, x, y, z, lon, lat, alt);
  }
  int geo_rs2llzNormalized(float x, float y, float z, double* lon, double* lat, double* alt) const {
    return _api__container_geo_rs2llzNormalized(id_, x, y, z, lon, lat, alt);
  }
  int geo_rs2llzModel(float x, float y, float z, double* lon, double* lat, double* alt) const {
    return _api__container_geo_rs2llzModel(id_, x, y, z, lon, lat, alt);
  }
  // The reverse direction: doubles go in and floats come out, with the same four variants as
  // geo_rs2llz.
  int geo_llz2rs(double lon, double lat, double alt, float* x, float* y, float* z) const {
    return _api__container_geo_llz2rs(id_, lon, lat, alt, x, y, z);
  }
  int geo_llz2rsLocal(double lon, double lat, double alt, float* x, float* y, float* z) const {
    return _api__container_geo_llz2rsLocal(id_, lon, lat, alt, x, y, z);
  }
  int geo_llz2rsNormalized(double lon, double lat, double alt, float* x, float* y, float* z) const {
    return _api__container_geo_llz2rsNormalized(id_, lon, lat, alt, x, y, z);
  }
  int geo_llz2rsModel(double lon, double lat, double alt, float* x, float* y, float* z) const {
    return _api__container_geo_llz2rsModel(id_, lon, lat, alt, x, y, z);
  }

  // ---- related object out: the host binds the given handle ----
  int get_position(OBJECT& h) const { return _api__container_get_position(id_, h.id_ptr()); }
  // Each of these binds the given handle by letting the host write through id_ptr(), overwriting
  // its previous id; any OBJECT is accepted, so the caller picks a wrapper that fits the part.
  int get_rotation(OBJECT& h) const { return _api__container_get_rotation(id_, h.id_ptr()); }
  int get_scaling(OBJECT& h) const { return _api__container_get_scaling(id_, h.id_ptr()); }
  int get_center(OBJECT& h) const { return _api__container_get_center(id_, h.id_ptr()); }
  int get_alpha(OBJECT& h) const { return _api__container_get_alpha(id_, h.id_ptr()); }
  int get_key(OBJECT& h) const { return _api__container_get_key(id_, h.id_ptr()); }
  int get_material(OBJECT& h) const { return _api__container_get_material(id_, h.id_ptr()); }
  // The only getter here that requires a GEOMETRY handle rather than any OBJECT.
  int get_geometry(GEOMETRY& h) const { return _api__container_get_geometry(id_, h.id_ptr()); }
  int get_texture(OBJECT& h) const { return _api__container_get_texture(id_, h.id_ptr()); }
  int get_multi_texture(int index, OBJECT& h) const {
    return _api__container_get_multi_texture(id_, index, h.id_ptr());
  }
  int get_expert(OBJECT& h) const { return _api__container_get_expert(id_, h.id_ptr()); }
  int get_mask(OBJECT& h) const { return _api__container_get_mask(id_, h.id_ptr()); }
  int get_mask_target(OBJECT& h) const { return _api__container_get_mask_target(id_, h.id_ptr()); }
  int get_clipper_target(OBJECT& h) const { return _api__container_get_clipper_target(id_, h.id_ptr()); }
  int get_window_mask(OBJECT& h) const { return _api__container_get_window_mask(id_, h.id_ptr()); }
  int get_georef(OBJECT& h) const { return _api__container_get_georef(id_, h.id_ptr()); }
  // mode follows the handle and goes to the host as given.
  int get_georefClosest(OBJECT& h, int mode) const {
    return _api__container_get_georefClosest(id_, h.id_ptr(), mode);
  }
  // Nonzero when the container has a director.
  int get_director(OBJECT& h) const { return _api__container_get_director(id_, h.id_ptr()); }
  // Binds the handle the same way as get_director.
  int get_animation(OBJECT& h) const { return _api__container_get_animation(id_, h.id_ptr()); }

  // ---- related object in: the host receives the handle's id ----
  int copy_props(const OBJECT& from) const { return _api__container_copy_props(id_, from.get_id()); }
  // Each setter sends h.get_id() as it stands, with no check of its own: a handle at -1 sends -1.
  int set_position(const OBJECT& h) const { return _api__container_set_position(id_, h.get_id()); }
  int set_rotation(const OBJECT& h) const { return _api__container_set_rotation(id_, h.get_id()); }
  int set_scaling(const OBJECT& h) const { return _api__container_set_scaling(id_, h.get_id()); }
  int set_center(const OBJECT& h) const { return _api__container_set_center(id_, h.get_id()); }
  int set_alpha(const OBJECT& h) const { return _api__container_set_alpha(id_, h.get_id()); }
  int set_key(const OBJECT& h) const { return _api__container_set_key(id_, h.get_id()); }
  int set_material(const OBJECT& h) const { return _api__container_set_material(id_, h.get_id()); }
  int set_geometry(const OBJECT& h) const { return _api__container_set_geometry(id_, h.get_id()); }
  int set_texture(const OBJECT& h) const { return _api__container_set_texture(id_, h.get_id()); }
  // The handle comes before the index, the reverse of get_multi_texture.
  int set_multi_texture(const OBJECT& h, int index) const {
    return _api__container_set_multi_texture(id_, h.get_id(), index);
  }
  int set_expert(const OBJECT& h) const { return _api__container_set_expert(id_, h.get_id()); }
  int set_mask(const OBJECT& h) const { return _api__container_set_mask(id_, h.get_id()); }
  int set_mask_target(const OBJECT& h) const { return _api__container_set_mask_target(id_, h.get_id()); }
  int set_clipper_target(const OBJECT& h) const { return _api__container_set_clipper_target(id_, h.get_id()); }
  int set_window_mask(const OBJECT& h) const { return _api__container_set_window_mask(id_, h.get_id()); }
  int set_georef(const OBJECT& h) const { return _api__container_set_georef(id_, h.get_id()); }
  // The counterpart of get_director.
  int set_director(const OBJECT& h) const { return _api__container_set_director(id_, h.get_id()); }
};

// A container that carries a projector. Every operation answers 0 without calling the host
// while the handle is no object (-1).
class PROJECTOR : public OBJECT {
 public:
  using OBJECT::OBJECT;
  // Keeps the own container only when it has a projector; returns that confirmation.
  int get_local();
  // Stores the container's id or -1 according to the host's answer, and returns that answer.
  int get_from_container(const CONTAINER& container);

  // Only -1 counts as no object here; any other id goes to the host.
  int get_fovy(float* v) const { return id_ == -1 ? 0 : _api__container_get_projector_fovy(id_, v); }
  int set_fovy(float v) const { return id_ == -1 ? 0 : _api__container_set_projector_fovy(id_, v); }
  int get_tex_scale(float* v) const { return id_ == -1 ? 0 : _api__container_get_projector_tex_scale(id_, v); }
  int set_tex_scale(float v) const { return id_ == -1 ? 0 : _api__container_set_projector_tex_scale(id_, v); }
  int get_tex_bias(float* v) const { return id_ == -1 ? 0 : _api__container_get_projector_tex_bias(id_, v); }
  int set_tex_bias(float v) const { return id_ == -1 ? 0 : _api__container_set_projector_tex_bias(id_, v); }
  // The mask and, through get_fovy, the field of view are the values that
  // CONTAINER::take_projector carries over to a new container.
  int get_mask(int* v) const { return id_ == -1 ? 0 : _api__container_get_projector_mask(id_, v); }
  int set_mask(int v) const { return id_ == -1 ? 0 : _api__container_set_projector_mask(id_, v); }
};

// A container that carries a projection target; the same rules as PROJECTOR.
class PROJECTION_TARGET : public OBJECT {
 public:
  using OBJECT::OBJECT;
  // Works as PROJECTOR::get_local does, but asks whether the container carries a projection
  // target.
  int get_local();
  int get_from_container(const CONTAINER& container);

  // A mask of its own, read and written through host calls separate from PROJECTOR's.
  int get_mask(int* v) const { return id_ == -1 ? 0 : _api__container_get_projection_target_mask(id_, v); }
  int set_mask(int v) const { return id_ == -1 ? 0 : _api__container_set_projection_target_mask(id_, v); }
};
