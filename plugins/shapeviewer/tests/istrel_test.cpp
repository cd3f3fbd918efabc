#include "plugins/shapeviewer/istrel.h"

#include "host_test.h"
#include "plugins/fillcost/fill_cost.h"
#include "plugins/fillcost/tests/table_priced_fills.h"
#include "shape_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace shape_files;

constexpr const char* file_param = "$shape*GEOM*file_name";

class istrel_test : public zelhost::testing::host_test {
 protected:
  void TearDown() override {
    host_test::TearDown();
    for (const auto& p : files) remove(p);
  }
  int build() {
    load("Istrel");
    return viewer = h.set_geometry(container("$shape"), "Istrel");
  }
  std::string file(const std::string& name, const std::vector<shape>& shapes,
                   int type = SHPT_POLYGON) {
    files.push_back(write(name, shapes, type));
    return files.back();
  }
  const std::vector<zelhost::geom_record>& output() { return inst(viewer).geometry_output; }
  // The area the meshes cover; each mesh's geometry name must match its kind.
  double area() {
    double a = 0;
    for (const auto& g : output()) {
      for (const auto& m : g.meshes) {
        if (g.name == "Shapefile-triangle") {
          EXPECT_EQ(g.kind, 1);
          EXPECT_EQ(m.kind, 0);  // the simulator's mesh of a geometry without meshes
        } else {
          EXPECT_EQ(g.kind, 2);
          EXPECT_EQ(m.kind, g.name == "Shapefile-strip" ? 1 : 2) << g.name;
          EXPECT_TRUE(g.name == "Shapefile-strip" || g.name == "Shapefile-fan") << g.name;
        }
        for (size_t z = 2; z < m.vertices.size(); z += 3) EXPECT_EQ(m.vertices[z], 0);
        a += covered_area(m.kind, m.vertices, 3);
      }
    }
    return a;
  }

  fill_cost::testing::table_priced_fills fills;
  int viewer = -1;
  std::vector<std::string> files;
};

TEST_F(istrel_test, registers_its_file_parameter_and_nothing_else) {
  zelhost::plugin_file* p = load("Istrel");
  EXPECT_EQ(p->type, 1);
  EXPECT_FALSE(p->folder_registered);
  EXPECT_TRUE(p->info_texts.empty());
  EXPECT_EQ(p->user_data_size, 0);
  EXPECT_FALSE(p->total_size_registered);
  ASSERT_EQ(p->regs.size(), 1u);
  const auto& r = p->regs[0];
  EXPECT_EQ(r.name, "file_name");
  EXPECT_EQ(r.label, "File Name");
  EXPECT_EQ(r.type, zelhost::param_kind::file);
  EXPECT_EQ(r.text_default, "");
  EXPECT_EQ(r.extra, "");
  EXPECT_EQ(r.pattern, "*.shp");
  EXPECT_EQ(r.offset, 0);
  EXPECT_EQ(r.index, 0);
}

TEST_F(istrel_test, has_the_host_draw_both_sides_of_its_container) {
  build();
  std::string self = "#" + std::to_string(h.find_path("$shape"));
  std::vector<std::string> sent(h.command_log.end() - 2, h.command_log.end());
  EXPECT_EQ(sent, (std::vector<std::string>{"0 " + self + "*EXPERT SET EXPERT*Expert",
                                            "0 " + self + "*EXPERT*BACKSIDE SET 1"}));
}

TEST_F(istrel_test, builds_the_filled_shapes_of_the_file_it_is_given) {
  build();
  EXPECT_TRUE(output().empty());
  EXPECT_EQ(log(), "");  // an empty file name: nothing at all
  std::string path = file("two", {{square(0, 0, 10)}, {square(20, 0, 4)}});
  set(file_param, path);
  EXPECT_EQ(log(), "Reading " + path + "... OK\nTesselating ... OK\n");
  EXPECT_DOUBLE_EQ(area(), 116);
  // The square of five points: its four corners and nothing else.
  std::vector<std::pair<float, float>> corners;
  for (const auto& g : output())
    for (const auto& m : g.meshes)
      for (size_t i = 0; i < m.vertices.size(); i += 3)
        if (m.vertices[i] < 15) corners.push_back({m.vertices[i], m.vertices[i + 1]});
  std::sort(corners.begin(), corners.end());
  corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
  EXPECT_EQ(corners, (std::vector<std::pair<float, float>>{{0, 0}, {0, 10}, {10, 0}, {10, 10}}));

  // A new build replaces the old one.
  set(file_param, file("one", {{square(0, 0, 3)}}));
  EXPECT_DOUBLE_EQ(area(), 9);
}

TEST_F(istrel_test, fills_every_part_on_its_own_an_inner_ring_too) {
  build();
  // Three parts; the second lies inside the first, which a hole-aware fill would cut out.
  set(file_param, file("parts", {{square(0, 0, 10), square(2, 2, 2), square(20, 0, 1)}}));
  EXPECT_DOUBLE_EQ(area(), 100 + 4 + 1);
}

