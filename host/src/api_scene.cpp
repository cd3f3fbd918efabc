// The host functions of the scene, its cameras, the editor GUI and the system calls.
#include "impl_declarations.h"
#include "zelhost/host.h"
#include "zelhost/stage.h"
#include "zelhost/surface.h"
#include "zelhost/view.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using zelhost::camera;
using zelhost::host;
using zelhost::view_store;

namespace {

// Text that plugin_name strips from the front of a function name, so a name given with this prefix
// and the same name without it find the same plug-in function.
const char* const built_in_function_prefix = "BUILT_IN*FUNCTION*";

// Every call in this file reaches cameras, sensors, current camera numbers, the per-scene function
// holders and the window and recording state through this one view_store instance.
view_store& views() { return view_store::get(); }

// The scene of the running plug-in instance, else the scene on show.
int local_scene() {
  host& h = host::get();
  // The host's scene on show is used both when no plug-in instance is running and when the running
  // instance's container cannot be found.
  if (zelhost::instance* inst = h.local())
    if (zelhost::container* c = h.find_container(inst->container)) return c->scene;
  return h.current_scene;
}

zelhost::scene* scene_of(int id) { return host::get().find_scene(id); }

// Answers nullptr for an unknown id; each camera function below checks for that and answers 0.
camera* cam(int id) { return views().find_camera(id); }

// A camera's direction is the id of a surface-store object whose three floats the wrappers below
// read as pan (index 0), tilt (1) and twist (2).
float* direction(camera& c) { return zelhost::surface_store::get().triplet(c.direction); }

// Shared by the pan, tilt and twist getters; a null v still answers 1, so a caller can test that
// the camera exists without reading a value.
int camera_angle(int id, int axis, float* v) {
  camera* c = cam(id);
  if (!c) return 0;
  if (v) *v = direction(*c)[axis];
  return 1;
}
int set_camera_angle(int id, int axis, float v) {
  camera* c = cam(id);
  if (!c) return 0;
  direction(*c)[axis] = v;
  // Clears the flag that zelimpl__api__set_camera_view_matrix sets, so a whole matrix stored
  // earlier no longer stands for the camera once an angle changes.
  c->has_view_matrix = false;
  return 1;
}

// Window width over height, e.g. 1920 by 1080 gives about 1.778; a height of zero or less gives 1,
// so nothing divides by zero.
float aspect() {
  const zelhost::system_state& s = views().system;
  return s.window_height > 0 ? static_cast<float>(s.window_width) / static_cast<float>(s.window_height) : 1.0f;
}

// Converts degrees to radians and back in the field-of-view conversions below.
constexpr float pi = 3.14159265358979f;

// Answers 1 and the instance id of the first function in the scene's function holder container
// whose plug-in name or file name equals name; *function is set to -1 first, so it is defined on
// every failure.
int scene_function(int scene_id, int* function, const char* name) {
  host& h = host::get();
  if (function) *function = -1;
  if (!scene_of(scene_id) || !name) return 0;
  int holder = views().scene_function_holder(scene_id);
  zelhost::container* c = h.find_container(holder);
  // A missing holder container iterates an empty vector, so the search ends with 0.
  for (int f : c ? c->functions : std::vector<int>()) {
    zelhost::instance* inst = h.find_instance(f);
    if (inst && (inst->plugin->name == name || inst->plugin->file_name == name)) {
      if (function) *function = f;
      return 1;
    }
  }
  return 0;
}

// Writes one sensor member through a pointer to member, converting v to the member's type; answers
// 0 for an unknown sensor id.
template <typename T, typename V>
int sensor_set(int id, T zelhost::sensor::*field, V v) {
  zelhost::sensor* s = views().find_sensor(id);
  if (!s) return 0;
  s->*field = static_cast<T>(v);
  return 1;
}

// Reads one sensor member converted to the caller's type; a null v still answers 1 when the sensor
// exists.
template <typename T, typename V>
int sensor_get(int id, T zelhost::sensor::*field, V* v) {
  zelhost::sensor* s = views().find_sensor(id);
  if (!s) return 0;
  if (v) *v = static_cast<V>(s->*field);
  return 1;
}

// A null name becomes empty; the prefix is removed only at the very start, so
// "BUILT_IN*FUNCTION*Wipe" gives "Wipe" while a name holding it further on stays whole.
std::string plugin_name(const char* name) {
  std::string n = name ? name : "";
  if (n.rfind(built_in_function_prefix, 0) == 0) n = n.substr(std::strlen(built_in_function_prefix));
  return n;
}

}  // namespace

