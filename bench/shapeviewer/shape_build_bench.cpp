// Istrel's build of 10,000 polygons of 101 points each (100 corners and the closing one), round
// or wavy, and of a map of ragged countries and islands (or of the shape file named by
// ZEL_BENCH_SHAPEFILE): the shape file read and every ring tessellated into the primitives it
// hands to the host. Beside it, in the same run, the reference: what a plain program spends on
// the same work with shapelib and GLU directly (one tessellator, the shape's own coordinates
// given to it, the primitives kept in flat arrays). The worst file within the viewer's limits:
// rings of 4,094 vertices shaped like combs, as many as one host call's budget allows. And the
// fill's estimate against the tessellator's measured time over ring sizes and shapes.
#include "plugins/fillcost/tests/test_rings.h"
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
#include <cstdlib>
#include <functional>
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

// A map as published maps are: 180 countries along ragged coasts, most of a few dozen to a few
// hundred points, a few of several thousand, and islands beside them.
std::string map_file() {
  static const std::string path = [] {
    std::vector<part> shapes;
    unsigned seed = 12345;
    auto noise = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return ((seed >> 8) & 0xffff) / 65535.0 - 0.5;
    };
    for (int c = 0; c < 180; ++c) {
      const int n = c < 8 ? 2000 + 1500 * c : 12 + (c * 37) % 400;
      const double cx = (c % 20) * 40.0, cy = (c / 20) * 40.0, r = c < 8 ? 18 : 4 + c % 9;
      part ring;
      double wobble = 0;
      for (int i = 0; i < n; ++i) {
        const double a = -2 * M_PI * i / n;  // clockwise, as shape files give outer rings
        wobble = 0.9 * wobble + 0.05 * noise();
        const double k = 1 + 0.1 * std::sin(a * 7 + c) + wobble;
        ring.push_back({cx + r * k * std::cos(a), cy + r * k * std::sin(a)});
      }
      ring.push_back(ring.front());
      shapes.push_back(ring);
      for (int i = 0; i < (c % 4 == 0 ? 5 : 0); ++i) {  // islands
        part island;
        const double ix = cx + r * 1.5 + i, iy = cy + i;
        for (int k = 0; k < 8; ++k)
          island.push_back({ix + 0.3 * std::cos(-2 * M_PI * k / 8), iy + 0.3 * std::sin(-2 * M_PI * k / 8)});
        island.push_back(island.front());
        shapes.push_back(island);
      }
    }
    return write_file("map", shapes);
  }();
  return path;
}

