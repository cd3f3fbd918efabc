// A shape file (its .shp, and after a first NUL byte its .shx) read and tessellated by the
// shape viewer.
#include "host_harness.h"

#include <cstdio>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string stem = "/tmp/zelfuzz-shape-" + std::to_string(long(getpid()));
  const std::string input = zelfuzz::text(data, size);
  const std::size_t split = input.find('\0');
  zelfuzz::write_file(stem + ".shp", input.substr(0, split));
  const std::string shx = split == std::string::npos ? std::string() : input.substr(split + 1);
  zelfuzz::write_file(stem + ".shx", shx);
  zelhost::host& h = zelfuzz::fresh_host();
  h.load("Istrel");
  h.set_geometry(h.ensure_path("$shape"), "Istrel");
  zelfuzz::set(h, "$shape*GEOM*file_name", stem + ".shp");
  zelfuzz::fields(h, 1);
  std::remove((stem + ".shp").c_str());
  std::remove((stem + ".shx").c_str());
  return 0;
}
