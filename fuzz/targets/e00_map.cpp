// An E00 file read by the map reader and drawn by both renderers: the lines of every arc and of
// one polygon, the fill of a polygon the file names and of its first state, and a state found by
// name. The renderers draw with the host's own OpenGL context current, as the host calls them
// between its frames; a full offscreen frame costs about half a second, which would leave the
// fuzzer a few inputs a second.
#include "host_harness.h"
#include "plugins/e00reader/e00_data.h"

#include <cstdio>
#include <unistd.h>

namespace {

// The first polygon that an arc of the map has on one side, other than the outside polygon.
int some_polygon(const e00_data* d) {
  if (!d) return 2;
  for (int i = 0; i < d->arc_count && i < e00::arc_capacity && d->arcs[i]; ++i) {
    if (d->arcs[i]->left_polygon > 1) return d->arcs[i]->left_polygon;
    if (d->arcs[i]->right_polygon > 1) return d->arcs[i]->right_polygon;
  }
  return 2;
}

void draw(zelhost::host& h, int renderer) {
  if (zelhost::instance* i = h.find_instance(renderer)) h.call_entry(*i, "PLUGIN_RENDER_OPENGL");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path =
      "/tmp/zelfuzz-e00-" + std::to_string(static_cast<long>(getpid())) + ".e00";
  zelfuzz::write_file(path, zelfuzz::text(data, size));
  zelhost::host& h = zelfuzz::fresh_host();
  const int reader = zelfuzz::put_function(h, "$map", "Rastor");
  h.load("Wembry");
  h.load("Wrexal");
  const int lines = h.set_geometry(h.ensure_path("$map$lines"), "Wembry");
  const int fill = h.set_geometry(h.ensure_path("$map$fill"), "Wrexal");
  zelfuzz::set(h, "$map*FUNCTION*Rastor*file_name", path);
  zelfuzz::fields(h, 1);

  e00_data* map = nullptr;
  h.dispatch(reader, e00::get_data_message, e00::dummy_argument, reinterpret_cast<zel_word>(&map));
  const std::string polygon = std::to_string(some_polygon(map));
  draw(h, lines);
  zelfuzz::set(h, "$map$lines*GEOM*region", polygon);
  draw(h, lines);
  zelfuzz::set(h, "$map$fill*GEOM*region", polygon);
  draw(h, fill);
  zelfuzz::set(h, "$map$fill*GEOM*state_num", "1");
  draw(h, fill);
  zelfuzz::set(h, "$map$fill*GEOM*state_name", "b");
  if (zelhost::instance* i = h.find_instance(fill)) h.invoke(*i, "search");
  draw(h, fill);
  zelfuzz::expect_reached(map && map->arc_count > 0, "no arc read");
  zelfuzz::fields(h, 1);
  std::remove(path.c_str());
  return 0;
}