// The map: the file named by ZEL_BENCH_SHAPEFILE when given, else the one made above.
std::string real_or_made_map() {
  const char* given = std::getenv("ZEL_BENCH_SHAPEFILE");
  return given && *given ? std::string(given) : map_file();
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
  shapes::filled_file file = shapes::fill_shape_file(path, limits);
  double s = cpu_seconds() - t0;
  points = file.fill.points.size();
  benchmark::DoNotOptimize(file.fill.points.data());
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

// Each round builds the file both ways, so that both see the machine alike; the time reported is Istrel's. Istrel estimates every ring's cost as it does within
// its limits, but with a budget that leaves nothing out, so that both do the same work and the
// difference is what the estimate and the viewer's own handling cost.
const char* kind_name(int kind) { return kind == 0 ? "round" : kind == 1 ? "wavy" : "map"; }
std::string file_of_kind(int kind) { return kind == 2 ? real_or_made_map() : polygons_file(kind == 1); }

void side_by_side(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const std::string path = file_of_kind(which);
  const std::string kind = std::string(" ") + kind_name(which);
  shapes::read_limits whole;
  whole.file_work = ~fill_cost::work(0);
  whole.file_vertices = ~size_t(0);
  size_t mine = 0, theirs = 0;
  bool reference_first = true;
  for (auto _ : state) {
    // Each side goes first in every other round: what one leaves behind (memory to give back,
    // caches) weighs on both alike.
    if (reference_first) rounds()["reference" + kind].push_back(reference_once(path, theirs));
    double s = istrel_once(path, mine, whole);
    if (!reference_first) rounds()["reference" + kind].push_back(reference_once(path, theirs));
    reference_first = !reference_first;
    rounds()["istrel" + kind].push_back(s);
    state.SetIterationTime(s);
  }
  state.counters["mesh_points"] = static_cast<double>(mine);
  state.counters["reference_points"] = static_cast<double>(theirs);
  // What one host call's budget keeps of the file.
  shapes::shape_file_contents kept = shapes::read_shape_file(path);
  size_t rings = 0;
  for (const auto& p : kept.polygons) rings += p.rings.size();
  state.counters["rings_within_budget"] = static_cast<double>(rings);
  shapes::shape_file_contents all = shapes::read_shape_file(path, whole);
  size_t every = 0;
  for (const auto& p : all.polygons) every += p.rings.size();
  state.counters["rings"] = static_cast<double>(every);
}

// The estimate of every ring's cost alone, over the rings read once: the part of the build that
// bounds it.
void estimate_only(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  shapes::read_limits whole;
  whole.file_work = ~fill_cost::work(0);
  const shapes::shape_file_contents contents = shapes::read_shape_file(file_of_kind(which), whole);
  for (auto _ : state) {
    const double t0 = cpu_seconds();
    fill_cost::work total = 0;
    for (const auto& p : contents.polygons)
      for (const auto& r : p.rings) total += fill_cost::estimate(r.data(), r.size() - 1, ~total).cost;
    benchmark::DoNotOptimize(total);
    const double s = cpu_seconds() - t0;
    rounds()[std::string("estimate ") + kind_name(which)].push_back(s);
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
BENCHMARK(side_by_side)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(7);
BENCHMARK(estimate_only)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(7);
BENCHMARK(worst_file)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Ten viewers rebuilding in one host call, each on the worst file or on the wavy rings: they
// take from one budget together, as the plug-in does; the time is the call's, reading included.
void ten_in_one_call(benchmark::State& state) {
  const std::string path = state.range(0) ? polygons_file(true) : combs_file();
  size_t points = 0;
  for (auto _ : state) {
    fill_cost::budget call, beside;
    shapes::read_limits limits, alone;
    limits.call = &call;
    alone.call = &beside;
    double s = 0, reading = 0;
    for (int i = 0; i < 10; ++i) {
      const double t0 = cpu_seconds();
      shapes::filled_file file = shapes::fill_shape_file(path, limits);
      s += cpu_seconds() - t0;
      points += file.fill.points.size();
      // The same reading without the fills, beside the call: the part of it that reading is.
      const double t1 = cpu_seconds();
      benchmark::DoNotOptimize(shapes::read_shape_file(path, alone).polygons.data());
      reading += cpu_seconds() - t1;
    }
    rounds()[state.range(0) ? "ten wavy" : "ten worst"].push_back(s);
    rounds()[state.range(0) ? "ten wavy reading" : "ten worst reading"].push_back(reading);
    state.SetIterationTime(s);
  }
  state.counters["mesh_points"] = static_cast<double>(points);
}
BENCHMARK(ten_in_one_call)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The estimate beside the tessellator's measured time, ring by ring, over sizes and shapes.
using ring_points = std::vector<fill_cost::point>;
namespace test_rings = fill_cost::test_rings;
ring_points round_ring(int n, double depth = 0, int waves = 0) {
  ring_points r;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n, radius = 10 * (1 + depth * std::sin(waves * a));
    r.push_back({float(radius * std::cos(a)), float(radius * std::sin(a))});
  }
  return r;
}

// The tessellator's time for the ring as the viewer fills it (its own tessellator, callbacks and
// vertex store) on the steady clock, as the viewer times it, the median of enough tries to take
// 20 ms (at least 5): the least would be that of caches kept warm by the tries alone. Each try
// teaches the prices, as each fill of the viewer does.
double tessellator_seconds(shapes::ring_tessellator& tess, const ring_points& r,
                           fill_cost::work estimate, fill_cost::calibration& prices) {
  shapes::ring closed = r;
  closed.push_back(r.front());
  shapes::tessellation out;
  std::vector<double> times;
  double spent = 0;
  for (int i = 0; i < 200 && (i < 5 || spent < 0.02); ++i) {
    out.points.clear();
    out.primitives.clear();
    const fill_cost::work t0 = fill_cost::steady_now();
    tess.tessellate(closed, out);
    const fill_cost::work took = fill_cost::steady_now() - t0;
    prices.learn(r.size(), estimate, took, t0);
    times.push_back(took * 1e-9);
    spent += took * 1e-9;
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void estimate_table() {
  struct row {
    const char* shape;
    int size;
    std::function<ring_points()> make;
  };
  std::vector<row> rows;
  for (int n : {3, 4, 10, 50, 100, 101, 128, 200, 500, 1000, 2000, 4096, 8192, 16384, 32768, 100000})
    rows.push_back({"round", n, [n] { return round_ring(n); }});
  for (int n : {16, 64, 100, 200, 1000, 4096, 16384})
    rows.push_back({"wavy", n, [n] { return round_ring(n, 0.2, std::max(3, n / 20)); }});
  for (int n : {1000, 4096, 16384, 100000})
    rows.push_back({"wavy5", n, [n] { return round_ring(n, 0.2, 5); }});
  for (int n : {10, 100, 1000, 10000}) rows.push_back({"star", n, [n] { return test_rings::star(n); }});
  for (int n : {500, 2000, 5000, 8000, 12500})
    rows.push_back({"ragged", n, [n] { return test_rings::ragged(n); }});
  for (int t : {10, 100, 300, 1000}) rows.push_back({"comb", t, [t] { return test_rings::comb(t, 1); }});
  for (int t : {10, 100, 300})
    rows.push_back({"crossed comb", t, [t] { return test_rings::comb(t, -1); }});
  for (int n : {10, 100, 1000, 3000}) rows.push_back({"braid", n, [n] { return test_rings::braid(n); }});

  // The prices as the viewer's fills teach them: each row is priced as a fill would be, from
  // the fills before it (the tries of the rows above, of its size or the nearest measured),
  // then measured; the table's own estimate beside it.
  shapes::ring_tessellator tess;
  fill_cost::calibration prices;
  std::printf("\nThe fill's price against the tessellator (GLU as the viewer calls it, steady clock, median of tries;\n"
              "the price as calibrated by the fills before the row, the table's estimate beside it):\n");
  std::printf("  %-13s %7s %13s %13s %6s %13s %6s\n", "shape", "size", "measured ns", "price", "ratio",
              "table", "ratio");
  int outside = 0, table_outside = 0;
  auto off = [](double ratio) { return ratio < 0.5 || ratio > 2; };
  for (const row& r : rows) {
    const ring_points ring = r.make();
    const fill_cost::work estimate = fill_cost::estimate(ring.data(), ring.size(), ~fill_cost::work(0)).cost;
    const fill_cost::work price = prices.price(estimate, ring.size(), fill_cost::steady_now());
    const double measured = tessellator_seconds(tess, ring, estimate, prices) * 1e9;
    const double ratio = double(price) / measured, table_ratio = double(estimate) / measured;
    outside += off(ratio);
    table_outside += off(table_ratio);
    std::printf("  %-13s %7d %13.0f %13llu %6.2f%s %12llu %6.2f%s\n", r.shape, r.size, measured,
                static_cast<unsigned long long>(price), ratio, off(ratio) ? "*" : " ",
                static_cast<unsigned long long>(estimate), table_ratio, off(table_ratio) ? "*" : "");
  }
  std::printf("  outside a factor of 2 (*): %d of %zu rows priced, %d of the table's estimates\n", outside,
              rows.size(), table_outside);
}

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
  for (const char* kind : {"round", "wavy", "map"}) {
    const std::vector<double>& mine = r[std::string("istrel ") + kind];
    const std::vector<double>& ref = r[std::string("reference ") + kind];
    if (mine.empty() || ref.empty()) continue;
    if (std::string(kind) == "map")
      std::printf("\nThe map (%s), min / median of %zu rounds, both in each round:\n",
                  std::getenv("ZEL_BENCH_SHAPEFILE") ? std::getenv("ZEL_BENCH_SHAPEFILE")
                                                     : "180 ragged countries and islands, made",
                  mine.size());
    else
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
  if (!std::getenv("ZEL_BENCH_NO_TABLE")) estimate_table();
  if (!r["worst"].empty())
    std::printf("\nWorst file within the limits (8 comb rings of 4,094 vertices): %.1f / %.1f ms\n",
                minimum(r["worst"]) * 1e3, median(r["worst"]) * 1e3);
  for (const char* which : {"worst", "wavy"}) {
    const std::vector<double>& all = r[std::string("ten ") + which];
    const std::vector<double>& reading = r[std::string("ten ") + which + " reading"];
    if (!all.empty())
      std::printf("Ten viewers in one host call on the %s file: %.1f / %.1f ms, of which reading "
                  "%.1f / %.1f ms\n",
                  which, minimum(all) * 1e3, median(all) * 1e3, minimum(reading) * 1e3,
                  median(reading) * 1e3);
  }
  for (const std::string& file : written()) remove_file(file);
  return 0;
}
