// Scene scripts as zelsim plays them. Lines that write files or would run for as long as
// they are told to (render, long field runs) are left out: they do what they are asked.
#include "host_harness.h"

#include "zelhost/script.h"

#include <cstdlib>
#include <sstream>

namespace {

bool harmless(const std::string& line) {
  if (line.compare(0, 6, "render") == 0) return false;
  if (line.compare(0, 6, "fields") == 0) return std::atoll(line.c_str() + 6) <= 100;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zelfuzz::fresh_host();
  std::ostringstream out;
  zelhost::script_player player(out);
  std::istringstream lines(zelfuzz::text(data, size));
  int played = 0;
  for (std::string line; std::getline(lines, line) && played < 200; ++played)
    if (harmless(line)) player.line(line, "fuzz");
  zelfuzz::fields(zelhost::host::get(), 0);
  return 0;
}
