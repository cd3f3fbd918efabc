// The host simulator on large scenes: merging a saved pool object of 100, 1,000 and 10,000
// containers below a container (each merge replacing the copy merged before, as a command
// "GEOM SET GEOM*<location>" does), and a script's path lookups in a level of as many children.
#include "zelhost/host.h"
#include "zelhost/objects.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A credit list saved in the pool: a top with n lines, each a text geometry, and a container
// that the list is merged below.
struct merge_scene {
  zelhost::host& h = zelhost::host::get();
  int holder = -1;

  explicit merge_scene(int n) {
    h.reset();
    h.record_calls = false;
    h.log_commands = false;
    const int pool = h.new_scene("Pool");
    const int top = h.add_container(-1, "list", pool);
    for (int i = 0; i < n; ++i) {
      const int line = h.add_container(top, "line" + std::to_string(i), pool);
      h.set_geometry(line, "Text", {{"text", "credit line " + std::to_string(i)}});
    }
    zelhost::object_pool::get().save("credits/list", top);
    holder = h.ensure_path("$show$holder");
  }
  void merge() { h.command("0 $show$holder*GEOM SET GEOM*credits/list"); }
};

void merge(benchmark::State& state) {
  merge_scene scene(static_cast<int>(state.range(0)));
  scene.merge();  // the first merge has no copy to replace
  for (auto _ : state) scene.merge();
  state.counters["objects"] = static_cast<double>(scene.h.object_count());
}

// Script lines that name the last of n children by path, as "container" and "set" lines do.
void path_lookup(benchmark::State& state) {
  zelhost::host& h = zelhost::host::get();
  h.reset();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) h.ensure_path("$list$line" + std::to_string(i));
  const std::string last = "$list$line" + std::to_string(n - 1);
  for (auto _ : state) benchmark::DoNotOptimize(h.find_path(last));
}

BENCHMARK(merge)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(path_lookup)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
