// The typical request of a control application: one "ON <field> SET <value>" into the hub's
// `in`, which the hub carries to the number control's `input`, which formats the number into
// its container's text. Measured through the host simulator's command router, as the control
// application's command arrives, with 10 and with 1,000 fields registered in the hub.
#include "hub_scene.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void typical_request(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  zelhost::host& h = hub_bench::build_scene(fields);
  const std::string field = std::to_string(fields / 2 + 1);
  // The hub addressed by its container's reference, as the hub addresses fields.
  const std::string in = "0 #" + std::to_string(h.find_path("$show")) + "*FUNCTION*Elmora*in SET ";
  const std::string requests[2] = {in + "ON " + field + " SET 1234.5",
                                   in + "ON " + field + " SET -98.25"};
  const std::string text = "1 $show$n" + std::to_string(fields / 2) + "*GEOM*TEXT GET";
  h.command(requests[0]);  // the first request also makes the hub sweep its container

  size_t i = 0;
  for (auto _ : state) {
    h.command(requests[i++ & 1]);
    if (h.command_log.size() > 100000) h.command_log.clear();
  }
  state.counters["requests/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);

  // One more request, counted: the host commands that the plug-ins sent (the control
  // application's own command left out) and every call into the host's functions.
  h.command_log.clear();
  h.calls.clear();
  h.record_calls = true;
  h.command(requests[0]);
  h.record_calls = false;
  state.counters["host commands/request"] = static_cast<double>(h.command_log.size() - 1);
  state.counters["host calls/request"] = static_cast<double>(h.calls.size());
  if (h.command(text).answer != "1,234.50") state.SkipWithError("the text was not set");
}

BENCHMARK(typical_request)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same request from the point where the host has routed the control application's command:
// it stores the text in `in` and calls the hub's PLUGIN_CHANGED_CALLBACK.
void typical_request_from_in(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  zelhost::host& h = hub_bench::build_scene(fields);
  zelhost::instance& hub = hub_bench::show_hub(h);
  const std::string field = std::to_string(fields / 2 + 1);
  const std::string requests[2] = {"ON " + field + " SET 1234.5", "ON " + field + " SET -98.25"};
  h.set_parameter(hub, "in", requests[0], true);
  size_t i = 0;
  for (auto _ : state) {
    h.set_parameter(hub, "in", requests[i++ & 1], true);
    if (h.command_log.size() > 100000) h.command_log.clear();
  }
  state.counters["requests/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(typical_request_from_in)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
