#pragma once
// What the fuzz targets that drive real plug-ins share: the simulated host with the build's
// plug-ins, reset for every input, and a few steps written as a control application would.
#include "zelhost/host.h"

#include <cstddef>
#include <cstdint>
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

// Writes the bytes as the whole of the file at path.
inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace zelfuzz
