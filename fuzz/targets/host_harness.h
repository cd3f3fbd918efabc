#pragma once
// What the fuzz targets that drive real plug-ins share: the simulated host with the build's
// plug-ins, reset for every input, and a few steps written as a control application would.
#include "zelhost/host.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace zelfuzz {

inline zelhost::host& fresh_host() {
  zelhost::host& h = zelhost::host::get();
  h.reset();
  h.plugin_dir = ZEL_PLUGIN_DIR;
  h.take_log();
  return h;
}

inline int put_function(zelhost::host& h, const std::string& path, const std::string& name) {
  h.load(name);
  return h.add_function(h.ensure_path(path), name);
}

inline void set(zelhost::host& h, const std::string& path, const std::string& value) {
  h.command("0 " + path + " SET " + value);
}

// Runs fields, letting go of what the host recorded so that memory stays flat over a run.
inline void fields(zelhost::host& h, int n) {
  h.render_fields(n);
  h.take_log();
  h.calls.clear();
  h.command_log.clear();
}

// A plug-in fault that the renderer would not forgive (a host command with a control character
// among them) is a finding: the input is reported and the run ends.
inline void expect_no_faults(zelhost::host& h) {
  if (h.faults.texts().empty()) return;
  std::fprintf(stderr, "host: %s\n", h.faults.texts().front().c_str());
  std::abort();
}

// Writes the bytes as the whole of the file at path.
inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Where the tests replay seeds with ZEL_FUZZ_EXPECT_REACH set, a seed that never gets the input to
// the parser (no geometry out of a shape file, say) fails: a target that only ever feeds its
// plug-in empty files would otherwise pass every run while fuzzing nothing.
inline void expect_reached(bool reached, const char* what) {
  if (reached || !std::getenv("ZEL_FUZZ_EXPECT_REACH")) return;
  std::fprintf(stderr, "seed did not reach the parser: %s\n", what);
  std::abort();
}

// Vertices handed to the host by the geometry of the container at path.
inline std::size_t geometry_vertices(zelhost::host& h, const std::string& path) {
  std::size_t count = 0;
  const int container = h.ensure_path(path);
  for (auto& [id, inst] : h.instances)
    if (inst->geometry && inst->container == container)
      for (const zelhost::geom_record& g : inst->geometry_output)
        for (const zelhost::mesh_record& m : g.meshes) count += m.vertices.size() / 3;
  return count;
}

inline std::string text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace zelfuzz
