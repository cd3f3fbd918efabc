#include "plugins/shapeviewer/ring_tessellator.h"

#include "shape_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace {

using shapes::point;
using shapes::ring;

double area(const std::vector<shapes::primitive>& prims) {
  double a = 0;
  for (const auto& p : prims) {
    std::vector<float> v;
    for (const point& q : p.points) v.insert(v.end(), {q.x, q.y});
    a += shape_files::covered_area(p.kind, v, 2);
  }
  return a;
}

std::set<std::pair<float, float>> vertices(const std::vector<shapes::primitive>& prims) {
  std::set<std::pair<float, float>> out;
  for (const auto& p : prims)
    for (const point& q : p.points) out.insert({q.x, q.y});
  return out;
}

TEST(ring_tessellator, fills_a_square_from_its_four_corners) {
  std::vector<shapes::primitive> out;
  shapes::tessellate_ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, out);
  ASSERT_FALSE(out.empty());
  EXPECT_DOUBLE_EQ(area(out), 100);
  EXPECT_EQ(vertices(out), (std::set<std::pair<float, float>>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  for (const auto& p : out) EXPECT_TRUE(p.kind >= 0 && p.kind <= 2);
}

TEST(ring_tessellator, fills_a_concave_ring_and_appends_to_what_is_there) {
  std::vector<shapes::primitive> out(1);
  // An L of three unit squares.
  shapes::tessellate_ring({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}}, out);
  EXPECT_TRUE(out[0].points.empty());
  EXPECT_DOUBLE_EQ(area(out), 3);
}

TEST(ring_tessellator, fills_a_ring_that_crosses_itself_with_a_vertex_at_the_crossing) {
  std::vector<shapes::primitive> out;
  shapes::tessellate_ring({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}, out);
  EXPECT_DOUBLE_EQ(area(out), 50);
  EXPECT_EQ(vertices(out).count({5, 5}), 1u);
}

TEST(ring_tessellator, gives_nothing_for_rings_too_short_to_fill) {
  for (const ring& r : {ring{}, ring{{1, 1}}, ring{{1, 1}, {2, 2}}, ring{{0, 0}, {1, 1}, {0, 0}}}) {
    std::vector<shapes::primitive> out;
    shapes::tessellate_ring(r, out);
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
