// The cloth at 50 x 50 nodes and Speed 5 through the host path: Cloth.tkp loaded into the host
// simulator and PLUGIN_EXEC_PER_FIELD called as the host calls it, field after field of a long
// show, on a calm sheet (the plug-in's defaults, no wind) and a windy one. Each field is timed
// on its own; the figure that counts is the median field, with the 99th percentile beside it.
// The reference loop is timed between the fields of the same run, so that both figures see the
// machine alike; where the fields' 99th percentile stands as far above their median as the
// reference loop's does, the slow fields are the machine's, not the plug-in's. Both are timed in the thread's CPU time: on a loaded machine wall time counts
// the turns of other processes, and counts them unevenly between the two.
#include "zelhost/host.h"

#include "reference_loop.h"

#include <algorithm>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double target_ms = 1.5;
constexpr int settle_fields = 200, measured_fields = 600;

using cloth_bench::reference_loop;

volatile float sink;

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <typename Work>
double ms_of(Work work) {
  const double start = thread_cpu_ms();
  work();
  return thread_cpu_ms() - start;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double p99(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

void run(const char* name, const zelhost::param_values& extra) {
  zelhost::host& h = zelhost::host::get();
  h.reset();
  h.record_calls = false;
  zelhost::param_values values = {{"TesselateU", "50"}, {"TesselateV", "50"}, {"Speed", "5"}};
  values.insert(values.end(), extra.begin(), extra.end());
  const int id = h.set_geometry(h.ensure_path("$flag"), "Cloth", values);
  zelhost::instance* cloth = h.find_instance(id);
  if (!cloth) {
    std::printf("cannot make the cloth: %s\n", h.take_log().c_str());
    return;
  }
  for (int i = 0; i < settle_fields; ++i) h.call_entry(*cloth, "PLUGIN_EXEC_PER_FIELD");
  std::vector<double> fields, references;
  for (int i = 0; i < measured_fields; ++i) {
    fields.push_back(ms_of([&] { h.call_entry(*cloth, "PLUGIN_EXEC_PER_FIELD"); }));
    if (i % 5 == 0) references.push_back(ms_of([] { sink = reference_loop(); }));
  }
  h.take_log();
  const double field = median(fields), reference = median(references);
  std::printf(
      "cloth 50x50, Speed 5, %s, through PLUGIN_EXEC_PER_FIELD (CPU time): median field %.3f "
      "ms (best %.3f, p99 %.3f, of %d after %d), target %.1f ms: %s; reference loop median "
      "%.3f ms (p99 %.3f, of %zu); one field = %.2f reference loops; p99 / median: fields "
      "%.2f, reference loop %.2f\n",
      name, field, *std::min_element(fields.begin(), fields.end()), p99(fields),
      measured_fields, settle_fields, target_ms, field <= target_ms ? "met" : "missed",
      reference, p99(references), references.size(), field / reference, p99(fields) / field,
      p99(references) / reference);
}

}  // namespace

int main() {
  zelhost::host& h = zelhost::host::get();
  h.plugin_dir = ZEL_PLUGIN_DIR;
  if (!h.load("Cloth")) {
    std::printf("cannot load Cloth.tkp from %s\n", ZEL_PLUGIN_DIR);
    return 1;
  }
  run("calm (the defaults)", {});
  run("windy", {{"windx", "2"}, {"windz", "-3"}, {"turbFact", "1.5"}});
  return 0;
}
