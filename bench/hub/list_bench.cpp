// LIST on a hub with 10, 100, 1,000 and 10,000 number controls registered: the request from
// the point where the host has routed it into the hub's `in`, the listing built and published
// into `result`. Each request is also timed on its own, for the median and the 99th percentile.
// The first LIST after a scene is set up (nothing kept yet: the hub's first request, which
// also sweeps its container) is timed on its own over 1,000, 3,000 and 10,000 fields, with
// short and with long keys and descriptions. LIST after a change, with a list field and with
// long keys and descriptions is timed beside the repeated LIST of the same fields. Then
// registering 1,000 and 10,000 fields as control plug-ins do: the next free number asked and
// an entry created under it.
#include "hub_scene.h"

#include "control/messages.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void list_request(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  zelhost::host& h = hub_bench::build_scene(fields);
  zelhost::instance& hub = hub_bench::show_hub(h);
  // The first request also makes the hub sweep its container.
  h.set_parameter(hub, "in", "LIST", true);
  const std::size_t lines = static_cast<std::size_t>(fields);
  std::vector<double> times;
  times.reserve(1 << 20);
  size_t i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // The same text twice in a row would not be a change; a trailing blank is the same verb.
    h.set_parameter(hub, "in", (i++ & 1) ? "LIST " : "LIST", true);
    if (times.size() < times.capacity())
      times.push_back(std::chrono::duration<double, std::micro>(
                          std::chrono::steady_clock::now() - start)
                          .count());
    if (h.command_log.size() > 100000) h.command_log.clear();
  }
  state.counters["µs/1,000 fields"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(lines) / 1000.0,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    state.counters["median µs"] = times[times.size() / 2];
    state.counters["p99 µs"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
  }
  const std::string log = h.take_log();
  if (log.find("rror") != std::string::npos) state.SkipWithError(log.c_str());
}

BENCHMARK(list_request)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The first LIST of a freshly set-up scene; the scene is built with the timing paused. Timed is
// the whole of the host's set_parameter, the simulator's copy of the result piece included.
// The iterations are fixed: a scene of 10,000 fields takes far longer to build than its LIST.
// With a second argument of 1, keys of 72 bytes and descriptions of 200 bytes.
void first_list(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  const bool long_texts = state.range(1) == 1;
  std::size_t answer = 0;
  for (auto _ : state) {
    state.PauseTiming();
    zelhost::host& h = hub_bench::build_scene(
        fields, long_texts ? hub_bench::field_kind::long_key : hub_bench::field_kind::number,
        long_texts ? 200 : 0);
    zelhost::instance& hub = hub_bench::show_hub(h);
    state.ResumeTiming();
    h.set_parameter(hub, "in", "LIST", true);
    state.PauseTiming();
    std::string result;
    h.get_parameter(hub, "result", result);
    answer = result.size();
    state.ResumeTiming();
  }
  state.counters["µs/1,000 fields"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * fields / 1000.0,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["result bytes"] = static_cast<double>(answer);
}

BENCHMARK(first_list)
    ->ArgsProduct({{1000, 3000, 10000}, {0, 1}})
    ->Iterations(30)
    ->Unit(benchmark::kMicrosecond);

// LIST in each case that once made the hub build its listing anew, beside the repeated LIST of
// an unchanged hub of the same fields in the same run (case 0):
//   1: after a field was added and one deleted: before each LIST a control is given another key
//      (its entry freed and a new one created), timed apart from the LIST;
//   2: with a list field among the fields (a list of ten rows), whose schema is written anew;
//   3: keys of 72 bytes and descriptions of 200 bytes, after a change as in 1.
// Only the LIST is timed (the whole host call, the simulator's copy of the result piece
// included).
void list_case(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  const int which = static_cast<int>(state.range(1));
  const bool long_texts = which == 3;
  zelhost::host& h = hub_bench::build_scene(
      fields, long_texts ? hub_bench::field_kind::long_key : hub_bench::field_kind::number,
      long_texts ? 200 : 0, which == 2);
  zelhost::instance& hub = hub_bench::show_hub(h);
  h.set_parameter(hub, "in", "LIST", true);  // also makes the hub sweep its container
  std::uint64_t x = 0x9E3779B97F4A7C15ull;
  size_t i = 0;
  std::size_t answer = 0;
  for (auto _ : state) {
    if (which == 1 || which == 3) {
      x ^= x << 13;
      x ^= x >> 7;
      x ^= x << 17;
      const int field = static_cast<int>(x % static_cast<std::uint64_t>(fields));
      const int control =
          h.find_container(h.find_path("$show$n" + std::to_string(field)))->functions[0];
      const std::string key =
          (long_texts ? hub_bench::long_key(field + 1) : std::to_string(field + 1)) +
          (i & 2 ? "" : "b");
      h.set_parameter(*h.find_instance(control), "field_id", key, true);
    }
    const auto start = std::chrono::steady_clock::now();
    h.set_parameter(hub, "in", (i++ & 1) ? "LIST " : "LIST", true);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (h.command_log.size() > 100000) h.command_log.clear();
  }
  std::string result;
  h.get_parameter(hub, "result", result);
  answer = result.size();
  std::string pending;
  h.get_parameter(hub, "pending_result_chunks", pending);
  state.counters["first piece bytes"] = static_cast<double>(answer);
  state.counters["pieces pending"] = std::stod(pending);
  const std::string log = h.take_log();
  if (log.find("rror") != std::string::npos) state.SkipWithError(log.c_str());
}

BENCHMARK(list_case)
    ->ArgNames({"fields", "case"})
    ->ArgsProduct({{1000, 3000, 10000}, {0, 1, 2, 3}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Registering `fields` fields in a fresh hub, each under the number the hub proposes.
void register_fields(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  std::string descriptor;
  for (auto _ : state) {
    state.PauseTiming();
    zelhost::host& h = hub_bench::build_scene(0);
    const int hub = h.find_container(h.find_path("$show"))->functions[0];
    state.ResumeTiming();
    for (int i = 0; i < fields; ++i) {
      field_number_answer number = 0;
      h.dispatch(hub, control_message::default_field_number, 0,
                 reinterpret_cast<zel_word>(&number));
      descriptor = std::to_string(number) + ":$n:float:0:0:0:Number";
      create_entry_record record;
      record.descriptor = descriptor.c_str();
      entry_id_answer id = 0;
      h.dispatch(hub, control_message::create_entry, reinterpret_cast<zel_word>(&record),
                 reinterpret_cast<zel_word>(&id));
      if (id == 0 || number != static_cast<field_number_answer>(i + 1)) {
        state.SkipWithError("a field was not registered under its number");
        return;
      }
    }
  }
  state.counters["µs/field"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * fields,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(register_fields)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
