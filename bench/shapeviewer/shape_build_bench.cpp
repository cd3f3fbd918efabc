// Istrel's build of 10,000 polygons of 101 points each (100 corners and the closing one): the
// shape file read and every ring tessellated into the primitives it hands to the host. Beside
// it, in the same run, the reference: what a plain program spends on the same work with
// shapelib and GLU directly (one tessellator, the shape's own coordinates given to it, the
// primitives kept in flat arrays). And the worst file within the viewer's limits: rings of
// 4,094 vertices shaped like combs, as many as the file's tessellation work allows.
#include "plugins/shapeviewer/ring_tessellator.h"
#include "plugins/shapeviewer/shape_file.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>
#include <shapefil.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

// Processor time of this thread: the machine is shared, and what other work takes of it would
// otherwise count against whichever side ran beside it.
double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Seconds per round, by benchmark, for the summary printed after the run.
std::map<std::string, std::vector<double>>& rounds() {
  static std::map<std::string, std::vector<double>> r;
  return r;
}

using part = std::vector<std::pair<double, double>>;

// The files written, removed at the end of the run.
std::vector<std::string>& written() {
  static std::vector<std::string> files;
  return files;
}

std::string write_file(const std::string& name, const std::vector<part>& shapes) {
  std::string base = "/tmp/" + std::to_string(::getpid()) + "-" + name;
  SHPHandle h = SHPCreate(base.c_str(), SHPT_POLYGON);
  for (const part& p : shapes) {
    std::vector<double> x, y;
    for (const auto& [px, py] : p) {
      x.push_back(px);
      y.push_back(py);
    }
    int start = 0;
    SHPObject* o = SHPCreateObject(SHPT_POLYGON, -1, 1, &start, nullptr,
                                   static_cast<int>(x.size()), x.data(), y.data(), nullptr,
                                   nullptr);
    SHPWriteObject(h, -1, o);
    SHPDestroyObject(o);
  }
  SHPClose(h);
  written().push_back(base + ".shp");
  return base + ".shp";
}

void remove_file(const std::string& shp) {
  std::remove(shp.c_str());
  std::string shx = shp;
  shx.back() = 'x';
  std::remove(shx.c_str());
}

// 10,000 rings on a 100 x 100 grid: round (convex) ones, or wavy (concave) ones, on which the
// tessellator has more to do.
std::string polygons_file(bool wavy) {
  static std::string paths[2];
  std::string& path = paths[wavy];
  if (path.empty()) {
    std::vector<part> shapes;
    for (int i = 0; i < 10000; ++i) {
      part p;
      for (int k = 0; k < 100; ++k) {
        double a = 2 * M_PI * k / 100, r = 0.4 + (wavy ? 0.1 * std::sin(5 * a) : 0);
        p.push_back({i % 100 + r * std::cos(a), i / 100 + r * std::sin(a)});
      }
      p.push_back(p.front());
      shapes.push_back(p);
    }
    path = write_file(wavy ? "wavy" : "round", shapes);
  }
  return path;
}

std::string combs_file() {
  static const std::string path = [] {
    std::vector<part> shapes;
    for (int c = 0; c < 8; ++c) {
      part p{{0, 0}};
      for (int i = 0; i < 1023; ++i)
        p.insert(p.end(), {{100, 2.0 * i}, {100, 2.0 * i + 1}, {1, 2.0 * i + 1}, {1, 2.0 * i + 2}});
      p.push_back({0, 2046});
      p.push_back({0, 0});
      shapes.push_back(p);
    }
    return write_file("combs", shapes);
  }();
  return path;
}

// One build as the viewer does it, within the limits given; seconds.
double istrel_once(const std::string& path, size_t& points,
                   const shapes::read_limits& limits = {}) {
  const double t0 = cpu_seconds();
  shapes::shape_file_contents contents = shapes::read_shape_file(path, limits);
  shapes::tessellation fill = shapes::fill(contents.polygons);
  double s = cpu_seconds() - t0;
  points = fill.points.size();
  benchmark::DoNotOptimize(fill.points.data());
  return s;
}

// The reference's output: primitive kinds and their points, in flat arrays.
struct reference_output {
  std::vector<int> kinds;
  std::vector<unsigned> ends;
  std::vector<float> xy;
  std::deque<std::array<double, 3>> made;
};

void GLAPIENTRY ref_begin(GLenum type, void* data) {
  static_cast<reference_output*>(data)->kinds.push_back(static_cast<int>(type));
}
void GLAPIENTRY ref_vertex(void* v, void* data) {
  auto* out = static_cast<reference_output*>(data);
  const double* p = static_cast<const double*>(v);
  out->xy.push_back(static_cast<float>(p[0]));
  out->xy.push_back(static_cast<float>(p[1]));
}
void GLAPIENTRY ref_end(void* data) {
  auto* out = static_cast<reference_output*>(data);
  out->ends.push_back(static_cast<unsigned>(out->xy.size() / 2));
}
void GLAPIENTRY ref_combine(GLdouble c[3], void*[4], GLfloat[4], void** made, void* data) {
  auto* out = static_cast<reference_output*>(data);
  out->made.push_back({c[0], c[1], c[2]});
  *made = out->made.back().data();
}