extern "C" {

// ---- scene ----
int zelimpl__api__scene_get_root(int id, int* root) {
  zelhost::scene* s = scene_of(id);
  // The root is the first top-level container; a missing scene, or one with no top-level
  // container, gives -1 and 0.
  int r = s && !s->tops.empty() ? s->tops.front() : -1;
  if (root) *root = r;
  return r >= 0 ? 1 : 0;
}
int zelimpl__api__scene_get_container(int id, int n, int* container) {
  zelhost::scene* s = scene_of(id);
  // n counts top-level containers from 0; a negative or too large n gives -1 and 0.
  bool ok = s && n >= 0 && n < static_cast<int>(s->tops.size());
  if (container) *container = ok ? s->tops[static_cast<size_t>(n)] : -1;
  return ok ? 1 : 0;
}
int zelimpl__api__scene_has_root(int id) {
  zelhost::scene* s = scene_of(id);
  return s && !s->tops.empty() ? 1 : 0;
}
int zelimpl__api__scene_create_root(int id) {
  zelhost::scene* s = scene_of(id);
  if (!s) return 0;
  // A container is added only while the scene has none at the top, so a second call adds nothing
  // and still answers 1.
  if (s->tops.empty()) host::get().add_container(-1, "", id);
  return 1;
}
int zelimpl__api__get_scene_function(int id, int* function, const char* name) {
  // The prefix is stripped first, so both spellings of a built-in function name find the same
  // function.
  return scene_function(id, function, plugin_name(name).c_str());
}
int zelimpl__api__scene_create_function(int id, const char* name) {
  if (!scene_of(id)) return 0;
  // The function goes into the scene's function holder container, the one scene_function searches;
  // a negative id from add_function answers 0 without recording anything.
  int f = host::get().add_function(views().scene_function_holder(id), plugin_name(name));
  if (f < 0) return 0;
  views().scene_functions.push_back(f);
  return 1;
}
int zelimpl__api__scene_delete_function(int id, const char* name) {
  int f = -1;
  // Only the first function found under that name is deleted.
  if (!scene_function(id, &f, plugin_name(name).c_str())) return 0;
  host::get().delete_instance(f);
  return 1;
}
int zelimpl__api__scene_get_stage(int id, int* stage) {
  zelhost::stage* s = zelhost::stage_store::get().stage_of_scene(id);
  if (stage) *stage = s ? s->id : -1;
  return s ? 1 : 0;
}
int zelimpl__api__scene_get_name(int id, const char** name) {
  zelhost::scene* s = scene_of(id);
  if (!s || !name) return 0;
  *name = host::get().keep(s->name);
  return 1;
}
int zelimpl__api__scene_redraw(void) {
  // Only counts the request in the system state; nothing is drawn here.
  ++views().system.redraws;
  return 1;
}
int zelimpl__api__get_scene_current_camera(int id, int* number) {
  if (!scene_of(id)) return 0;
  auto it = views().current_cameras.find(id);
  // A scene that never had a camera number set reports camera 1.
  if (number) *number = it == views().current_cameras.end() ? 1 : it->second;
  return 1;
}
int zelimpl__api__set_scene_current_camera(int id, int number) {
  // Camera numbers run from 1 to max_cameras; anything else, or an unknown scene, leaves the
  // current number unchanged and answers 0.
  if (!scene_of(id) || number < 1 || number > zelhost::max_cameras) return 0;
  views().current_cameras[id] = number;
  return 1;
}
int zelimpl__api__scene_get_camera(int id, int* camera_id, int number) {
  // Looks the camera up by scene and number; none found gives -1 and 0.
  camera* c = views().camera_number(id, number);
  if (camera_id) *camera_id = c ? c->id : -1;
  return c ? 1 : 0;
}

// ---- cameras ----
int zelimpl__api__get_cameraid_local(const char*, int) {
  // The text and number arguments are not used; unlike most calls here this answers the camera id
  // itself, or -1, instead of 1 or 0.
  camera* c = views().camera_number(local_scene(), zelhost::current_camera_number);
  return c ? c->id : -1;
}
int zelimpl__api__get_cameraid(int number, const char*, int) {
  // Takes the camera by number in the local scene rather than in a scene named by the caller.
  camera* c = views().camera_number(local_scene(), number);
  return c ? c->id : -1;
}
int zelimpl__api__get_camera_position(int id, int* object) {
  camera* c = cam(id);
  // The position is reported as the id of the object holding its three floats, not as coordinates.
  if (object) *object = c ? c->position : -1;
  return c ? 1 : 0;
}
int zelimpl__api__get_camera_position_ext(int id, int* object) { return zelimpl__api__get_camera_position(id, object); }
int zelimpl__api__get_camera_direction(int id, int* object) {
  camera* c = cam(id);
  if (object) *object = c ? c->direction : -1;
  return c ? 1 : 0;
}
int zelimpl__api__set_camera_position(int id, int object) {
  camera* c = cam(id);
  zelhost::surface_store& s = zelhost::surface_store::get();
  // Both the source triplet and the camera must exist; the floats are copied into the camera's own
  // position object, so later changes to the source do not move the camera.
  const float* from = s.triplet(object);
  if (!c || !from) return 0;
  std::copy(from, from + 3, s.triplet(c->position));
  c->has_view_matrix = false;
  return 1;
}
int zelimpl__api__set_camera_direction(int id, int object) {
  camera* c = cam(id);
  zelhost::surface_store& s = zelhost::surface_store::get();
  const float* from = s.triplet(object);
  if (!c || !from) return 0;
  // Copies into the direction triplet, so this sets pan, tilt and twist at once.
  std::copy(from, from + 3, direction(*c));
  c->has_view_matrix = false;
  return 1;
}
int zelimpl__api__get_camera_pan(int id, float* v) { return camera_angle(id, 0, v); }
int zelimpl__api__get_camera_pan_ext(int id, float* v) { return camera_angle(id, 0, v); }
int zelimpl__api__set_camera_pan(int id, float v) { return set_camera_angle(id, 0, v); }
int zelimpl__api__get_camera_tilt(int id, float* v) { return camera_angle(id, 1, v); }
int zelimpl__api__get_camera_tilt_ext(int id, float* v) { return camera_angle(id, 1, v); }
int zelimpl__api__set_camera_tilt(int id, float v) { return set_camera_angle(id, 1, v); }
int zelimpl__api__get_camera_twist(int id, float* v) { return camera_angle(id, 2, v); }
int zelimpl__api__get_camera_twist_ext(int id, float* v) { return camera_angle(id, 2, v); }
int zelimpl__api__set_camera_twist(int id, float v) { return set_camera_angle(id, 2, v); }
int zelimpl__api__get_camera_fovy(int id, float* v) {
  camera* c = cam(id);
  if (!c) return 0;
  if (v) *v = c->fovy;
  return 1;
}
int zelimpl__api__get_camera_fovy_ext(int id, float* v) { return zelimpl__api__get_camera_fovy(id, v); }
int zelimpl__api__set_camera_fovy(int id, float v) {
  camera* c = cam(id);
  // The vertical field of view must lie strictly between 0 and 180 degrees; other values are
  // refused and leave it unchanged.
  if (!c || v <= 0 || v >= 180) return 0;
  c->fovy = v;
  return 1;
}
// The horizontal field of view follows from the vertical one and the window's aspect.
int zelimpl__api__get_camera_fovx(int id, float* v) {
  camera* c = cam(id);
  if (!c) return 0;
  // Half angles go through the tangent: fovy 90 at aspect 16/9 gives tan 45° = 1, times 1.778,
  // atan 60.6°, doubled about 121.3°.
  if (v) *v = 2 * std::atan(std::tan(c->fovy * pi / 360) * aspect()) * 180 / pi;
  return 1;
}
int zelimpl__api__get_camera_fovx_ext(int id, float* v) { return zelimpl__api__get_camera_fovx(id, v); }
int zelimpl__api__set_camera_fovx(int id, float v) {
  if (v <= 0 || v >= 180) return 0;
  // The inverse of the getter: fovx 90 at aspect 16/9 gives tan 45° / 1.778 = 0.5625, atan 29.4°,
  // doubled about 58.7° for fovy; set_camera_fovy then applies its own range check.
  return zelimpl__api__set_camera_fovy(id, 2 * std::atan(std::tan(v * pi / 360) / aspect()) * 180 / pi);
}
int zelimpl__api__get_camera_cx(int id, float* v) {
  camera* c = cam(id);
  if (!c) return 0;
  if (v) *v = c->cx;
  return 1;
}
int zelimpl__api__get_camera_cx_ext(int id, float* v) { return zelimpl__api__get_camera_cx(id, v); }
int zelimpl__api__set_camera_cx(int id, float v) {
  camera* c = cam(id);
  if (!c) return 0;
  c->cx = v;
  return 1;
}
int zelimpl__api__get_camera_cy(int id, float* v) {
  camera* c = cam(id);
  if (!c) return 0;
  if (v) *v = c->cy;
  return 1;
}
int zelimpl__api__get_camera_cy_ext(int id, float* v) { return zelimpl__api__get_camera_cy(id, v); }
int zelimpl__api__set_camera_cy(int id, float v) {
  camera* c = cam(id);
  if (!c) return 0;
  c->cy = v;
  return 1;
}
int zelimpl__api__get_camera_matrix(int id, float* m) {
  camera* c = cam(id);
  // m must have room for 16 floats, which view_matrix fills from the camera.
  if (!c || !m) return 0;
  views().view_matrix(*c, m);
  return 1;
}
int zelimpl__api__get_camera_view_matrix(int id, float* m) { return zelimpl__api__get_camera_matrix(id, m); }
int zelimpl__api__set_camera_view_matrix(int id, const float* m) {
  camera* c = cam(id);
  if (!c || !m) return 0;
  // Stores the given 16 floats and sets the flag that the position, direction and angle setters
  // clear again.
  std::copy(m, m + 16, c->view_matrix);
  c->has_view_matrix = true;
  return 1;
}
int zelimpl__api__get_camera_projection_matrix(int id, float* m) {
  camera* c = cam(id);
  if (!c || !m) return 0;
  // m must have room for 16 floats.
  views().projection_matrix(*c, m);
  return 1;
}

// ---- tracking sensors ----
int zelimpl__api__get_free_sensor_id(int* id) {
  // Picks the lowest id from 1 up not yet in use, e.g. 3 when 1, 2 and 4 are taken, and creates
  // the sensor at once so the id stays taken.
  if (!id) return 0;
  int next = 1;
  while (views().sensors.count(next)) ++next;
  views().sensors[next].id = next;
  *id = next;
  return 1;
}
int zelimpl__api__get_sensor_id(int* id, const char* sensor_name, const char* channel_name) {
  // Both names must match; a miss writes 0 to *id and answers 0.
  if (!id || !sensor_name || !channel_name) return 0;
  for (auto& [n, s] : views().sensors)
    if (s.sensor_name == sensor_name && s.channel_name == channel_name) {
      *id = n;
      return 1;
    }
  *id = 0;
  return 0;
}
// Type and active go through sensor_set, which converts the int to each member's type.
int zelimpl__api__set_sensor_type(int id, int v) { return sensor_set(id, &zelhost::sensor::type, v); }
int zelimpl__api__get_sensor_type(int id, int* v) { return sensor_get(id, &zelhost::sensor::type, v); }
int zelimpl__api__set_sensor_active(int id, int v) { return sensor_set(id, &zelhost::sensor::active, v); }
int zelimpl__api__get_sensor_active(int id, int* v) { return sensor_get(id, &zelhost::sensor::active, v); }
int zelimpl__api__set_sensor_sensor_name(int id, const char* name) {
  zelhost::sensor* s = views().find_sensor(id);
  if (!s || !name) return 0;
  s->sensor_name = name;
  return 1;
}
int zelimpl__api__get_sensor_sensor_name(int id, const char** name) {
  zelhost::sensor* s = views().find_sensor(id);
  if (!s || !name) return 0;
  *name = host::get().keep(s->sensor_name);
  return 1;
}
int zelimpl__api__set_sensor_channel_name(int id, const char* name) {
  zelhost::sensor* s = views().find_sensor(id);
  if (!s || !name) return 0;
  s->channel_name = name;
  return 1;
}
int zelimpl__api__get_sensor_channel_name(int id, const char** name) {
  zelhost::sensor* s = views().find_sensor(id);
  if (!s || !name) return 0;
  *name = host::get().keep(s->channel_name);
  return 1;
}
// Every data setter writes the same member; the bool form stores v != 0, so any nonzero int
// becomes true.
int zelimpl__api__set_sensor_data_bool(int id, int v) { return sensor_set(id, &zelhost::sensor::data, v != 0); }
int zelimpl__api__set_sensor_data_int(int id, int v) { return sensor_set(id, &zelhost::sensor::data, v); }
int zelimpl__api__set_sensor_data_float(int id, float v) { return sensor_set(id, &zelhost::sensor::data, v); }
int zelimpl__api__set_sensor_data_double(int id, double v) { return sensor_set(id, &zelhost::sensor::data, v); }
// Every data getter reads that same member converted to the caller's type, whichever setter wrote
// it.
int zelimpl__api__get_sensor_data_bool(int id, int* v) { return sensor_get(id, &zelhost::sensor::data, v); }
int zelimpl__api__get_sensor_data_int(int id, int* v) { return sensor_get(id, &zelhost::sensor::data, v); }
int zelimpl__api__get_sensor_data_float(int id, float* v) { return sensor_get(id, &zelhost::sensor::data, v); }
int zelimpl__api__get_sensor_data_double(int id, double* v) { return sensor_get(id, &zelhost::sensor::data, v); }

// ---- editor GUI ----
int zelimpl__api__gui_tree_editor_update(void) {
  // Only counts the request in the system state.
  ++views().system.tree_updates;
  return 1;
}
int zelimpl__api__gui_container_editor_update(int container) {
  if (!host::get().find_container(container)) return 0;
  // Update requests are queued per container, repeats included; the recompute call below queues
  // the very same request.
  views().system.container_updates.push_back(container);
  return 1;
}
int zelimpl__api__gui_container_editor_recompute(int container) {
  return zelimpl__api__gui_container_editor_update(container);
}
int zelimpl__api__gui_container_set_open(int container, int open) {
  if (!host::get().find_container(container)) return 0;
  // Kept as the surface value "gui_open" on the container, always 0 or 1.
  zelhost::surface_store::get().set_value(container, "gui_open", open ? 1 : 0);
  return 1;
}
int zelimpl__api__gui_container_get_open(int container, int* open) {
  if (!host::get().find_container(container)) return 0;
  if (open) *open = static_cast<int>(zelhost::surface_store::get().value(container, "gui_open"));
  return 1;
}

// ---- system calls ----
int zelimpl__api__tarnak_get_is_nle(void) { return views().system.nle ? 1 : 0; }
int zelimpl__api__tarnak_get_is_post_recording(void) { return views().system.post_recording ? 1 : 0; }
int zelimpl__api__tarnak_get_post_current_time(double* time) {
  // Outside post recording this answers 0 and leaves *time unchanged.
  if (!views().system.post_recording) return 0;
  if (time) *time = views().system.post_time;
  return 1;
}
int zelimpl__api__tarnak_get_refreshrate(float* rate) {
  // The rate comes from view_store; this always answers 1.
  if (rate) *rate = views().refresh_rate();
  return 1;
}
int zelimpl__api__tarnak_get_retrace_counter(int* count) {
  if (count) *count = views().system.retrace_counter;
  return 1;
}
int zelimpl__api__tarnak_get_window_size(int* width, int* height) {
  if (width) *width = views().system.window_width;
  if (height) *height = views().system.window_height;
  return 1;
}
int zelimpl__api__tarnak_get_aspect(float* a) {
  if (a) *a = aspect();
  return 1;
}
int zelimpl__api__tarnak_get_scene(int* scene) {
  if (scene) *scene = host::get().current_scene;
  // The scene id is written even when negative, but only a non-negative one answers 1.
  return host::get().current_scene >= 0 ? 1 : 0;
}
// The direction from the current camera through the window point, in scene coordinates.
int zelimpl__api__tarnak_unproject(int, int, float x, float y, float* ox, float* oy, float* oz) {
  // The two int arguments are not used; the ray starts from the local scene's current camera.
  camera* c = views().camera_number(local_scene(), zelhost::current_camera_number);
  if (!c) return 0;
  float view[16], projection[16];
  views().view_matrix(*c, view);
  views().projection_matrix(*c, projection);
  double mv[16], pr[16];
  // gluUnProject takes double matrices, so the float view and projection matrices are widened
  // first.
  std::copy(view, view + 16, mv);
  std::copy(projection, projection + 16, pr);
  // The viewport spans the whole window from its origin at 0, 0.
  const int viewport[4] = {0, 0, views().system.window_width, views().system.window_height};
  double near_point[3], far_point[3];
  // The same window point at depth 0 and at depth 1 gives a point on the near and one on the far
  // plane; their difference is the ray.
  if (!gluUnProject(x, y, 0, mv, pr, viewport, &near_point[0], &near_point[1], &near_point[2]) ||
      !gluUnProject(x, y, 1, mv, pr, viewport, &far_point[0], &far_point[1], &far_point[2]))
    return 0;
  double d[3] = {far_point[0] - near_point[0], far_point[1] - near_point[1], far_point[2] - near_point[2]};
  double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // Equal points give length zero, which answers 0 instead of dividing by it.
  if (length == 0) return 0;
  if (ox) *ox = static_cast<float>(d[0] / length);
  if (oy) *oy = static_cast<float>(d[1] / length);
  if (oz) *oz = static_cast<float>(d[2] / length);
  return 1;
}

}  // extern "C"
