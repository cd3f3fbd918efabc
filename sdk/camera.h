/*
 * Wraps the host's camera, light and sensor calls as handles derived from OBJECT, each forwarding
 * its own id first and passing the host's answer back. A handle must be bound first: cameras and
 * lights by get_local or get_by_number, which store the host's answer as the id, and sensors by
 * get_free or get_by_names, which let the host write the id. Related-object getters bind a second
 * OBJECT through its id slot, and the matching setters pass that object's id back, so a position
 * or direction can be read, changed and reattached. Only SENSOR checks its own id before calling
 * the host.
 */
#pragma once
// Cameras, lights and tracking sensors of the scene. Angles are in degrees; matrices are 16
// floats, column-major.
#include "sdk/object.h"

// A camera handle; every method except the two lookups is const and leaves the id unchanged.
class CAMERA : public OBJECT {
 public:
  // Passed with code to the host in both lookups below.
  static constexpr const char* type_name = "RENDERCAMERA";
  static constexpr int code = 62;
  // The camera number that stands for the scene's current camera.
  static constexpr int current = -1;

  using OBJECT::OBJECT;

  // Stores whatever the host answers as the id and returns it, so the result is the new id, not a
  // success flag; any answer, a failing one included, replaces the previous binding.
  int get_local() { return id_ = _api__get_cameraid_local(type_name, code); }
  // Same as get_local for camera number n; passing current asks for the scene's current camera
  // rather than a numbered one.
  int get_by_number(int n) { return id_ = _api__get_cameraid(n, type_name, code); }

  // ---- related objects: POSITION and ROTATION-like handles the host binds or reads ----
  int get_position(OBJECT& position) const { return _api__get_camera_position(id_, position.id_ptr()); }
  // Binds position through the host's _ext query, a separate answer from get_position; callers
  // pick which one they read.
  int get_position_ext(OBJECT& position) const { return _api__get_camera_position_ext(id_, position.id_ptr()); }
  // The camera's direction: pan, tilt and twist.
  int get_direction(OBJECT& direction) const { return _api__get_camera_direction(id_, direction.id_ptr()); }
  // Bind h to the camera's tracking handles; the set_*_tracking calls below take such a handle's
  // id back.
  int get_pos_tracking(OBJECT& h) const { return _api__get_camera_pos_tracking(id_, h.id_ptr()); }
  int get_rot_tracking(OBJECT& h) const { return _api__get_camera_rot_tracking(id_, h.id_ptr()); }
  int get_animation(OBJECT& animation) const { return _api_camera_get_animation(id_, animation.id_ptr()); }
  int copy_properties(const CAMERA& other) const { return _api__camera_copy_properties(id_, other.id_); }
  // Attach a handle bound by the getters above, or any OBJECT whose id the host accepts; only the
  // id is passed.
  int set_position(const OBJECT& position) const { return _api__set_camera_position(id_, position.get_id()); }
  int set_direction(const OBJECT& direction) const { return _api__set_camera_direction(id_, direction.get_id()); }
  int set_pos_tracking(const OBJECT& h) const { return _api__set_camera_pos_tracking(id_, h.get_id()); }
  int set_rot_tracking(const OBJECT& h) const { return _api__set_camera_rot_tracking(id_, h.get_id()); }

  // ---- no argument ----
  int set_pos_tracking_reset() const { return _api__set_camera_pos_tracking_reset(id_); }
  int set_rot_tracking_reset() const { return _api__set_camera_rot_tracking_reset(id_); }
  // Creating and deleting the animation take only the camera id; bind the result afterwards with
  // get_animation.
  int create_animation() const { return _api_camera_create_animation(id_); }
  int delete_animation() const { return _api_camera_delete_animation(id_); }

  // ---- four ----
  int set_frustum(float left, float right, float bottom, float top) const {
    // The four planes go in left, right, bottom, top order, the same order in which get_frustum
    // receives them.
    return _api__set_camera_frustum(id_, left, right, bottom, top);
  }
  int get_frustum(float* left, float* right, float* bottom, float* top) const {
    return _api__get_camera_frustum(id_, left, right, bottom, top);
  }

