#pragma once
// The scene as a whole, its stage and the stage's directors.
//
// Operations forward to the host call they are named after (_api__scene_<name>,
// _api__stage_<name>, _api__director_<name>) with the handle's id first and pass the host's
// answer back. Times are seconds on the director's time line.
#include "sdk/container.h"
#include "sdk/function.h"
#include "sdk/math/vector.h"
#include "sdk/object.h"

class STAGE;
class DIRECTOR;

class SCENE : public OBJECT {
 public:
  static constexpr const char* type_name = "SCENE";
  static constexpr int code = 0;

  using OBJECT::OBJECT;

  // The scene of the calling plug-in instance.
  int get_local() { return id_ = _api__get_sceneid_local(); }
  // The first container of the scene's tree; the host's answer, nonzero when there is one.
  int get_root(CONTAINER& root) const;
  // The n-th container at the top of the tree (from 0).
  int get_container(int n, CONTAINER& container) const;

  // The scene's own function plug-ins (not on any container).
  int get_function(FUNCTION& function, const char* name) const {
    return _api__get_scene_function(id_, function.id_ptr(), name);
  }
  // name such as "BUILT_IN*FUNCTION*Hoardex".
  int create_function(const char* name) const { return _api__scene_create_function(id_, name); }
  int delete_function(const char* name) const { return _api__scene_delete_function(id_, name); }
  int get_stage(STAGE& stage) const;
  // The host writes a pointer to the name text; the text belongs to the host.
  int get_name(const char** name) const { return _api__scene_get_name(id_, name); }
  // Asks for the next field to be drawn; concerns the host, not this scene.
  static int redraw() { return _api__scene_redraw(); }
  // A director of that name on the scene's stage (STAGE::add_director); the host's answer.
  static int add_director(const SCENE& scene, const char* name);

  // ---- scene-to-video channels ----
  // 1 and the channel's position in v when the host answers, else 0 and v untouched.
  int s2v_get_pos(int index, VECTOR3& v) const;
  int s2v_set_pos(int index, const VECTOR3& v) const {
    return _api__scene_s2v_set_pos(id_, index, v.x, v.y, v.z);
  }
  int s2v_get_center(int index, VECTOR3& v) const;
  int s2v_set_center(int index, const VECTOR3& v) const {
    return _api__scene_s2v_set_center(id_, index, v.x, v.y, v.z);
  }
  int s2v_get_index(int* index) const { return _api__scene_s2v_get_index(id_, index); }
  int s2v_set_index(int index) const { return _api__scene_s2v_set_index(id_, index); }
  int s2v_get_name(int index, const char** name) const { return _api__scene_s2v_get_name(id_, index, name); }
  int s2v_set_name(int index, const char* name) const { return _api__scene_s2v_set_name(id_, index, name); }
  int s2v_get_rot(int index, float* rotation) const { return _api__scene_s2v_get_rot(id_, index, rotation); }
  int s2v_set_rot(int index, const float* rotation) const {
    return _api__scene_s2v_set_rot(id_, index, rotation);
  }

  // ---- automatic keying of the edited scene: no scene id ----
  static int get_auto_key_active(int* active) { return _api__get_scene_auto_key_active(active); }
  static int set_auto_key_active(int active) { return _api__set_scene_auto_key_active(active); }
  static int get_auto_key_position(int* position) { return _api__get_scene_auto_key_position(position); }
  static int set_auto_key_position(int position) { return _api__set_scene_auto_key_position(position); }

  // ---- plain ----
  int has_root() const { return _api__scene_has_root(id_); }
  int create_root() const { return _api__scene_create_root(id_); }
  int get_background_image_active(int* v) const { return _api__get_scene_background_image_active(id_, v); }
  int set_background_image_active(int v) const { return _api__set_scene_background_image_active(id_, v); }
  int get_alpha_clear_value(float* v) const { return _api__get_scene_alpha_clear_value(id_, v); }
  int set_alpha_clear_value(float v) const { return _api__set_scene_alpha_clear_value(id_, v); }
  int set_background_alpha(float v) const { return _api__set_scene_background_alpha(id_, v); }
  int get_current_camera(int* number) const { return _api__get_scene_current_camera(id_, number); }
  int set_current_camera(int number) const { return _api__set_scene_current_camera(id_, number); }
  int set_culling(int v) const { return _api__scene_set_culling(id_, v); }
  int get_culling(int* v) const { return _api__scene_get_culling(id_, v); }
  int set_sort_priority_list(const char* list) const { return _api__scene_set_sort_priority_list(id_, list); }
  int get_sort_priority_list(const char** list) const { return _api__scene_get_sort_priority_list(id_, list); }
  int set_depth_buffer_state(int v) const { return _api__scene_set_depth_buffer_state(id_, v); }
  int get_depth_buffer_state(int* v) const { return _api__scene_get_depth_buffer_state(id_, v); }
  int set_use_relevant_area(int v) const { return _api__scene_set_use_relevant_area(id_, v); }
  int get_use_relevant_area(int* v) const { return _api__scene_get_use_relevant_area(id_, v); }
  int get_video_format(int* format, int* mode) const { return _api__get_scene_video_format(id_, format, mode); }
  int set_video_format(int format, int mode) const { return _api__set_scene_video_format(id_, format, mode); }
  int get_video_download(int* download, int* mode) const {
    return _api__get_scene_video_download(id_, download, mode);
  }
  int set_video_download(int download, int mode) const {
    return _api__set_scene_video_download(id_, download, mode);
  }
  int set_zsort(int zsort, int mode) const { return _api__scene_set_zsort(id_, zsort, mode); }
  int get_zsort(int* zsort, int* mode) const { return _api__scene_get_zsort(id_, zsort, mode); }
  int set_relevant_area(int x, int y, int width, int height) const {
    return _api__scene_set_relevant_area(id_, x, y, width, height);
  }
  int get_relevant_area(int* x, int* y, int* width, int* height) const {
    return _api__scene_get_relevant_area(id_, x, y, width, height);
  }

