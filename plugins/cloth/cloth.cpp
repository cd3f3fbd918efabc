/*
 * Connects the host's instance data block to a cloth_system: parameters are read from the block
 * slot by slot, and the system's pointer sits in the block's last field. create sets up the
 * container's two-sided drawing and bounding box, then builds a system placed by the container's
 * matrix. changed and the push button update or rebuild that system. Each field, exec_per_field
 * passes in the parameters, runs the steps the speed asks for, restarts the sheet when it tears,
 * pins column 0 to the container and resets the bounding box. cleanup deletes the system.
 */
#include "plugins/cloth/cloth.h"

#include "plugins/cloth/cloth_info.h"

#include "sdk/container.h"
#include "sdk/material.h"
#include "sdk/math/matrix.h"
#include "sdk/scene.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace cloth {

namespace {

constexpr float box_half_size = 100;

template <typename T>
T slot_value(const void* data, int index) {
  T v;
  // Reads by byte offset with memcpy, so the block need not be aligned for T; with four-byte
  // slots, index 3 reads bytes 12 to 15.
  std::memcpy(&v, static_cast<const unsigned char*>(data) + index * zel_slot_size, sizeof v);
  return v;
}
float float_at(const void* data, int index) { return slot_value<float>(data, index); }
int int_at(const void* data, int index) { return slot_value<std::int32_t>(data, index); }

cloth_system* system_of(const void* data) {
  cloth_system* s = nullptr;
  // Null before create, after cleanup, and after a rebuild that threw.
  std::memcpy(&s, static_cast<const unsigned char*>(data) + offsetof(cloth_block, system), sizeof s);
  return s;
}

void store_system(void* data, cloth_system* s) {
  std::memcpy(static_cast<unsigned char*>(data) + offsetof(cloth_block, system), &s, sizeof s);
}

// The own container's matrix transposed, so that it applies row by row; the identity when the
// host gives none.
MATRIX container_matrix() {
  CONTAINER own;
  own.get_local();
  float m[16];
  MATRIX result;
  if (own.get_transformation_matrix(m)) result = MATRIX(m);
  result.transpose();
  return result;
}

row_matrix rows_of(const MATRIX& m) {
  row_matrix r;
  std::memcpy(r.data(), m.m, sizeof m.m);
  return r;
}

void recreate(void* data) {
  delete system_of(data);
  // Cleared before building, so if the constructor throws, the block holds null rather than a
  // deleted pointer, and later calls return early.
  store_system(data, nullptr);
  store_system(data, new cloth_system(read_parameters(data), rows_of(container_matrix())));
}

// The grid's size and scale are fixed when a system is built and ignored by take_parameters, so
// changing them needs a new system.
bool is_grid_parameter(int index) {
  return index == tesselate_u_index || index == tesselate_v_index || index == u_scale_index ||
         index == v_scale_index;
}

}  // namespace

void register_plugin() {
  namespace n = cloth_names;
  tkRegisterPlugin(n::plugin);
  tkRegisterInfoText(n::plugin, n::info_text);
  tkRegisterPushButton(n::init, n::init_label, n::init_id);
  tkRegisterParameterFloat(n::elastic, "Elastic", 50, 0.1f, 1000);
  tkRegisterParameterFloat(n::damping, "dampingFct", 35, 1, 10000);
  tkRegisterParameterBool(n::pause, "pause", 0);
  tkRegisterParameterInt(n::tesselate_u, "Tesselation direction U", 10, 2, 50);
  tkRegisterParameterInt(n::tesselate_v, "Tesselation direction V", 10, 2, 50);
  tkRegisterParameterFloat(n::speed, "Speed", 1, 0, 5);
  tkRegisterParameterFloat(n::wind_x, "WindX", 0, -5, 5);
  tkRegisterParameterFloat(n::wind_y, "WindY", 0, -5, 5);
  tkRegisterParameterFloat(n::wind_z, "WindZ", 0, -5, 5);
  tkRegisterParameterFloat(n::turbulence_speed, "TurbulenceSpeed", 8, 0, 50);
  tkRegisterParameterFloat(n::turbulence_factor, "TurbulenceFactor", 0.2f, 0, 10);
  tkRegisterParameterFloat(n::gravity_x, "GravityX", 0, -100, 100);
  tkRegisterParameterFloat(n::gravity_y, "GravityY", -9.81f, -100, 100);
  tkRegisterParameterFloat(n::gravity_z, "GravityZ", 0, -100, 100);
  tkRegisterParameterFloat(n::u_scale, "Scaling u(width)", 100, 1, 5000);
  tkRegisterParameterFloat(n::v_scale, "Scaling v(height)", 100, 1, 5000);
  tkRegisterParameterBool(n::render_normals, "Draw normals", 0);
  tkRegisterParameterBool(n::render_force, "Draw force", 0);
  // The size covers the parameter slots plus the pointer after them.
  tkRegisterTotalSize(static_cast<int>(sizeof(cloth_block)));
  tkRegisterUseLOD(0);
}

