#pragma once
// The scene both hub benchmarks measure: a hub on $show and, below it, `fields` number controls
// on text containers; the hub gives them the field ids 1 to `fields`.
#include "zelhost/host.h"

#include <string>

namespace hub_bench {

// Starts from a fresh host, with the logs of the building emptied and call recording off.
inline zelhost::host& build_scene(int fields) {
  zelhost::host& h = zelhost::host::get();
  h.reset();
  h.plugin_dir = ZEL_PLUGIN_DIR;
  h.record_calls = false;
  h.load("Elmora");
  h.load("Wexley");
  int show = h.ensure_path("$show");
  h.add_function(show, "Elmora");
  for (int i = 0; i < fields; ++i) {
    int c = h.add_container(show, "n" + std::to_string(i));
    h.set_geometry(c, "Text");
    zelhost::instance& number = *h.find_instance(h.add_function(c, "Wexley"));
    // A range that holds the values the requests send: the hub refuses a value outside it,
    // and a refused request is not the typical one.
    h.set_parameter(number, "input_min", "-1000", true);
    h.set_parameter(number, "input_max", "10000", true);
  }
  h.command_log.clear();
  h.gui_commands.clear();
  h.take_log();
  return h;
}

// The hub's instance on $show.
inline zelhost::instance& show_hub(zelhost::host& h) {
  return *h.find_instance(h.find_container(h.find_path("$show"))->functions[0]);
}

}  // namespace hub_bench