  // ---- one ----
  int get_edited(int* edited) const { return _api__get_camera_edited(id_, edited); }
  int get_view(int* view) const { return _api__get_camera_view(id_, view); }
  int set_view(int view) const { return _api__set_camera_view(id_, view); }
  // Pan, tilt and twist each have a getter, an _ext getter answering from a separate host call,
  // and a setter; the values are degrees.
  int get_pan(float* v) const { return _api__get_camera_pan(id_, v); }
  int get_pan_ext(float* v) const { return _api__get_camera_pan_ext(id_, v); }
  int set_pan(float v) const { return _api__set_camera_pan(id_, v); }
  int get_tilt(float* v) const { return _api__get_camera_tilt(id_, v); }
  int get_tilt_ext(float* v) const { return _api__get_camera_tilt_ext(id_, v); }
  int set_tilt(float v) const { return _api__set_camera_tilt(id_, v); }
  int get_twist(float* v) const { return _api__get_camera_twist(id_, v); }
  int get_twist_ext(float* v) const { return _api__get_camera_twist_ext(id_, v); }
  int set_twist(float v) const { return _api__set_camera_twist(id_, v); }
  // fovx and fovy have separate getters and setters, each forwarding to its own host call.
  int get_fovx(float* v) const { return _api__get_camera_fovx(id_, v); }
  int get_fovx_ext(float* v) const { return _api__get_camera_fovx_ext(id_, v); }
  int set_fovx(float v) const { return _api__set_camera_fovx(id_, v); }
  int get_fovy(float* v) const { return _api__get_camera_fovy(id_, v); }
  int get_fovy_ext(float* v) const { return _api__get_camera_fovy_ext(id_, v); }
  int set_fovy(float v) const { return _api__set_camera_fovy(id_, v); }
  // cx and cy follow the same getter, _ext getter and setter pattern as the angles.
  int get_cx(float* v) const { return _api__get_camera_cx(id_, v); }
  int get_cx_ext(float* v) const { return _api__get_camera_cx_ext(id_, v); }
  int set_cx(float v) const { return _api__set_camera_cx(id_, v); }
  int get_cy(float* v) const { return _api__get_camera_cy(id_, v); }
  int get_cy_ext(float* v) const { return _api__get_camera_cy_ext(id_, v); }
  int set_cy(float v) const { return _api__set_camera_cy(id_, v); }
  // The int flags below are passed to and from the host as they are; the wrappers do not turn them
  // into 0 or 1.
  int get_decouple_external(int* v) const { return _api__get_camera_decouple_external(id_, v); }
  int set_decouple_external(int v) const { return _api__set_camera_decouple_external(id_, v); }
  int get_external_active(int* v) const { return _api__get_camera_external_active(id_, v); }
  int set_external_active(int v) const { return _api__set_camera_external_active(id_, v); }
  int get_pos_tracking_active(int* v) const { return _api__get_camera_pos_tracking_active(id_, v); }
  int set_pos_tracking_active(int v) const { return _api__set_camera_pos_tracking_active(id_, v); }
  int get_rot_tracking_active(int* v) const { return _api__get_camera_rot_tracking_active(id_, v); }
  int set_rot_tracking_active(int v) const { return _api__set_camera_rot_tracking_active(id_, v); }
  int set_focal_plane(float v) const { return _api__set_camera_focal_plane(id_, v); }
  int get_focal_plane(float* v) const { return _api__get_camera_focal_plane(id_, v); }
  // The view matrix: scene to camera coordinates.
  int get_matrix(float* m) const { return _api__get_camera_matrix(id_, m); }
  // get_view_matrix and get_matrix are separate host calls; every matrix getter writes 16 floats
  // into m and set_view_matrix hands 16 over, so m must hold at least that many.
  int get_view_matrix(float* m) const { return _api__get_camera_view_matrix(id_, m); }
  int set_view_matrix(const float* m) const { return _api__set_camera_view_matrix(id_, m); }
  int get_projection_matrix(float* m) const { return _api__get_camera_projection_matrix(id_, m); }
  int enable_recompute_matrices(int enable) const { return _api__camera_enable_recompute_matrices(id_, enable); }
  // From here on the host calls use the _api_camera_ prefix rather than _api__; each wrapper still
  // forwards the id first.
  int get_tracking_remote_focus_active(int* v) const { return _api_camera_get_tracking_remote_focus_active(id_, v); }
  int set_tracking_remote_focus_active(int v) const { return _api_camera_set_tracking_remote_focus_active(id_, v); }
  int get_link_fov_to_focus_blur(int* v) const { return _api_camera_get_link_fov_to_focus_blur(id_, v); }
  int set_link_fov_to_focus_blur(int v) const { return _api_camera_set_link_fov_to_focus_blur(id_, v); }
  // Focal plane near and far and focal range near and far each have their own getter and setter,
  // each forwarding to its own host call.
  int get_focal_plane_near(float* v) const { return _api_camera_get_focal_plane_near(id_, v); }
  int set_focal_plane_near(float v) const { return _api_camera_set_focal_plane_near(id_, v); }
  int get_focal_plane_far(float* v) const { return _api_camera_get_focal_plane_far(id_, v); }
  int set_focal_plane_far(float v) const { return _api_camera_set_focal_plane_far(id_, v); }
  int get_focal_range_near(float* v) const { return _api_camera_get_focal_range_near(id_, v); }
  int set_focal_range_near(float v) const { return _api_camera_set_focal_range_near(id_, v); }
  int get_focal_range_far(float* v) const { return _api_camera_get_focal_range_far(id_, v); }
  int set_focal_range_far(float v) const { return _api_camera_set_focal_range_far(id_, v); }
  int get_focal_value(float* v) const { return _api_camera_get_focal_value(id_, v); }
  int set_focal_value(float v) const { return _api_camera_set_focal_value(id_, v); }
  // Getter and setter differ in case, F_stop and F_Stop, matching their host calls; callers must
  // spell each as written.
  int get_camera_F_stop(float* v) const { return _api_camera_get_camera_F_stop(id_, v); }
  int set_camera_F_Stop(float v) const { return _api_camera_set_camera_F_Stop(id_, v); }
  int get_focal_plane_external(float* v) const { return _api_camera_get_focal_plane_external(id_, v); }
};

