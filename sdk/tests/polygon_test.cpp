/*
 * Checks the plane-geometry helpers on small hand-built shapes. It covers segment crossing with
 * its output point, polygon winding in xy and in xz, point-in-polygon tests whose boundary rule is
 * half-open, and the line helpers for angle, perpendicular foot and mirror image. Each expectation
 * is a value worked by hand from the listed vertices. The xz variants give answers that do not
 * depend on the y of the query point.
 */
#include "sdk/math/polygon.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Segments, CrossingInsideOutsideAndParallel) {
  // Preset to (-1, -1) so a written result can be told apart from an untouched one; the diagonals
  // of the 2 by 2 square meet at (1, 1).
  VECTOR2 out(-1, -1);
  EXPECT_TRUE(segment_intersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, out));
  EXPECT_FLOAT_EQ(out.x, 1);
  EXPECT_FLOAT_EQ(out.y, 1);
  // Crossing only when extended: false, but the crossing of the lines is written.
  EXPECT_FALSE(segment_intersection({0, 0}, {1, 1}, {4, 0}, {3, 1}, out));
  // The line y = x and the line x + y = 4 through (4, 0) and (3, 1) meet at (2, 2), which lies
  // past the ends of both segments.
  EXPECT_FLOAT_EQ(out.x, 2);
  EXPECT_FLOAT_EQ(out.y, 2);
  // A touching end counts.
  EXPECT_TRUE(segment_intersection({0, 0}, {1, 0}, {1, -1}, {1, 1}, out));
  // Reset so the parallel case below, lines y = 0 and y = 1, can be seen to leave out untouched.
  out = VECTOR2(7, 7);
  EXPECT_FALSE(segment_intersection({0, 0}, {1, 0}, {0, 1}, {1, 1}, out));
  EXPECT_EQ(out, VECTOR2(7, 7));
}

TEST(Polygons, OrientationIsJudgedAtTheLowestVertex) {
  const std::vector<VECTOR2> ccw = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const std::vector<VECTOR2> cw(ccw.rbegin(), ccw.rend());
  EXPECT_TRUE(polygon_is_ccw(4, ccw.data()));
  EXPECT_FALSE(polygon_is_ccw(4, cw.data()));
  EXPECT_FALSE(polygon_is_ccw(0, nullptr));
  // Concave, with the lowest vertex on a convex corner.
  const std::vector<VECTOR2> arrow = {{0, 0}, {2, 1}, {0, 2}, {1, 1}};
  // Shoelace sum for the arrow: 0 + 4 - 2 + 0 = 2, which is positive, so it winds counterclockwise
  // despite the reflex corner at (1, 1).
  EXPECT_TRUE(polygon_is_ccw(4, arrow.data()));

  const std::vector<VECTOR3> xz = {{0, 5, 0}, {1, 5, 0}, {1, 5, 1}, {0, 5, 1}};
  const std::vector<VECTOR3> zx(xz.rbegin(), xz.rend());
  EXPECT_TRUE(polygon_xz_is_ccw(4, xz.data()));
  EXPECT_FALSE(polygon_xz_is_ccw(4, zx.data()));
}

TEST(Polygons, PointInPolygonUsesHalfOpenEdges) {
  // An L shape.
  const std::vector<VECTOR3> shape = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
  // The L is the 2 by 2 square minus its top-right unit cell, so (1.5, 1.5) is outside; (0.5, 0)
  // on the bottom edge counts as in, while (0.5, 2) on the top edge counts as out.
  struct {
    VECTOR3 point;
    bool inside;
  } cases[] = {
      {{0.5f, 0.5f, 0}, true},  {{1.5f, 0.5f, 0}, true}, {{1.5f, 1.5f, 0}, false},
      {{3, 0.5f, 0}, false},    {{0.5f, 0, 0}, true},    {{0.5f, 2, 0}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(point_in_polygon(6, shape.data(), c.point), c.inside)
        << c.point.x << "," << c.point.y;
  EXPECT_FALSE(point_in_polygon(0, nullptr, VECTOR3()));
}

TEST(Polygons, PointInPolygonXzGivesTheSameAnswerInBothOrientations) {
  const std::vector<VECTOR3> ccw = {{0, 9, 0}, {2, 9, 0}, {2, 9, 1}, {1, 9, 1}, {1, 9, 2}, {0, 9, 2}};
  const std::vector<VECTOR3> cw(ccw.rbegin(), ccw.rend());
  struct {
    VECTOR3 point;
    bool inside;
  } cases[] = {{{0.5f, 0, 0.5f}, true}, {{1.5f, 0, 1.5f}, false}, {{0.5f, 0, 0}, true},
               {{0.5f, 0, 2}, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(point_in_polygon_xz(6, ccw.data(), c.point), c.inside);
    EXPECT_EQ(point_in_polygon_xz(6, cw.data(), c.point), c.inside);
  }
  EXPECT_FALSE(point_in_polygon_xz(0, nullptr, VECTOR3()));
}

TEST(Vector2Lines, AngleFootAndMirror) {
  EXPECT_NEAR(vector2_angle({1, 0}, {0, 3}), 1.5707964f, 1e-6f);
  // The foot is the projection of (0, 4) onto direction (1, 1): dot 4 over squared length 2 gives
  // t = 2, so (2, 2); the mirror is twice the foot minus the point, (4, 0).
  const VECTOR2 foot = vector2_foot_on_line({0, 0}, {4, 4}, {0, 4});
  EXPECT_NEAR(foot.x, 2, 1e-5f);
  EXPECT_NEAR(foot.y, 2, 1e-5f);
  const VECTOR2 mirror = vector2_mirror_on_line({0, 0}, {4, 4}, {0, 4});
  EXPECT_NEAR(mirror.x, 4, 1e-5f);
  EXPECT_NEAR(mirror.y, 0, 1e-5f);
}

}  // namespace