cloth_parameters read_parameters(const void* data) {
  cloth_parameters p;
  p.elastic = float_at(data, elastic_index);
  p.damping_factor = float_at(data, damping_index);
  // Bool parameters arrive as integers; any nonzero value is true.
  p.pause = int_at(data, pause_index) != 0;
  p.tesselate_u = int_at(data, tesselate_u_index);
  p.tesselate_v = int_at(data, tesselate_v_index);
  p.speed = float_at(data, speed_index);
  p.wind[0] = float_at(data, wind_x_index);
  p.wind[1] = float_at(data, wind_y_index);
  p.wind[2] = float_at(data, wind_z_index);
  p.turbulence_speed = float_at(data, turbulence_speed_index);
  p.turbulence_factor = float_at(data, turbulence_factor_index);
  p.gravity[0] = float_at(data, gravity_x_index);
  p.gravity[1] = float_at(data, gravity_y_index);
  p.gravity[2] = float_at(data, gravity_z_index);
  p.u_scale = float_at(data, u_scale_index);
  p.v_scale = float_at(data, v_scale_index);
  p.render_normals = int_at(data, render_normals_index) != 0;
  p.render_force = int_at(data, render_force_index) != 0;
  return p;
}

void create(void* data) {
  CONTAINER own;
  own.get_local();
  own.create_expert();
  EXPERT expert;
  own.get_expert(expert);
  expert.set_backside(1);
  expert.set_twosided_lighting(1);
  own.set_bounding_box(-box_half_size, -box_half_size, -box_half_size, box_half_size,
                       box_half_size, box_half_size);
  recreate(data);
}

void changed(void* data, int index) {
  cloth_system* s = system_of(data);
  // No system yet, or its build failed: there is nothing to update.
  if (!s) return;
  s->take_parameters(read_parameters(data));
  // Rebuilding throws away the current shape and speeds, and the sheet starts again from rest.
  if (is_grid_parameter(index)) recreate(data);
}

void exec_action(void* data, int id) {
  if (id != cloth_names::init_id) return;
  recreate(data);
}

void exec_per_field(void* data) {
  // The pointer is fetched again at each use, because recreate inside the loop replaces the
  // system.
  if (!system_of(data)) return;
  const cloth_parameters p = read_parameters(data);
  system_of(data)->take_parameters(p);
  // Speed 1 gives 12 steps, speed 5 or more gives 60, and 0 or NaN gives none.
  const int steps = cloth_system::steps_per_field(p.speed);
  for (int i = 0; i < steps; ++i) {
    system_of(data)->step();
    if (system_of(data)->overstretched_count() > 0) {
      // Torn: start again from the rest shape, and leave the rest of the field alone.
      recreate(data);
      break;
    }
  }
  SCENE::redraw();

  cloth_system& s = *system_of(data);
  const MATRIX m = container_matrix();
  // Sets column 0 to its rest position under the container's current matrix; the other nodes keep
  // their simulated positions.
  s.follow(rows_of(m));
  MATRIX inverse = m;
  // The nodes are in scene space, and the bounding box is set in the container's own space, so
  // both corners are mapped back through the inverse.
  inverse.invert();
  LaVertex low, high;
  s.bounds(low, high);
  low = low.transformed(inverse.m);
  high = high.transformed(inverse.m);
  CONTAINER own;
  own.get_local();
  own.set_bounding_box(low.x, low.y, low.z, high.x, high.y, high.z);
}

void cleanup(void* data) {
  // Nulled so that a later call on this block finds no system and returns.
  delete system_of(data);
  store_system(data, nullptr);
}

}  // namespace cloth
