// A shape file read and tessellated by the shape viewer. The input is the length of the .shp as
// four bytes (big-endian, as shape file headers count), the .shp bytes, then the .shx bytes. The
// length prefix keeps both files reachable: every .shp starts with zero bytes, so a separator
// byte cannot split the two.
#include "host_harness.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string stem = "/tmp/zelfuzz-shape-" + std::to_string(long(getpid()));
  const std::string input = zelfuzz::text(data, size);
  std::size_t shp_size = 0;
  if (size >= 4)
    shp_size = std::size_t(data[0]) << 24 | std::size_t(data[1]) << 16 |
               std::size_t(data[2]) << 8 | std::size_t(data[3]);
  const std::string rest = size >= 4 ? input.substr(4) : std::string();
  shp_size = std::min(shp_size, rest.size());
  zelfuzz::write_file(stem + ".shp", rest.substr(0, shp_size));
  zelfuzz::write_file(stem + ".shx", rest.substr(shp_size));
  zelhost::host& h = zelfuzz::fresh_host();
  h.load("Istrel");
  h.set_geometry(h.ensure_path("$shape"), "Istrel");
  zelfuzz::set(h, "$shape*GEOM*file_name", stem + ".shp");
  h.render_fields(1);
  zelfuzz::expect_reached(zelfuzz::geometry_vertices(h, "$shape") > 0, "no shape drawn");
  zelfuzz::fields(h, 0);
  std::remove((stem + ".shp").c_str());
  std::remove((stem + ".shx").c_str());
  return 0;
}
