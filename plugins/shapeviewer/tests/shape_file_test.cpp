#include "plugins/shapeviewer/shape_file.h"

#include "shape_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace {

using namespace shape_files;
using shapes::point;
using shapes::ring;

TEST(shape_file, reads_each_shape_as_one_polygon_whose_parts_are_its_rings) {
  std::string path = write("rings", {{square(0, 0, 10), square(20, 0, 5), square(40, 0, 2.5)},
                                     {square(-1.25, 0.5, 1)}});
  std::vector<shapes::polygon> polygons = shapes::read_shape_file(path);
  remove(path);
  ASSERT_EQ(polygons.size(), 2u);
  ASSERT_EQ(polygons[0].rings.size(), 3u);
  EXPECT_EQ(polygons[0].rings[1],
            (ring{{20, 0}, {25, 0}, {25, 5}, {20, 5}, {20, 0}}));
  EXPECT_EQ(polygons[0].rings[2].size(), 5u);
  ASSERT_EQ(polygons[1].rings.size(), 1u);
  EXPECT_EQ(polygons[1].rings[0][0], (point{-1.25f, 0.5f}));
  EXPECT_TRUE(polygons[0].primitives.empty());
}

TEST(shape_file, takes_the_vertices_of_shapes_of_any_type) {
  std::string path = write("points", {{{{3, 4}}}, {{{5, 6}}}}, SHPT_POINT);
  std::vector<shapes::polygon> polygons = shapes::read_shape_file(path);
  remove(path);
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[1].rings, (std::vector<ring>{{{5, 6}}}));
}

TEST(shape_file, cannot_open_a_missing_file) {
  try {
    shapes::read_shape_file(::testing::TempDir() + "no-such-file.shp");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Cannot open shapefile.");
  }
}

TEST(shape_file, a_shape_cut_off_in_the_file_becomes_an_empty_polygon_with_a_warning) {
  std::string path = write("cut", {{square(0, 0, 10)}, {square(0, 0, 10)}});
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 40);
  std::ostringstream log;
  std::streambuf* old = std::clog.rdbuf(log.rdbuf());
  std::vector<shapes::polygon> polygons = shapes::read_shape_file(path);
  std::clog.rdbuf(old);
  remove(path);
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0].rings.size(), 1u);
  EXPECT_TRUE(polygons[1].rings.empty());
  EXPECT_EQ(log.str(), "warn: cannot read shape 1 (istrel)\n");
}

}  // namespace