// The same work in a plain program; seconds.
double reference_once(const std::string& path, size_t& points) {
  const double t0 = cpu_seconds();
  reference_output out;
  SHPHandle shp = SHPOpen(path.c_str(), "rb");
  int count = 0;
  SHPGetInfo(shp, &count, nullptr, nullptr, nullptr);
  GLUtesselator* tess = gluNewTess();
  using callback = _GLUfuncptr;
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<callback>(ref_begin));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<callback>(ref_vertex));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<callback>(ref_end));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<callback>(ref_combine));
  std::vector<double> xyz;
  for (int i = 0; i < count; ++i) {
    SHPObject* o = SHPReadObject(shp, i);
    for (int part = 0; part < o->nParts; ++part) {
      int first = o->panPartStart[part];
      int last = part + 1 < o->nParts ? o->panPartStart[part + 1] : o->nVertices;
      xyz.resize(3 * static_cast<size_t>(std::max(last - first - 1, 0)));
      gluTessBeginPolygon(tess, &out);
      gluTessBeginContour(tess);
      for (int v = first; v + 1 < last; ++v) {
        double* p = &xyz[3 * static_cast<size_t>(v - first)];
        p[0] = o->padfX[v];
        p[1] = o->padfY[v];
        p[2] = 0;
        gluTessVertex(tess, p, p);
      }
      gluTessEndContour(tess);
      gluTessEndPolygon(tess);
    }
    SHPDestroyObject(o);
  }
  gluDeleteTess(tess);
  SHPClose(shp);
  double s = cpu_seconds() - t0;
  points = out.xy.size() / 2;
  benchmark::DoNotOptimize(out.xy.data());
  return s;
}

// Each round builds the file both ways, the reference first, so that both see the machine
// alike; the time reported is Istrel's. Istrel estimates every ring's cost as it does within
// its limits, but with a budget that leaves nothing out, so that both do the same work and the
// difference is what the estimate and the viewer's own handling cost.
void side_by_side(benchmark::State& state) {
  const bool wavy = state.range(0) != 0;
  const std::string path = polygons_file(wavy);
  const std::string kind = wavy ? " wavy" : " round";
  shapes::read_limits whole;
  whole.file_work = ~fill_cost::work(0);
  size_t mine = 0, theirs = 0;
  for (auto _ : state) {
    rounds()["reference" + kind].push_back(reference_once(path, theirs));
    double s = istrel_once(path, mine, whole);
    rounds()["istrel" + kind].push_back(s);
    state.SetIterationTime(s);
  }
  state.counters["mesh_points"] = static_cast<double>(mine);
  state.counters["reference_points"] = static_cast<double>(theirs);
  // What the viewer's own budget keeps of the file.
  shapes::shape_file_contents kept = shapes::read_shape_file(path);
  size_t rings = 0;
  for (const auto& p : kept.polygons) rings += p.rings.size();
  state.counters["rings_within_budget"] = static_cast<double>(rings);
}

// The estimate of every ring's cost alone, over the rings read once: the part of the build that
// bounds it.
void estimate_only(benchmark::State& state) {
  const bool wavy = state.range(0) != 0;
  shapes::read_limits whole;
  whole.file_work = ~fill_cost::work(0);
  const shapes::shape_file_contents contents = shapes::read_shape_file(polygons_file(wavy), whole);
  for (auto _ : state) {
    const double t0 = cpu_seconds();
    fill_cost::work total = 0;
    for (const auto& p : contents.polygons)
      for (const auto& r : p.rings) total += fill_cost::estimate(r.data(), r.size() - 1, ~total).cost;
    benchmark::DoNotOptimize(total);
    const double s = cpu_seconds() - t0;
    rounds()[wavy ? "estimate wavy" : "estimate round"].push_back(s);
    state.SetIterationTime(s);
  }
}

void worst_file(benchmark::State& state) {
  const std::string path = combs_file();
  size_t points = 0;
  for (auto _ : state) {
    double s = istrel_once(path, points);
    rounds()["worst"].push_back(s);
    state.SetIterationTime(s);
  }
  state.counters["mesh_points"] = static_cast<double>(points);
}

// Round rings (0) and wavy ones (1); one build each way a round, seven rounds.
BENCHMARK(side_by_side)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(7);
BENCHMARK(estimate_only)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(7);
BENCHMARK(worst_file)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}
double minimum(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto& r = rounds();
  for (const char* kind : {"round", "wavy"}) {
    const std::vector<double>& mine = r[std::string("istrel ") + kind];
    const std::vector<double>& ref = r[std::string("reference ") + kind];
    if (mine.empty() || ref.empty()) continue;
    std::printf("\n10,000 %s polygons of 101 points, min / median of %zu rounds, both in each round:\n", kind,
                mine.size());
    std::printf("  Istrel (read + tessellate)   %7.1f / %7.1f ms\n", minimum(mine) * 1e3,
                median(mine) * 1e3);
    std::printf("  shapelib + GLU reference     %7.1f / %7.1f ms\n", minimum(ref) * 1e3,
                median(ref) * 1e3);
    std::printf("  Istrel / reference           %7.2f / %7.2f (target at most 1.1)\n",
                minimum(mine) / minimum(ref), median(mine) / median(ref));
    const std::vector<double>& est = r[std::string("estimate ") + kind];
    if (!est.empty())
      std::printf("  the cost estimate alone      %7.1f / %7.1f ms\n", minimum(est) * 1e3,
                  median(est) * 1e3);
  }
  if (!r["worst"].empty())
    std::printf("\nWorst file within the limits (8 comb rings of 4,094 vertices): %.1f / %.1f ms\n",
                minimum(r["worst"]) * 1e3, median(r["worst"]) * 1e3);
  for (const std::string& file : written()) remove_file(file);
  return 0;
}
