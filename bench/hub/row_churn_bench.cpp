// Memory a hub keeps while rows of a list below it come and go: each row a container with a hub
// of its own and a number control, created, read once through the hub above as a list cell,
// and deleted. Prints the bytes the allocator holds after each block of cycles and the growth
// per cycle between the first block and the last; a hub that keeps something per row grows
// linearly. Not timed: run with `row_churn_bench [CYCLES]` (default 20,000).
#include "zelhost/host.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

size_t allocated_bytes() { return mallinfo2().uordblks; }

}  // namespace

int main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int block = cycles / 10 > 0 ? cycles / 10 : 1;
  zelhost::host& h = zelhost::host::get();
  h.reset();
  h.plugin_dir = ZEL_PLUGIN_DIR;
  h.record_calls = false;
  h.log_commands = false;
  h.record_limit = 20;
  int top = h.add_function(h.ensure_path("$show"), "Elmora");
  int list = h.add_function(h.ensure_path("$show$list"), "Calder");
  h.set_parameter(*h.find_instance(list), "field_id", "rows", true);
  size_t first = 0;
  for (int i = 0; i < cycles; ++i) {
    int row = h.ensure_path("$show$list$row" + std::to_string(i));
    h.add_function(row, "Elmora");
    h.set_geometry(row, "Text");
    int cell = h.add_function(row, "Wexley");
    h.set_parameter(*h.find_instance(cell), "field_id", "score", true);
    h.set_parameter(*h.find_instance(top), "in", "WITH rows INDEX 0 ON GET score", true);
    h.render_fields(1);
    h.delete_container(row);
    h.take_log();
    h.trim_records();
    if ((i + 1) % block == 0) {
      const size_t now = allocated_bytes();
      if (first == 0) first = now;
      std::printf("%6d cycles: %zu bytes held\n", i + 1, now);
    }
  }
  const size_t last = allocated_bytes();
  std::printf("growth from cycle %d to %d: %.2f bytes a cycle\n", block, cycles,
              (static_cast<double>(last) - static_cast<double>(first)) / (cycles - block));
  return 0;
}