TEST_F(istrel_test, fills_a_ring_that_crosses_itself) {
  build();
  set(file_param, file("bowtie", {{{{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}}}));
  EXPECT_DOUBLE_EQ(area(), 50);
  EXPECT_EQ(log().find("failed"), std::string::npos);
}

TEST_F(istrel_test, reports_a_file_it_cannot_open_once_and_builds_nothing) {
  build();
  std::string path = ::testing::TempDir() + "no-such-file.shp";
  ::testing::internal::CaptureStderr();
  set(file_param, path);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // not shapelib's own text as well
  EXPECT_EQ(log(), "Reading " + path + "...failed: Cannot open shapefile.\n");
  EXPECT_TRUE(output().empty());
}

// A pipe or a device named as the file must not hold the host: it is not opened.
TEST_F(istrel_test, opens_no_pipe_or_device) {
  build();
  const std::string fifo = ::testing::TempDir() + std::to_string(::getpid()) + "-pipe.shp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    set(file_param, path);
    EXPECT_EQ(log(), "Reading " + path + "...failed: Cannot open shapefile.\n");
    EXPECT_TRUE(output().empty());
  }
  ::unlink(fifo.c_str());
}

// A comb of thin teeth: every tooth stays open across the tessellator's sweep, so its time
// grows far faster than the ring's size.
// With a reach below 0 every tooth crosses the back.
part comb(int teeth, double reach = 1) {
  part p{{0, 0}};
  for (int i = 0; i < teeth; ++i)
    p.insert(p.end(),
             {{100, 2.0 * i}, {100, 2.0 * i + 1}, {reach, 2.0 * i + 1}, {reach, 2.0 * i + 2}});
  p.push_back({0, 2.0 * teeth});
  p.push_back({0, 0});
  return p;
}

// A comb of 16,002 vertices would hold the host for about half a second: it is left out with
// one line. A round ring of 100,000 points, which the tessellator fills in about 60 ms, is filled,
// and so is the rest of the file.
TEST_F(istrel_test, leaves_out_rings_too_large_to_fill_on_the_hosts_thread) {
  build();
  part round;
  for (int i = 0; i < 100000; ++i)
    round.push_back({std::cos(i * 2e-5 * M_PI) * 50, std::sin(i * 2e-5 * M_PI) * 50});
  round.push_back(round.front());
  std::string path = file("hostile", {{comb(4000)}, {square(0, 0, 2)}, {round, square(60, 0, 1)}});
  set(file_param, path);
  EXPECT_EQ(log(), "Reading " + path + "... OK\n"
                   "warn: 1 ring(s) left out, each alone would take too long to fill (istrel)\n"
                   "Tesselating ... OK\n");
  EXPECT_NEAR(area(), 4 + M_PI * 50 * 50 + 1, 0.1);
}

// On a busy machine the fills take longer than the table prices them: the budget is charged
// what they took and prices the rings after them by it, so fewer fit in one host call: of 120
// combs of 100 teeth, all of which fit as the table prices them, only those fit that four times
// the table's price allows.
TEST_F(istrel_test, takes_fewer_rings_when_the_fills_take_longer_than_the_table_says) {
  build();
  fill_cost::call_budget::in_hand().measure_fills_as(4);
  const part ring = comb(100);
  std::vector<fill_cost::point> points;
  for (size_t i = 0; i + 1 < ring.size(); ++i)
    points.push_back({float(ring[i].first), float(ring[i].second)});
  const fill_cost::work each = fill_cost::estimate(points.data(), points.size(), ~0ull).cost;
  const size_t rings = 120, fit = fill_cost::default_budget / (4 * each);
  ASSERT_LT(rings * each, fill_cost::default_budget);  // all would fit as the table prices them
  ASSERT_LT(fit, rings);
  std::string path = file("busy", std::vector<shape>(rings, {ring}));
  set(file_param, path);
  EXPECT_EQ(log(), "Reading " + path + "... OK\nwarn: " + std::to_string(rings - fit) +
                       " ring(s) left out, the file's rings are too large to fill together "
                       "(istrel)\nTesselating ... OK\n");
  EXPECT_NEAR(area(), double(fit) * (100 * 99 + 200), 1e-3);
}

// Rings within the size limit whose fill still held the host for seconds: a comb of 4,002
// vertices whose teeth cross its back, and 60 combs of 1,402. What would take the tessellator
// more than about a tenth of a second is left out, with a line.
TEST_F(istrel_test, leaves_out_what_would_take_the_tessellator_too_long) {
  build();
  std::vector<shape> shapes = {{comb(1000, -1)}, {square(-10, 0, 2)}};
  for (int i = 0; i < 60; ++i) shapes.push_back({comb(350)});
  std::string path = file("combs", shapes);
  set(file_param, path);
  const std::string out = log();
  EXPECT_NE(out.find("warn: 1 ring(s) left out, each alone would take too long to fill (istrel)\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Tesselating ... OK\n"), std::string::npos) << out;
  // A comb of 350 teeth takes the tessellator about 2.5 ms: a tenth of a second holds about 40.
  const std::string later = " ring(s) left out, the file's rings are too large to fill together";
  const size_t at = out.find(later);
  ASSERT_NE(at, std::string::npos) << out;
  const int left_out = std::stoi(out.substr(out.rfind("warn: ", at) + 6));
  EXPECT_GE(left_out, 10);
  EXPECT_LE(left_out, 45);
  // The square and every comb kept, each 350 teeth of 99 x 1 and its back of 1 x 700.
  EXPECT_NEAR(area(), 4 + (60 - left_out) * (350 * 99 + 700), 1e-3);
}

