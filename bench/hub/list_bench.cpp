// LIST on a hub with 10, 100, 1,000 and 10,000 number controls registered: the request from
// the point where the host has routed it into the hub's `in`, the listing built and published
// into `result`.
#include "hub_scene.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void list_request(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  zelhost::host& h = hub_bench::build_scene(fields);
  zelhost::instance& hub = hub_bench::show_hub(h);
  // The first request also makes the hub sweep its container.
  h.set_parameter(hub, "in", "LIST", true);
  const std::size_t lines = static_cast<std::size_t>(fields);
  size_t i = 0;
  for (auto _ : state) {
    // The same text twice in a row would not be a change; a trailing blank is the same verb.
    h.set_parameter(hub, "in", (i++ & 1) ? "LIST " : "LIST", true);
    if (h.command_log.size() > 100000) h.command_log.clear();
  }
  state.counters["µs/1,000 fields"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(lines) / 1000.0,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  const std::string log = h.take_log();
  if (log.find("rror") != std::string::npos) state.SkipWithError(log.c_str());
}

BENCHMARK(list_request)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
