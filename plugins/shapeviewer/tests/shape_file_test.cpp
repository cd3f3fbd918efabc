#include "plugins/shapeviewer/shape_file.h"

#include "shape_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace {

using namespace shape_files;
using shapes::point;
using shapes::ring;

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST(shape_file, reads_each_shape_as_one_polygon_whose_parts_are_its_rings) {
  std::string path = write("rings", {{square(0, 0, 10), square(20, 0, 5), square(40, 0, 2.5)},
                                     {square(-1.25, 0.5, 1)}});
  shapes::shape_file_contents file = shapes::read_shape_file(path);
  remove(path);
  EXPECT_TRUE(file.notes.empty()) << joined(file.notes);
  const auto& polygons = file.polygons;
  ASSERT_EQ(polygons.size(), 2u);
  ASSERT_EQ(polygons[0].rings.size(), 3u);
  EXPECT_EQ(polygons[0].rings[1],
            (ring{{20, 0}, {25, 0}, {25, 5}, {20, 5}, {20, 0}}));
  EXPECT_EQ(polygons[0].rings[2].size(), 5u);
  ASSERT_EQ(polygons[1].rings.size(), 1u);
  EXPECT_EQ(polygons[1].rings[0][0], (point{-1.25f, 0.5f}));
}

// Points and lines enclose no area: their shapes stay empty, and one line says what was not
// filled.
TEST(shape_file, fills_polygons_only_and_says_what_else_the_file_held) {
  const struct {
    int type;
    const char* note;
  } cases[] = {
      {SHPT_POINT, "warn: only polygons and multipatches are filled, not the file's 2 Point "
                   "shape(s) (istrel)\n"},
      {SHPT_ARCZ, "warn: only polygons and multipatches are filled, not the file's 2 ArcZ "
                  "shape(s) (istrel)\n"},
      {SHPT_POLYGONM, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    std::string path = write("types", {{square(0, 0, 1)}, {square(5, 6, 1)}}, c.type);
    shapes::shape_file_contents file = shapes::read_shape_file(path);
    remove(path);
    ASSERT_EQ(file.polygons.size(), 2u);
    EXPECT_EQ(file.polygons[1].rings.size(), c.note[0] ? 0u : 1u);
    EXPECT_EQ(joined(file.notes), c.note);
  }
}

// A multipatch's triangle strip and fan are handed over as they are; its rings are filled.
TEST(shape_file, takes_a_multipatchs_strips_and_fans_as_they_are) {
  std::string base = ::testing::TempDir() + std::to_string(::getpid()) + "-patch";
  SHPHandle h = SHPCreate(base.c_str(), SHPT_MULTIPATCH);
  const int starts[] = {0, 4, 8}, types[] = {SHPP_TRISTRIP, SHPP_TRIFAN, SHPP_OUTERRING};
  const double x[] = {0, 0, 10, 10, 20, 30, 30, 20, 40, 41, 41, 40, 40},
               y[] = {0, 10, 0, 10, 0, 0, 10, 10, 0, 0, 1, 1, 0};
  SHPObject* o = SHPCreateObject(SHPT_MULTIPATCH, -1, 3, starts, types, 13, x, y, nullptr, nullptr);
  SHPWriteObject(h, -1, o);
  SHPDestroyObject(o);
  SHPClose(h);
  shapes::shape_file_contents file = shapes::read_shape_file(base + ".shp");
  remove(base + ".shp");
  EXPECT_TRUE(file.notes.empty()) << joined(file.notes);
  ASSERT_EQ(file.polygons.size(), 1u);
  const shapes::polygon& p = file.polygons[0];
  ASSERT_EQ(p.meshes.size(), 2u);
  EXPECT_EQ(p.meshes[0].kind, shapes::triangle_strip);
  EXPECT_EQ(p.meshes[0].points, (ring{{0, 0}, {0, 10}, {10, 0}, {10, 10}}));
  EXPECT_EQ(p.meshes[1].kind, shapes::triangle_fan);
  EXPECT_EQ(p.meshes[1].points.size(), 4u);
  ASSERT_EQ(p.rings.size(), 1u);
  EXPECT_EQ(p.rings[0].size(), 5u);
}

// One coordinate that no float holds, or no number at all, leaves out its ring alone.
TEST(shape_file, leaves_out_only_the_ring_with_a_coordinate_no_float_holds) {
  for (double bad : {1e300, 1e39, -HUGE_VAL, std::nan("")}) {
    SCOPED_TRACE(bad);
    part broken = square(10, 0, 2);
    broken[2].second = bad;
    std::string path = write("bad", {{square(0, 0, 1), broken}, {square(20, 0, 1)}});
    shapes::shape_file_contents file = shapes::read_shape_file(path);
    remove(path);
    ASSERT_EQ(file.polygons.size(), 2u);
    EXPECT_EQ(file.polygons[0].rings.size(), 1u);
    EXPECT_EQ(file.polygons[1].rings.size(), 1u);
    EXPECT_EQ(joined(file.notes),
              "warn: 1 ring(s) left out, each with a coordinate that is not a number or lies "
              "beyond float range (istrel)\n");
  }
}

// Every ring costs the tessellator its setup, however small, and no more: 40,000 squares fill
// in a few milliseconds, well within one call's budget, and are all kept; of 1,500 squares
// within the work of 1,000, 1,000 are.
TEST(shape_file, counts_what_each_ring_costs_whatever_its_size) {
  std::vector<shape> squares;
  for (int i = 0; i < 40000; ++i) squares.push_back({square(i % 200, i / 200, 0.5)});
  std::string path = write("squares", squares);
  shapes::shape_file_contents file = shapes::read_shape_file(path);
  remove(path);
  size_t kept = 0;
  for (const auto& p : file.polygons) kept += p.rings.size();
  EXPECT_EQ(kept, 40000u);
  EXPECT_TRUE(file.notes.empty());

  ring one;
  for (const auto& [x, y] : square(0, 0, 0.5)) one.push_back({float(x), float(y)});
  shapes::read_limits limits;
  limits.file_work = 1000 * fill_cost::estimate(one.data(), one.size() - 1, ~0ull).cost;
  squares.resize(1500);
  path = write("squares", squares);
  file = shapes::read_shape_file(path, limits);
  remove(path);
  kept = 0;
  for (const auto& p : file.polygons) kept += p.rings.size();
  EXPECT_EQ(kept, 1000u);
  EXPECT_EQ(joined(file.notes),
            "warn: 500 ring(s) left out, the file's rings are too large to fill together "
            "(istrel)\n");
}

// shapelib's own texts go nowhere but into the viewer's lines: nothing on standard error.
TEST(shape_file, cannot_open_a_missing_file_and_leaves_standard_error_alone) {
  ::testing::internal::CaptureStderr();
  try {
    shapes::read_shape_file(::testing::TempDir() + "no-such-file.shp");
    ADD_FAILURE() << "opened a missing file";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Cannot open shapefile.");
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(shape_file, a_shape_cut_off_in_the_file_becomes_an_empty_polygon_with_a_note) {
  std::string path = write("cut", {{square(0, 0, 10)}, {square(0, 0, 10)}});
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 40);
  ::testing::internal::CaptureStderr();
  shapes::shape_file_contents file = shapes::read_shape_file(path);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  remove(path);
  ASSERT_EQ(file.polygons.size(), 2u);
  EXPECT_EQ(file.polygons[0].rings.size(), 1u);
  EXPECT_TRUE(file.polygons[1].rings.empty());
  EXPECT_EQ(joined(file.notes), "warn: cannot read shape 1 (istrel)\n");
}

// The index file's header claims far more records than the file holds, or the records cannot
// be read: reading stops at once, with a line or two, rather than trying each claimed record.
TEST(shape_file, reads_no_more_records_than_the_index_file_holds) {
  std::string path = write("index", {{square(0, 0, 10)}, {square(20, 0, 10)}});
  std::string shx = path;
  shx.back() = 'x';
  auto claim = [&](std::uint32_t words, std::uintmax_t size) {
    std::filesystem::resize_file(shx, size);
    std::FILE* f = std::fopen(shx.c_str(), "r+b");
    const unsigned char length[4] = {static_cast<unsigned char>(words >> 24),
                                     static_cast<unsigned char>(words >> 16),
                                     static_cast<unsigned char>(words >> 8),
                                     static_cast<unsigned char>(words)};
    std::fseek(f, 24, SEEK_SET);
    std::fwrite(length, 1, 4, f);
    std::fclose(f);
  };
  claim(1000000000, 116);
  shapes::shape_file_contents file = shapes::read_shape_file(path);
  EXPECT_EQ(file.polygons.size(), 2u);
  EXPECT_EQ(joined(file.notes),
            "warn: the index file holds 2 record(s), not the 249999987 its header says; only "
            "those are read (istrel)\n");

  // The header alone: shapelib would reserve and read the records claimed for seconds.
  claim(1000000000, 100);
  file = shapes::read_shape_file(path);
  EXPECT_EQ(file.polygons.size(), 0u);
  EXPECT_EQ(file.notes.size(), 1u);

  // Records the index holds but the shape file does not: a few, then the rest is left out.
  std::filesystem::resize_file(path, 100);
  claim(50 + 4 * 1000, 100 + 8 * 1000);
  file = shapes::read_shape_file(path);
  remove(path);
  EXPECT_EQ(file.polygons.size(), 4u);
  EXPECT_EQ(file.notes.size(), 5u);
  EXPECT_EQ(file.notes.back(),
            "warn: shapes from 4 on left out after 4 that cannot be read (istrel)");
}

// A ring of n points given to the tessellator (the closing point not counted).
part ring_of(int n, double x0) {
  part p;
  for (int i = 0; i < n; ++i) p.push_back({x0 + i % 2, double(i)});
  p.push_back(p.front());
  return p;
}

// The estimated work of ring_of(n, 0).
std::uint64_t work_of(int n) {
  ring r;
  for (const auto& [x, y] : ring_of(n, 0)) r.push_back({float(x), float(y)});
  return fill_cost::estimate(r.data(), r.size() - 1, ~std::uint64_t(0)).cost;
}

TEST(shape_file, leaves_out_what_passes_the_limits_and_says_so) {
  const std::uint64_t unbounded = std::uint64_t(1) << 40;
  ASSERT_LT(work_of(5), work_of(6));
  const struct {
    const char* what;
    std::uint64_t work;
    std::vector<shape> shapes;
    std::vector<size_t> rings;  // per polygon read
    const char* notes;
  } cases[] = {
      {"rings past the file's work: 10 and 6 vertices fit, 6 more do not, 5 still do",
       work_of(10) + work_of(6) + work_of(5),
       {{ring_of(10, 0)}, {ring_of(6, 0), ring_of(6, 0)}, {ring_of(5, 0)}},
       {1, 1, 1},
       "warn: 1 ring(s) left out, the file's rings are too large to fill together (istrel)\n"},
      {"shapes past the file's vertices, closing points counted: the fourth would make 65",
       unbounded,
       {{ring_of(10, 0)}, {ring_of(4, 0)}, {ring_of(3, 0), ring_of(3, 0)}, {ring_of(40, 0)},
        {ring_of(1, 0)}},
       {1, 1, 2},
       "warn: shapes from 3 on left out, more than 60 vertices in the file (istrel)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shapes::read_limits limits;
    limits.file_vertices = 60;
    limits.file_work = c.work;
    std::string path = write("limits", c.shapes);
    shapes::shape_file_contents file = shapes::read_shape_file(path, limits);
    remove(path);
    std::vector<size_t> rings;
    for (const auto& p : file.polygons) rings.push_back(p.rings.size());
    EXPECT_EQ(rings, c.rings);
    EXPECT_EQ(joined(file.notes), c.notes);
  }
}

}  // namespace