// A light handle bound and used like CAMERA, with its own type name and code passed to the
// lookups.
class LIGHT : public OBJECT {
 public:
  static constexpr const char* type_name = "LIGHT";
  static constexpr int code = 12;

  using OBJECT::OBJECT;

  // Like CAMERA::get_local, returns and stores the host's answer as the id.
  int get_local() { return id_ = _api__get_lightid_local(type_name, code); }
  // first: passed on to the host as it is (a light number).
  int get_by_number(int first) { return id_ = _api__get_lightid(first, type_name, code); }

  // Position, rotation and colour are bound into h as separate handles and reattached by id with
  // the setters below.
  int get_position(OBJECT& h) const { return _api__get_light_position(id_, h.id_ptr()); }
  int get_rotation(OBJECT& h) const { return _api__get_light_rotation(id_, h.id_ptr()); }
  int get_color(OBJECT& h) const { return _api__get_light_color(id_, h.id_ptr()); }
  int get_pos_tracking(OBJECT& h) const { return _api__get_light_pos_tracking(id_, h.id_ptr()); }
  int get_rot_tracking(OBJECT& h) const { return _api__get_light_rot_tracking(id_, h.id_ptr()); }
  int get_animation(OBJECT& animation) const { return _api__light_get_animation(id_, animation.id_ptr()); }
  int set_position(const OBJECT& h) const { return _api__set_light_position(id_, h.get_id()); }
  int set_rotation(const OBJECT& h) const { return _api__set_light_rotation(id_, h.get_id()); }
  int set_color(const OBJECT& h) const { return _api__set_light_color(id_, h.get_id()); }
  int set_pos_tracking(const OBJECT& h) const { return _api__set_light_pos_tracking(id_, h.get_id()); }
  int set_rot_tracking(const OBJECT& h) const { return _api__set_light_rot_tracking(id_, h.get_id()); }
  int set_pos_tracking_reset() const { return _api__set_light_pos_tracking_reset(id_); }
  int set_rot_tracking_reset() const { return _api__set_light_rot_tracking_reset(id_); }
  // These take only the light id; bind the animation afterwards with get_animation.
  int create_animation() const { return _api__light_create_animation(id_); }
  int delete_animation() const { return _api__light_delete_animation(id_); }
  int get_edited(int* v) const { return _api__get_light_edited(id_, v); }
  int get_active(int* v) const { return _api__get_light_active(id_, v); }
  int set_active(int v) const { return _api__set_light_active(id_, v); }
  int get_type(int* v) const { return _api__get_light_type(id_, v); }
  int set_type(int v) const { return _api__set_light_type(id_, v); }
  int get_attenuation(float* v) const { return _api__get_light_attenuation(id_, v); }
  int set_attenuation(float v) const { return _api__set_light_attenuation(id_, v); }
  int get_cutoff(float* v) const { return _api__get_light_cutoff(id_, v); }
  int set_cutoff(float v) const { return _api__set_light_cutoff(id_, v); }
  int get_pos_tracking_active(int* v) const { return _api__get_light_pos_tracking_active(id_, v); }
  int set_pos_tracking_active(int v) const { return _api__set_light_pos_tracking_active(id_, v); }
  int get_rot_tracking_active(int* v) const { return _api__get_light_rot_tracking_active(id_, v); }
  int set_rot_tracking_active(int v) const { return _api__set_light_rot_tracking_active(id_, v); }
};

