#pragma once
// Cloth: a sheet of cloth hanging from its container like a flag, simulated every field and
// drawn with OpenGL. The instance data block holds the parameters and, in its last slot, the
// pointer to the cloth system.
#include "plugins/cloth/cloth_system.h"

#include "sdk/original_abi.h"
#include "sdk/zelapi.h"

#include <cstddef>

namespace cloth_names {
constexpr char plugin[] = "Cloth";
constexpr char init[] = "init";
constexpr char init_label[] = "reinitialize";
constexpr int init_id = 1;
constexpr char elastic[] = "elastic";
constexpr char damping[] = "dampingFct";
constexpr char pause[] = "pause";
constexpr char tesselate_u[] = "TesselateU";
constexpr char tesselate_v[] = "TesselateV";
constexpr char speed[] = "Speed";
constexpr char wind_x[] = "windx";
constexpr char wind_y[] = "windy";
constexpr char wind_z[] = "windz";
constexpr char turbulence_speed[] = "turbSpeed";
constexpr char turbulence_factor[] = "turbFact";
constexpr char gravity_x[] = "gravx";
constexpr char gravity_y[] = "gravy";
constexpr char gravity_z[] = "gravz";
constexpr char u_scale[] = "UScale";
constexpr char v_scale[] = "Vanter";
constexpr char render_normals[] = "RenderNorm";
constexpr char render_force[] = "RenderForce";
}  // namespace cloth_names

namespace cloth {

// Parameter indices in registration order (the push button takes none).
enum parameter : int {
  elastic_index,
  damping_index,
  pause_index,
  tesselate_u_index,
  tesselate_v_index,
  speed_index,
  wind_x_index,
  wind_y_index,
  wind_z_index,
  turbulence_speed_index,
  turbulence_factor_index,
  gravity_x_index,
  gravity_y_index,
  gravity_z_index,
  u_scale_index,
  v_scale_index,
  render_normals_index,
  render_force_index,
  parameter_count
};

// The whole instance data block, as registered with the total size.
struct cloth_block {
  unsigned char parameters[parameter_count][zel_slot_size];
  cloth_system* system;
};
static_assert(!zel_original_abi || offsetof(cloth_block, system) == parameter_count * 4,
              "the parameters at four bytes each");

void register_plugin();
cloth_parameters read_parameters(const void* data);

// The entry points' work; each takes the instance data block.
void create(void* data);
void changed(void* data, int index);
void exec_action(void* data, int id);
void exec_per_field(void* data);
void render(void* data);
void cleanup(void* data);

}  // namespace cloth
