#include "scroll/scroll_axis.h"

#include <gtest/gtest.h>

namespace {

using scroll::axis_of;

void expect_vector(const VECTOR3& v, float x, float y, float z) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
}

TEST(scroll_axis, each_mode_moves_its_way_over_its_area) {
  struct row {
    int mode;
    VECTOR3 direction;
    float area;
    VECTOR3 cross;
  };
  const row table[] = {
      {0, {0, 1, 0}, 375, {1, 0, 0}},  {1, {0, -1, 0}, 375, {1, 0, 0}},
      {2, {-1, 0, 0}, 500, {0, 1, 0}}, {3, {1, 0, 0}, 500, {0, 1, 0}},
      {4, {0, 0, 0}, 0, {1, 0, 0}},    {-1, {0, 0, 0}, 0, {1, 0, 0}},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.mode);
    const scroll::scroll_axis a = axis_of(r.mode, 500, 375);
    EXPECT_EQ(a.direction, r.direction);
    EXPECT_EQ(a.area, r.area);
    EXPECT_EQ(a.cross, r.cross);
  }
  EXPECT_EQ(scroll::along_axis(0, {3, 7, 9}), 7);
  EXPECT_EQ(scroll::along_axis(3, {3, 7, 9}), 3);
  EXPECT_EQ(scroll::along_axis(5, {3, 7, 9}), 0);
}

TEST(scroll_axis, alignment_factors_put_the_point_where_the_mode_reads_it) {
  struct row {
    int mode;
    float value, element, screen;
  };
  const row table[] = {
      {0, 0.25f, 0.75f, 0.25f}, {3, 0.25f, 0.75f, 0.25f}, {1, 0.25f, 0.25f, 0.75f},
      {2, 0.25f, 0.25f, 0.75f}, {7, 0.25f, 0.0f, 1.0f},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.mode);
    EXPECT_EQ(scroll::element_factor(r.mode, r.value), r.element);
    EXPECT_EQ(scroll::screen_factor(r.mode, r.value), r.screen);
  }
  // Up and right go twice through single precision: 1 - (1 - 0.1) is not 0.1.
  EXPECT_EQ(scroll::screen_factor(0, 0.1f), 1.0f - (1.0f - 0.1f));
  EXPECT_NE(scroll::screen_factor(0, 0.1f), 0.1f);
}

TEST(scroll_axis, a_copy_has_its_leading_edge_at_the_offset_and_aligns_across) {
  // Bounding box of 100 x 40 around (10, 20) in the copy's own coordinates.
  const VECTOR3 size(100, 40, 0), centre(10, 20, 0), none(0, 0, 0);
  const scroll::scroll_axis up = axis_of(0, 500, 375);
  struct row {
    int alignment;
    float x;
    VECTOR3 expected;
  };
  const row table[] = {
      {scroll::align_none, 0, {0, -40, 0}},
      {scroll::align_none, 30, {0, -70, 0}},
      {scroll::align_left_bottom, 0, {40, -40, 0}},  // box x from 0 to 100
      {scroll::align_center, 0, {-10, -40, 0}},      // box x from -50 to 50
      {scroll::align_right_top, 0, {-60, -40, 0}},   // box x from -100 to 0
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.alignment);
    const VECTOR3 p = scroll::copy_position(up, r.alignment, r.x, size, centre, none);
    expect_vector(p, r.expected.x, r.expected.y, r.expected.z);
    // The box's top edge sits at -x whatever the alignment.
    EXPECT_FLOAT_EQ(p.y + centre.y + size.y / 2, -r.x);
  }
  // A crawl to the left: the box's left edge at x, centred across by "Center".
  const VECTOR3 crawl = scroll::copy_position(axis_of(2, 500, 375), scroll::align_center, 30,
                                              size, centre, VECTOR3(1, 2, 3));
  expect_vector(crawl, 71, -18, 3);
}

}  // namespace
