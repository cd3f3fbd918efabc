/*
 * Checks animated_total and lay_out_slices directly on arrays padded with zeros to max_slices. The
 * cases cover fractional growth, the cap at max_value, when the twentieth value counts, and the
 * cut at the total.
 */
#include "plugins/piechart/pie_slices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace piechart;

// Zeros fill the array up to max_slices, because both functions may read that many entries.
std::vector<float> values(std::initializer_list<float> first) {
  std::vector<float> v(first);
  v.resize(max_slices, 0);
  return v;
}

// Slice 0.5 adds half of values[0]. With slice 19, all four nonzero values count fully, giving
// 100.
TEST(pie_slices, the_animated_total) {
  const std::vector<float> v = values({10, 20, 30, 40});
  const struct {
    float slice, max_value, total;
  } table[] = {
      {2.5f, 1000, 10 + 20 + 15},  // half the third slice
      {19, 1000, 100},
      {3, 1000, 60},
      {1, 1000, 10},
      {0.5f, 1000, 5},
      {0, 1000, 0},
      {19, 25, 25},   // the maximum holds
      {19, 100, 100},  // a maximum equal to the sum is the total
  };
  for (const auto& c : table)
    EXPECT_FLOAT_EQ(animated_total(v.data(), c.slice, c.max_value), c.total) << c.slice;
}

// With all ones and slice 19, the loop breaks at i = 18, where the factor 19 - 18 = 1 adds the
// nineteenth value in full: total 19. The twentieth value needs a slice of 20 or more.
TEST(pie_slices, the_twentieth_value_counts_only_beyond_slice_19) {
  std::vector<float> v(max_slices, 1);
  EXPECT_FLOAT_EQ(animated_total(v.data(), 19, 1000), 19);
  EXPECT_FLOAT_EQ(animated_total(v.data(), 25, 1000), 20);
}

TEST(pie_slices, slices_follow_each_other_up_to_the_total) {
  const std::vector<float> v = values({10, 20, 30});
  slice_layout l = lay_out_slices(v.data(), 0, 60);
  const float starts[] = {0, 10, 30}, sizes[] = {10, 20, 30};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(l.start[k], starts[k]) << k;
    EXPECT_EQ(l.size[k], sizes[k]) << k;
  }
  for (int k = 3; k < max_slices; ++k) {  // a start equal to the total is not cut
    EXPECT_EQ(l.start[k], 60) << k;
    EXPECT_EQ(l.size[k], 0) << k;
  }
}

// c would start at 30 > 25, so b is cut to 25 - 10 = 15, and every later slice sits at 25 with
// size 0.
TEST(pie_slices, the_slice_beyond_the_total_cuts_the_one_before) {
  const std::vector<float> v = values({10, 20, 30, 40});
  slice_layout l = lay_out_slices(v.data(), 0, 25);
  EXPECT_EQ(l.start[0], 0);
  EXPECT_EQ(l.size[0], 10);
  EXPECT_EQ(l.start[1], 10);
  EXPECT_EQ(l.size[1], 15);
  for (int k = 2; k < max_slices; ++k) {
    EXPECT_EQ(l.start[k], 25) << k;
    EXPECT_EQ(l.size[k], 0) << k;
  }
}

// The minimum shifts every start by 5 and leaves the sizes unchanged.
TEST(pie_slices, the_first_slice_starts_at_the_minimum) {
  const std::vector<float> v = values({10, 20});
  slice_layout l = lay_out_slices(v.data(), 5, 100);
  EXPECT_EQ(l.start[0], 5);
  EXPECT_EQ(l.start[1], 15);
  EXPECT_EQ(l.start[2], 35);
  EXPECT_EQ(l.size[1], 20);
}

}  // namespace
