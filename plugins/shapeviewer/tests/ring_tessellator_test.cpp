/*
 * Tests the ring tessellator on its own. Each test tessellates rings into a tessellation, then
 * checks the area its primitives cover, the points they use, and where new primitives and points
 * land in a tessellation that already holds some. The helpers measure a result: area adds up what
 * each primitive covers, and vertices gives the distinct points.
 */
#include "plugins/shapeviewer/ring_tessellator.h"

#include "shape_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

using shapes::point;
using shapes::ring;

double area(const shapes::tessellation& t) {
  double a = 0;
  for (const auto& p : t.primitives) {
    std::vector<float> v;
    // Each primitive's points are flattened into x, y pairs, which is why covered_area is given
    // two floats per point.
    for (const point* q = t.begin(p); q != t.end(p); ++q) v.insert(v.end(), {q->x, q->y});
    a += shape_files::covered_area(p.kind, v, 2);
  }
  return a;
}

std::set<std::pair<float, float>> vertices(const shapes::tessellation& t) {
  // A set, so a point shared by several primitives counts once; the square's test then expects
  // exactly its four corners.
  std::set<std::pair<float, float>> out;
  for (const point& q : t.points) out.insert({q.x, q.y});
  return out;
}

shapes::tessellation tessellated(const ring& r) {
  shapes::tessellation out;
  shapes::ring_tessellator().tessellate(r, out);
  return out;
}

TEST(ring_tessellator, fills_a_square_from_its_four_corners) {
  shapes::tessellation out = tessellated({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  ASSERT_FALSE(out.primitives.empty());
  EXPECT_DOUBLE_EQ(area(out), 100);
  EXPECT_EQ(vertices(out), (std::set<std::pair<float, float>>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  for (const auto& p : out.primitives) EXPECT_TRUE(p.kind >= 0 && p.kind <= 2);
}

// One tessellator for many rings: each ring's primitives follow the last ones, their points
// after the points already there.
TEST(ring_tessellator, fills_ring_after_ring_and_appends_to_what_is_there) {
  shapes::ring_tessellator tessellator;
  shapes::tessellation out;
  // A point placed beforehand, so the ring's points must follow it and the first primitive must
  // start at 1, not 0.
  out.points = {{99, 99}};
  // An L of three unit squares, then a square.
  tessellator.tessellate({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}}, out);
  EXPECT_EQ(out.points[0], (point{99, 99}));
  ASSERT_FALSE(out.primitives.empty());
  EXPECT_EQ(out.primitives[0].first, 1u);
  EXPECT_DOUBLE_EQ(area(out), 3);
  const size_t after_l = out.primitives.size();
  tessellator.tessellate({{5, 5}, {9, 5}, {9, 9}, {5, 9}, {5, 5}}, out);
  EXPECT_DOUBLE_EQ(area(out), 3 + 16);
  ASSERT_GT(out.primitives.size(), after_l);
  const auto& last_l = out.primitives[after_l - 1];
  // The second ring's primitives start where the first ring's last one ends, and the last one ends
  // at the list's end, so no points lie unused between or after them.
  EXPECT_EQ(out.primitives[after_l].first, last_l.first + last_l.count);
  EXPECT_EQ(out.primitives.back().first + out.primitives.back().count, out.points.size());
}

TEST(ring_tessellator, fills_a_ring_that_crosses_itself_with_a_vertex_at_the_crossing) {
  shapes::tessellation out = tessellated({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}});
  EXPECT_DOUBLE_EQ(area(out), 50);
  // The bowtie's edges cross at (5, 5), where its two triangles of 25 each meet; that point must
  // appear exactly once.
  EXPECT_EQ(vertices(out).count({5, 5}), 1u);
}

TEST(ring_tessellator, gives_nothing_for_rings_too_short_to_fill) {
  shapes::ring_tessellator tessellator;
  // No point, one point, two points, and two distinct points closed: none encloses area, so
  // nothing is added.
  for (const ring& r : {ring{}, ring{{1, 1}}, ring{{1, 1}, {2, 2}}, ring{{0, 0}, {1, 1}, {0, 0}}}) {
    shapes::tessellation out;
    tessellator.tessellate(r, out);
    EXPECT_TRUE(out.primitives.empty());
    EXPECT_TRUE(out.points.empty());
  }
}

TEST(ring_tessellator, fills_every_ring_of_every_polygon_in_order) {
  std::vector<shapes::polygon> polygons(2);
  polygons[0].rings = {{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, {{1, 1}, {2, 1}, {2, 2}, {1, 1}}};
  polygons[1].rings = {{{20, 0}, {23, 0}, {23, 3}, {20, 3}, {20, 0}}};
  shapes::tessellation out = shapes::fill(polygons);
  // The first polygon's second ring is a triangle with legs of 1, so it covers 0.5; it is filled
  // even though it lies inside the square.
  EXPECT_DOUBLE_EQ(area(out), 16 + 0.5 + 9);
  // The second polygon's primitives come last.
  ASSERT_FALSE(out.primitives.empty());
  EXPECT_GE(out.begin(out.primitives.back())->x, 20);
  EXPECT_LT(out.begin(out.primitives.front())->x, 20);
}

}  // namespace
