// zelsim [--plugins DIR] [--pictures DIR] SCRIPT...: plays scene scripts in the simulated host.
#include "zelhost/host.h"
#include "zelhost/script.h"

#include <cstring>
#include <iostream>
#include <string>

#ifndef ZEL_DEFAULT_PLUGIN_DIR
#define ZEL_DEFAULT_PLUGIN_DIR "."
#endif

int main(int argc, char** argv) {
  zelhost::host& h = zelhost::host::get();
  h.echo_log = true;
  if (h.plugin_dir.empty()) h.plugin_dir = ZEL_DEFAULT_PLUGIN_DIR;
  zelhost::script_player player(std::cout);
  int first = 1;
  for (; first + 1 < argc; first += 2) {
    if (std::strcmp(argv[first], "--plugins") == 0)
      h.plugin_dir = argv[first + 1];
    else if (std::strcmp(argv[first], "--pictures") == 0)
      player.set_picture_dir(argv[first + 1]);
    else
      break;
  }
  if (first >= argc) {
    std::cerr << "usage: zelsim [--plugins DIR] [--pictures DIR] SCRIPT...\n";
    return 2;
  }
  bool ok = true;
  for (int i = first; i < argc; ++i) ok = player.play_file(argv[i]) && ok;
  std::cout.flush();
  std::clog.flush();
  return ok ? 0 : 1;
}