// A tracking sensor. Sensor ids count from 1: a handle is valid while its id is above 0, which
// it knows without asking the host, and every operation answers 0 without calling the host
// while it is not.
class SENSOR : public OBJECT {
 public:
  using OBJECT::OBJECT;

  // Decided locally from the id alone, with no host call; answers 1 or 0 rather than the raw id.
  int valid() const { return id_ > 0 ? 1 : 0; }
  // The host writes the found id through the pointer and its answer is returned; test valid()
  // afterwards, since the answer and the id are separate.
  int get_by_names(const char* sensor_name, const char* channel_name) {
    return _api__get_sensor_id(&id_, sensor_name, channel_name);
  }
  // Writes a free sensor id into the handle; create relies on it leaving an id above 0, or every
  // later step answers 0.
  int get_free() { return _api__get_free_sensor_id(&id_); }
  // Takes a free sensor id and sets type, names and active in that order; 0 at the first call
  // the host answers with 0, else the last answer.
  int create(const char* sensor_name, const char* channel_name, int type);

  // Each accessor answers 0 without calling the host when the id is not above 0, so a 0 cannot
  // tell an unbound handle from a host refusal.
  int set_active(int v) const { return valid() ? _api__set_sensor_active(id_, v) : 0; }
  int get_active(int* v) const { return valid() ? _api__get_sensor_active(id_, v) : 0; }
  int set_type(int v) const { return valid() ? _api__set_sensor_type(id_, v) : 0; }
  int get_type(int* v) const { return valid() ? _api__get_sensor_type(id_, v) : 0; }
  int set_sensor_name(const char* name) const { return valid() ? _api__set_sensor_sensor_name(id_, name) : 0; }
  int get_sensor_name(const char** name) const { return valid() ? _api__get_sensor_sensor_name(id_, name) : 0; }
  int set_channel_name(const char* name) const { return valid() ? _api__set_sensor_channel_name(id_, name) : 0; }
  int get_channel_name(const char** name) const { return valid() ? _api__get_sensor_channel_name(id_, name) : 0; }
  // Sensor data has four typed setters and getters; bool travels as int.
  int set_data_bool(int v) const { return valid() ? _api__set_sensor_data_bool(id_, v) : 0; }
  int set_data_int(int v) const { return valid() ? _api__set_sensor_data_int(id_, v) : 0; }
  int set_data_float(float v) const { return valid() ? _api__set_sensor_data_float(id_, v) : 0; }
  int set_data_double(double v) const { return valid() ? _api__set_sensor_data_double(id_, v) : 0; }
  int get_data_bool(int* v) const { return valid() ? _api__get_sensor_data_bool(id_, v) : 0; }
  int get_data_int(int* v) const { return valid() ? _api__get_sensor_data_int(id_, v) : 0; }
  int get_data_float(float* v) const { return valid() ? _api__get_sensor_data_float(id_, v) : 0; }
  int get_data_double(double* v) const { return valid() ? _api__get_sensor_data_double(id_, v) : 0; }
};
