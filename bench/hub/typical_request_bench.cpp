// The typical request of a control application: one "ON <field> SET <value>" into the hub's
// `in`, which the hub carries to the number control's `input`, which formats the number into
// its container's text. Measured through the host simulator's command router, as the control
// application's command arrives, with 10, 1,000 and 10,000 fields registered in the hub. Each
// request names a field drawn at random among all of them, as an operator's panel does: the
// same field every time keeps every lookup in the caches and measures the kindest case only.
#include "hub_scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Requests to fields drawn at random (a fixed seed, so that runs compare), each value unlike
// the one before it, so that every request is a change of `in`. The field of request i is
// fields_of[i].
struct random_requests {
  std::vector<std::string> texts;
  std::vector<int> fields_of;
};

random_requests make_requests(int fields, const std::string& prefix) {
  random_requests out;
  std::uint64_t x = 0x9E3779B97F4A7C15ull;
  const int count = 1 << 14;
  for (int i = 0; i < count; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    const int field = static_cast<int>(x % static_cast<std::uint64_t>(fields)) + 1;
    out.fields_of.push_back(field);
    out.texts.push_back(prefix + "ON " + std::to_string(field) + (i & 1 ? " SET -98.25" : " SET 1234.5"));
  }
  return out;
}

void typical_request(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  zelhost::host& h = hub_bench::build_scene(fields);
  // The hub addressed by its container's reference, as the hub addresses fields.
  const std::string in = "0 #" + std::to_string(h.find_path("$show")) + "*FUNCTION*Elmora*in SET ";
  const random_requests requests = make_requests(fields, in);
  const size_t mask = requests.texts.size() - 1;
  h.command(requests.texts[mask]);  // the first request also makes the hub sweep its container

  size_t i = 0;
  for (auto _ : state) {
    h.command(requests.texts[i++ & mask]);
    if (h.command_log.size() > 100000) h.command_log.clear();
  }
  state.counters["requests/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);

  // One more request, counted: the host commands that the plug-ins sent (the control
  // application's own command left out) and every call into the host's functions.
  h.command_log.clear();
  h.calls.clear();
  h.record_calls = true;
  h.command(requests.texts[0]);
  h.record_calls = false;
  state.counters["host commands/request"] = static_cast<double>(h.command_log.size() - 1);
  state.counters["host calls/request"] = static_cast<double>(h.calls.size());
  const std::string text =
      "1 $show$n" + std::to_string(requests.fields_of[0] - 1) + "*GEOM*TEXT GET";
  if (h.command(text).answer != "1,234.50") state.SkipWithError("the text was not set");
}

BENCHMARK(typical_request)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same request from the point where the host has routed the control application's command:
// it stores the text in `in` and calls the hub's PLUGIN_CHANGED_CALLBACK.
void typical_request_from_in(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  zelhost::host& h = hub_bench::build_scene(fields);
  zelhost::instance& hub = hub_bench::show_hub(h);
  const random_requests requests = make_requests(fields, "");
  const size_t mask = requests.texts.size() - 1;
  h.set_parameter(hub, "in", requests.texts[mask], true);
  size_t i = 0;
  for (auto _ : state) {
    h.set_parameter(hub, "in", requests.texts[i++ & mask], true);
    if (h.command_log.size() > 100000) h.command_log.clear();
  }
  state.counters["requests/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  h.set_parameter(hub, "in", requests.texts[0], true);
  const std::string text =
      "1 $show$n" + std::to_string(requests.fields_of[0] - 1) + "*GEOM*TEXT GET";
  if (h.command(text).answer != "1,234.50") state.SkipWithError("the text was not set");
}

BENCHMARK(typical_request_from_in)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Requests of each kind from `in`, each to a field drawn at random, beside the short key to a
// number (kind 0) of typical_request_from_in: kind 1 a number under a key of 72 bytes; kind 2
// rich text delivered by name to a text control; kind 3 a cell of a list row, "WITH rows INDEX
// <row> ON SET score <value>", through the list into the row's hub and its number control.
// Kind 4 varies the kind with the field: a quarter of the fields of each kind in one scene.
using hub_bench::field_kind;

std::string value_of(field_kind kind, size_t i) {
  if (kind == field_kind::rich_text)
    return i & 1 ? "<fo:wrapper color=\"#00FF00\">Home</fo:wrapper> 7" : "Away 12";
  return i & 1 ? "-98.25" : "1234.5";
}

std::string request_to(field_kind kind, int field, size_t i, bool mixed) {
  if (kind == field_kind::list_cell)
    return "WITH rows INDEX " + std::to_string(field - 1) + " ON SET score " + value_of(kind, i);
  return "ON " + hub_bench::key_of(kind, field, mixed) + " SET " + value_of(kind, i);
}

void request_kind_from_in(benchmark::State& state) {
  const int kind_arg = static_cast<int>(state.range(0));
  const int fields = static_cast<int>(state.range(1));
  const bool mixed = kind_arg == 4;
  const field_kind kinds[] = {field_kind::number, field_kind::long_key, field_kind::rich_text,
                              field_kind::list_cell};
  zelhost::host& h =
      mixed ? hub_bench::build_mixed_scene(fields) : hub_bench::build_scene(fields, kinds[kind_arg]);
  zelhost::instance& hub = hub_bench::show_hub(h);
  const int per_kind = mixed ? std::max(1, fields / 4) : fields;
  std::vector<std::string> texts;
  std::uint64_t x = 0x9E3779B97F4A7C15ull;
  for (size_t i = 0; i < (1u << 14); ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    const field_kind kind = mixed ? kinds[(x >> 40) % 4] : kinds[kind_arg];
    const int field = static_cast<int>(x % static_cast<std::uint64_t>(per_kind)) + 1;
    texts.push_back(request_to(kind, field, i, mixed));
  }
  const size_t mask = texts.size() - 1;
  h.set_parameter(hub, "in", texts[mask], true);
  size_t i = 0;
  for (auto _ : state) {
    h.set_parameter(hub, "in", texts[i++ & mask], true);
    if (h.command_log.size() > 100000) h.command_log.clear();
  }
  state.counters["requests/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Every kind applied: no error from the hub and nothing in the log.
  for (size_t k = 0; k < 64; ++k) {
    h.set_parameter(hub, "in", texts[k], true);
    std::string error;
    h.get_parameter(hub, "error", error);
    const std::string log = h.take_log();
    if (!error.empty() || !log.empty()) {
      state.SkipWithError((texts[k].substr(0, 100) + ": " + error + log).c_str());
      return;
    }
  }
}

BENCHMARK(request_kind_from_in)
    ->ArgNames({"kind", "fields"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {10, 1000, 10000}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
