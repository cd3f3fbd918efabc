// zelsim [--plugins DIR] SCRIPT...: plays scene scripts in the simulated host.
#include "zelhost/host.h"
#include "zelhost/script.h"

#include <cstring>
#include <iostream>

#ifndef ZEL_DEFAULT_PLUGIN_DIR
#define ZEL_DEFAULT_PLUGIN_DIR "."
#endif

int main(int argc, char** argv) {
  zelhost::host& h = zelhost::host::get();
  h.echo_log = true;
  if (h.plugin_dir.empty()) h.plugin_dir = ZEL_DEFAULT_PLUGIN_DIR;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--plugins") == 0) {
    h.plugin_dir = argv[2];
    first = 3;
  }
  if (first >= argc) {
    std::cerr << "usage: zelsim [--plugins DIR] SCRIPT...\n";
    return 2;
  }
  zelhost::script_player player(std::cout);
  bool ok = true;
  for (int i = first; i < argc; ++i) ok = player.play_file(argv[i]) && ok;
  std::cout.flush();
  std::clog.flush();
  return ok ? 0 : 1;
}
