/*
 * Connects the shape-file reader and filler to the host as a geometry plug-in. register_plugin
 * records the file-name parameter's slot. changed compares an edited parameter against that slot,
 * so only a new file name marks the container's geometry as changed. new_geometry, run when the
 * host rebuilds, reads the named file through the fill budget of the current host call and hands
 * each filled primitive to the host as a geometry of its own.
 */
#include "plugins/shapeviewer/istrel.h"

#include "control/registrar.h"
#include "plugins/shapeviewer/ring_tessellator.h"
#include "plugins/shapeviewer/shape_file.h"
#include "sdk/geometry.h"
#include "sdk/system.h"
#include "sdk/zelutil.h"

#include <cstring>
#include <iostream>
#include <stdexcept>

namespace istrel {

// Set by register_plugin; its offset and index are read on every later call.
parameter_slot file_name_slot;

namespace {

constexpr int geometry_plugin = 1;
// Kinds of tkNewGeom and tkNewMesh, as the host takes them.
constexpr int plain_geometry = 1, meshed_geometry = 2;
constexpr int strip_mesh = 1, fan_mesh = 2;
constexpr char expert_on[] = "*EXPERT SET EXPERT*Expert";
constexpr char backside_on[] = "*EXPERT*BACKSIDE SET 1";

const char* file_name(void* data) {
  const char* name = nullptr;
  // The slot holds a pointer, and memcpy reads it out of the block without assuming its alignment.
  std::memcpy(&name, static_cast<char*>(data) + file_name_slot.offset, sizeof name);
  return name;
}

// Strips and fans become meshed geometries. An unknown kind is logged and opens no geometry, so
// tkEndGeom is not called for it.
void emit(const shapes::tessellation& t, const shapes::primitive& p) {
  using namespace istrel_names;
  switch (p.kind) {
    case shapes::triangles:
      tkNewGeom(triangles_geometry, plain_geometry, 0, 0, 0);
      break;
    case shapes::triangle_strip:
      tkNewGeom(strip_geometry, meshed_geometry, 0, 0, 0);
      tkNewMesh(strip_mesh);
      break;
    case shapes::triangle_fan:
      tkNewGeom(fan_geometry, meshed_geometry, 0, 0, 0);
      tkNewMesh(fan_mesh);
      break;
    default:
      std::clog << "warn: unknown poly type (istrel)\n";
      return;
  }
  for (const shapes::point* v = t.begin(p); v != t.end(p); ++v) tkVertex(v->x, v->y, 0);
  tkEndGeom();
}

}  // namespace

void register_plugin() {
  using namespace istrel_names;
  plugin_registrar registrar;
  tkRegisterPlugin(plugin);
  tkRegisterPluginType(geometry_plugin);
  file_name_slot = registrar.register_file_selector(istrel_names::file_name, file_name_label, "",
                                                    "", file_filter);
}

void init_function(void*) {
  const std::string self = zelutil::local_container_reference();
  zelutil::send_command(self + expert_on);
  zelutil::send_command(self + backside_on);
}

void changed(void*, int index) {
  if (index != file_name_slot.index) return;
  GEOMETRY own;
  own.get_local();
  own.set_changed();
}

void new_geometry(void* data) {
  const char* name = file_name(data);
  // A missing or empty name leaves the container without new geometry.
  if (!name || !*name) return;
  try {
    std::clog << "Reading " << name << "...";
    // One budget for the fills of every viewer that rebuilds in this host call.
    shapes::read_limits limits;
    int field = 0;
    // The budget is keyed by the block and the field the retrace counter reports, or -1 when it
    // reports none.
    limits.call = &fill_cost::call_budget::of(data, TARNAK::get_retrace_counter(&field) ? field : -1);
    // Read and filled shape by shape; the log tells the two apart as it always has.
    const shapes::filled_file file = shapes::fill_shape_file(name, limits);
    std::clog << " OK" << std::endl;
    for (const std::string& note : file.notes) std::clog << note << "\n";
    std::clog << "Tesselating ..." << std::flush;
    // The failure is thrown only after the notes are logged, so nothing from the file is emitted,
    // not even what filled before it.
    if (!file.failure.empty()) throw std::runtime_error(file.failure);
    std::clog << " OK" << std::endl;
    for (const shapes::primitive& p : file.fill.primitives) emit(file.fill, p);
  } catch (const std::runtime_error& e) {
    std::clog << "failed: " << e.what() << "\n";
  }
}

}  // namespace istrel