  // ---- related objects ----
  int get_background_color(OBJECT& color) const {
    return _api__get_scene_background_color(id_, color.id_ptr());
  }
  int get_background_image(OBJECT& image) const {
    return _api__get_scene_background_image(id_, image.id_ptr());
  }
  // camera: a CAMERA handle; number as for CAMERA::get_by_number.
  int get_camera(OBJECT& camera, int number) const {
    return _api__scene_get_camera(id_, camera.id_ptr(), number);
  }
  int set_background_color(const OBJECT& color) const {
    return _api__set_scene_background_color(id_, color.get_id());
  }
  int set_background_image(const OBJECT& image) const {
    return _api__set_scene_background_image(id_, image.get_id());
  }
};

class DIRECTOR : public OBJECT {
 public:
  static constexpr const char* type_name = "DIRECTOR";
  static constexpr int code = 41;

  using OBJECT::OBJECT;

  int get_from_container(const CONTAINER& container) { return bind_from_container(container, type_name, code); }
  // A director of the calling plug-in's scene by name.
  int get_by_name(const char* name) { return id_ = _api__get_director_id_by_name(name); }

  int start_animation() const { return _api__director_start_animation(id_); }
  int start_animation_rev() const { return _api__director_start_animation_rev(id_); }
  int stop_animation() const { return _api__director_stop_animation(id_); }
  int continue_animation() const { return _api__director_continue_animation(id_); }
  int continue_animation_rev() const { return _api__director_continue_animation_rev(id_); }
  int set_name(const char* name) const { return _api__director_set_name(id_, name); }
  // The host writes a pointer to the name text; the text belongs to the host.
  int get_name(const char** name) const { return _api__director_get_name(id_, name); }
  int get_animation_frame(double* time) const { return _api__director_get_animation_frame(id_, time); }
  int set_animation_frame(double time) const { return _api__director_set_animation_frame(id_, time); }
  int get_timeline(double* length) const { return _api__director_get_timeline(id_, length); }
  int set_timeline(double length) const { return _api__director_set_timeline(id_, length); }
  int get_offset(double* offset) const { return _api__director_get_offset(id_, offset); }
  int set_offset(double offset) const { return _api__director_set_offset(id_, offset); }
};

// Bound by SCENE::get_stage.
class STAGE : public OBJECT {
 public:
  using OBJECT::OBJECT;

  // Binds director to the director of that name; whether it is then valid.
  int find_director(const char* name, DIRECTOR& director) const;
  // Adds a director of that name and binds director to it; the host's answer.
  int add_director(const char* name, DIRECTOR& director) const {
    return _api__stage_add_director(id_, name, director.id_ptr());
  }

  int start_animation() const { return _api__stage_start_animation(id_); }
  int start_animation_rev() const { return _api__stage_start_animation_rev(id_); }
  int stop_animation() const { return _api__stage_stop_animation(id_); }
  int continue_animation() const { return _api__stage_continue_animation(id_); }
  int continue_animation_rev() const { return _api__stage_continue_animation_rev(id_); }
  int get_animation_frame(double* time) const { return _api__stage_get_animation_frame(id_, time); }
  int set_animation_frame(double time) const { return _api__stage_set_animation_frame(id_, time); }
  int get_timeline(double* length) const { return _api__stage_get_timeline(id_, length); }
  int set_timeline(double length) const { return _api__stage_set_timeline(id_, length); }
  // The time the last show command put the stage at (post recording and editing out of order).
  int get_time_set_by_show_command(double* time) const {
    return _api__stage_get_time_set_by_show_command(id_, time);
  }
};

inline int SCENE::get_stage(STAGE& stage) const { return _api__scene_get_stage(id_, stage.id_ptr()); }
