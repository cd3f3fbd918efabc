// The view model: cameras with their matrices, the holders of scene functions and the system
// state.
#include "zelhost/view.h"

#include "zelhost/host.h"
#include "zelhost/surface.h"

#include <cmath>
#include <cstring>

namespace zelhost {

namespace {

// Degrees to radians: 90 * degrees is about 1.5708.
constexpr float degrees = 3.14159265358979f / 180.0f;
// Where a new camera stands: on the z axis, looking down it towards the origin.
constexpr float default_camera_distance = 100;

// out = a * b, column-major.
void multiply(const float* a, const float* b, float* out) {
  // The product goes into a local array first, so out may be a or b, as in multiply(m, r, m);
  // element (row, col) sits at col*4+row.
  float r[16];
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[col * 4 + k];
      r[col * 4 + row] = s;
    }
  std::memcpy(out, r, sizeof r);
}

void identity(float* m) {
  std::memset(m, 0, 16 * sizeof(float));
  m[0] = m[5] = m[10] = m[15] = 1;
}

// Rotation by an angle in degrees about axis 0 (x), 1 (y) or 2 (z).
void rotation(int axis, float angle, float* m) {
  identity(m);
  float c = std::cos(angle * degrees), s = std::sin(angle * degrees);
  // a and b are the other two axes in cyclic order, so axis 2 gives columns (c, s, 0) and (-s, c,
  // 0), the usual right-handed turn.
  int a = (axis + 1) % 3, b = (axis + 2) % 3;
  m[a * 4 + a] = c;
  m[a * 4 + b] = s;
  m[b * 4 + a] = -s;
  m[b * 4 + b] = c;
}

}  // namespace

view_store& view_store::get() {
  // Never deleted, so the reset hook keeps pointing at a live store.
  static view_store* s = new view_store();  // lives as long as the host
  return *s;
}

view_store::view_store() {
  host::get().reset_hooks.push_back([this] { clear(); });
}

void view_store::clear() {
  host& h = host::get();
  // The cameras' position and direction triplets belong to surface_store and are forgotten by its
  // own clear.
  for (auto& [id, c] : cameras) h.forget_id(id);
  // The host cleared its containers and instances already; their ids go here.
  for (auto& [scene_id, holder] : function_holders) h.forget_id(holder);
  for (int f : scene_functions) h.forget_id(f);
  scene_functions.clear();
  cameras.clear();
  sensors.clear();
  current_cameras.clear();
  function_holders.clear();
  system = system_state{};
}

camera* view_store::camera_number(int scene_id, int number) {
  host& h = host::get();
  if (!h.find_scene(scene_id)) return nullptr;
  // current_camera_number asks for the scene's current camera, number 1 when none was chosen.
  if (number == current_camera_number) {
    auto it = current_cameras.find(scene_id);
    number = it == current_cameras.end() ? 1 : it->second;
  }
  if (number < 1 || number > max_cameras) return nullptr;
  // A missing camera of a valid number is made on request, standing at (0, 0,
  // default_camera_distance) with all angles 0.
  for (auto& [id, c] : cameras)
    if (c.scene == scene_id && c.number == number) return &c;
  int id = h.new_id(object_kind::sub_object, -1, code_camera);
  camera& c = cameras[id];
  c.id = id;
  c.scene = scene_id;
  c.number = number;
  c.position = surface_store::get().add_triplet(code_position, 0, 0, default_camera_distance);
  c.direction = surface_store::get().add_triplet(code_rotation, 0, 0, 0);
  return &c;
}

camera* view_store::find_camera(int id) {
  auto it = cameras.find(id);
  // An entry whose id the host no longer knows counts as gone.
  if (it == cameras.end() || host::get().info(id).kind == object_kind::none) return nullptr;
  return &it->second;
}

sensor* view_store::find_sensor(int id) {
  auto it = sensors.find(id);
  return it == sensors.end() ? nullptr : &it->second;
}

int view_store::scene_function_holder(int scene_id) {
  host& h = host::get();
  auto it = function_holders.find(scene_id);
  // One holder per scene, made again when the earlier holder container was deleted.
  if (it != function_holders.end() && h.find_container(it->second)) return it->second;
  scene* s = h.find_scene(scene_id);
  if (!s) return -1;
  int holder = h.add_container(-1, "", scene_id);
  // Taken out of the tree again: walks, paths and renders never meet it.
  s = h.find_scene(scene_id);
  // add_container put the holder last among the scene's tops; the scene is looked up again after
  // it, so no pointer taken before the call is used.
  s->tops.pop_back();
  h.level_changed(-1, scene_id);
  function_holders[scene_id] = holder;
  return holder;
}

void view_store::view_matrix(const camera& c, float* m) {
  if (c.has_view_matrix) {
    std::memcpy(m, c.view_matrix, sizeof c.view_matrix);
    return;
  }
  surface_store& s = surface_store::get();
  const float* p = s.triplet(c.position);
  const float* d = s.triplet(c.direction);  // pan, tilt, twist
  float r[16], t[16];
  // m = Rz(-twist) Rx(-tilt) Ry(-pan) T(-position): points are moved back by the position and
  // turned opposite to the camera. The default camera at (0, 0, 100) gives a z shift of -100,
  // putting the origin in front of a camera looking down -z.
  rotation(2, -d[2], m);
  rotation(0, -d[1], r);
  multiply(m, r, m);
  rotation(1, -d[0], r);
  multiply(m, r, m);
  identity(t);
  t[12] = -p[0];
  t[13] = -p[1];
  t[14] = -p[2];
  multiply(m, t, m);
}

void view_store::projection_matrix(const camera& c, float* m) {
  std::memset(m, 0, 16 * sizeof(float));
  // A window with no height gives aspect 1.
  float aspect = system.window_height > 0
                     ? static_cast<float>(system.window_width) / static_cast<float>(system.window_height)
                     : 1.0f;
  // Depth maps to -1 at the near plane and 1 at the far one; fovy 90 gives f = 1, and a 640 by 480
  // window gives m[0] = 0.75.
  float f = 1.0f / std::tan(c.fovy * degrees / 2);
  m[0] = f / aspect;
  m[5] = f;
  m[10] = (c.far_plane + c.near_plane) / (c.near_plane - c.far_plane);
  m[11] = -1;
  m[14] = 2 * c.far_plane * c.near_plane / (c.near_plane - c.far_plane);
}

float view_store::refresh_rate() const {
  if (system.refresh_rate > 0) return system.refresh_rate;
  const auto& config = host::get().config;
  auto it = config.find("MAIN*CONFIGURATION*VIDEO*OUTPUT");
  // A positive state rate wins; otherwise a video output value containing NTSC gives 60, anything
  // else or no entry 50.
  return it != config.end() && it->second.find("NTSC") != std::string::npos ? 60.0f : 50.0f;
}

}  // namespace zelhost
