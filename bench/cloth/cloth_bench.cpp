// The cloth at 50 x 50 nodes and Speed 5 (60 steps a field): the work of one field as the
// plug-in does it (parameters in, the steps with their tear check, the pinned edge to the
// container, the bounding box), and the normals that drawing adds. The sheet blows in a wind
// from a settled start and goes on from field to field, as in a long show.
//
// Beside it: the budget of all plug-in logic in one 50i field (2.0 ms), and a fixed reference
// loop, timed in the same run, that tells how fast this machine runs at the moment (on a
// shared machine the figures move together).
#include "plugins/cloth/cloth_system.h"

#include <benchmark/benchmark.h>

#include "reference_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace {

using cloth::cloth_parameters;
using cloth::cloth_system;

constexpr double budget_ms = 2.0;
constexpr cloth::row_matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

cloth_parameters largest() {
  cloth_parameters p;
  p.tesselate_u = p.tesselate_v = 50;
  p.speed = 5;
  p.wind[0] = 2;
  p.wind[2] = -3;
  p.turbulence_factor = 1.5f;
  return p;
}

// One field of Cloth's PLUGIN_EXEC_PER_FIELD, without the host calls.
void field(cloth_system& s, const cloth_parameters& p) {
  s.take_parameters(p);
  const int steps = cloth_system::steps_per_field(p.speed);
  for (int i = 0; i < steps; ++i) {
    s.step();
    if (s.overstretched_count() > 0) {
      s = cloth_system(p, identity);
      break;
    }
  }
  s.follow(identity);
  cloth::LaVertex low, high;
  s.bounds(low, high);
  benchmark::DoNotOptimize(low);
  benchmark::DoNotOptimize(high);
}

cloth_system settled() {
  const cloth_parameters p = largest();
  cloth_system s(p, identity);
  for (int i = 0; i < 20; ++i) field(s, p);
  return s;
}

using cloth_bench::reference_loop;

void cloth_field(benchmark::State& state) {
  const cloth_parameters p = largest();
  cloth_system s = settled();
  for (auto _ : state) field(s, p);
}
BENCHMARK(cloth_field)->Unit(benchmark::kMillisecond);

void cloth_normals(benchmark::State& state) {
  cloth_system s = settled();
  for (auto _ : state) s.compute_normals();
}
BENCHMARK(cloth_normals)->Unit(benchmark::kMicrosecond);

void reference(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(reference_loop());
}
BENCHMARK(reference)->Unit(benchmark::kMillisecond);

template <typename Work>
double best_ms(int rounds, Work work) {
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // The summary: the best of several rounds of each, taken one after the other.
  const cloth_parameters p = largest();
  cloth_system s = settled();
  double field_ms = 1e300, reference_ms = 1e300;
  for (int round = 0; round < 5; ++round) {
    field_ms = std::min(field_ms, best_ms(40, [&] { field(s, p); }));
    reference_ms = std::min(reference_ms, best_ms(5, [] {
      benchmark::DoNotOptimize(reference_loop());
    }));
  }
  std::printf("cloth 50x50, Speed 5: %.3f ms per field (best of 200), budget %.1f ms: %.0f %%\n",
              field_ms, budget_ms, 100 * field_ms / budget_ms);
  std::printf("reference loop: %.3f ms (best of 25); one field = %.2f reference loops\n",
              reference_ms, field_ms / reference_ms);
  return 0;
}