// A map as published: about 180 countries, most of a few dozen vertices, a few large ones of
// more than a thousand along ragged coasts, islands beside them; every ring is filled.
TEST_F(istrel_test, fills_every_ring_of_a_world_map) {
  build();
  std::vector<shape> shapes;
  double expected = 0;
  size_t vertices = 0;
  for (int c = 0; c < 180; ++c) {
    const int n = c < 6 ? 1200 + 100 * c : 12 + (c * 37) % 160;
    const double cx = (c % 20) * 30.0, cy = (c / 20) * 30.0, r = c < 6 ? 14 : 4 + c % 9;
    part ring;
    for (int i = 0; i < n; ++i) {
      const double a = -2 * M_PI * i / n;  // clockwise, as shape files give outer rings
      const double wobble = 1 + 0.08 * std::sin(a * 23 + c) + 0.04 * std::sin(a * 97 + 2 * c) +
                            0.02 * std::sin(a * 331);
      ring.push_back({cx + r * wobble * std::cos(a), cy + r * wobble * std::sin(a)});
    }
    ring.push_back(ring.front());
    for (size_t i = 0; i + 1 < ring.size(); ++i)
      expected += (ring[i].first * ring[i + 1].second - ring[i + 1].first * ring[i].second) / 2;
    vertices += ring.size();
    shape s{ring};
    if (c % 3 == 0) s.push_back(square(cx + r + 1, cy, 0.5));  // an island
    if (c % 3 == 0) expected -= 0.25;
    shapes.push_back(s);
  }
  ASSERT_GT(vertices, 10000u);
  std::string path = file("world", shapes);
  set(file_param, path);
  EXPECT_EQ(log(), "Reading " + path + "... OK\nTesselating ... OK\n");
  EXPECT_NEAR(area(), -expected, 1e-2 * -expected);
}

// A vertex that no float holds (1e300, 1e39, infinity) made the whole fill fail: now only its
// ring is left out, with a line, and the three good squares beside it are filled.
TEST_F(istrel_test, fills_every_ring_but_the_one_with_a_coordinate_no_float_holds) {
  build();
  for (double bad : {1e300, 1e39, HUGE_VAL}) {
    SCOPED_TRACE(bad);
    part broken = square(30, 0, 10);
    broken[1].first = bad;
    std::string path =
        file("bad", {{square(0, 0, 10)}, {square(12, 0, 10), broken}, {square(50, 0, 10)}});
    set(file_param, path);
    EXPECT_EQ(log(), "Reading " + path + "... OK\n"
                     "warn: 1 ring(s) left out, each with a coordinate that is not a number or "
                     "lies beyond float range (istrel)\n"
                     "Tesselating ... OK\n");
    EXPECT_DOUBLE_EQ(area(), 300);
  }
}

// A multipatch's triangle strip fills all its triangles; a file of lines fills nothing and
// says so.
TEST_F(istrel_test, fills_a_multipatch_strip_as_its_triangles_and_no_lines) {
  build();
  std::string base = ::testing::TempDir() + std::to_string(::getpid()) + "-strip";
  SHPHandle h = SHPCreate(base.c_str(), SHPT_MULTIPATCH);
  const int start = 0, type = SHPP_TRISTRIP;
  const double x[] = {0, 0, 10, 10, 20, 20}, y[] = {0, 10, 0, 10, 0, 10};
  SHPObject* o = SHPCreateObject(SHPT_MULTIPATCH, -1, 1, &start, &type, 6, x, y, nullptr, nullptr);
  SHPWriteObject(h, -1, o);
  SHPDestroyObject(o);
  SHPClose(h);
  files.push_back(base + ".shp");
  set(file_param, base + ".shp");
  EXPECT_DOUBLE_EQ(area(), 200);

  std::string lines = file("lines", {{square(0, 0, 10)}}, SHPT_ARC);
  log();
  set(file_param, lines);
  EXPECT_EQ(log(), "Reading " + lines + "... OK\n"
                   "warn: only polygons and multipatches are filled, not the file's 1 Arc "
                   "shape(s) (istrel)\n"
                   "Tesselating ... OK\n");
  EXPECT_TRUE(output().empty());
}

TEST_F(istrel_test, rebuilds_only_for_its_file_parameter) {
  build();
  set(file_param, file("one", {{square(0, 0, 3)}}));
  log();
  h.call_entry(inst(viewer), "PLUGIN_CHANGED_CALLBACK", 1);
  EXPECT_EQ(log(), "");
  h.call_entry(inst(viewer), "PLUGIN_CHANGED_CALLBACK", 0);
  EXPECT_NE(log().find("Reading "), std::string::npos);
}

}  // namespace
