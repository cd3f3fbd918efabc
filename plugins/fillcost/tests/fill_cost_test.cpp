#include "plugins/fillcost/fill_cost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using fill_cost::point;
using ring = std::vector<point>;

constexpr fill_cost::work unlimited = ~fill_cost::work(0);

// Within a limit that spares the tests counting the crossings of the largest combs.
fill_cost::work cost(const ring& r, fill_cost::work limit = fill_cost::default_budget / 2) {
  return fill_cost::estimate(r.data(), r.size(), limit).cost;
}

ring round(int n, float radius = 10) {
  ring r;
  for (int i = 0; i < n; ++i)
    r.push_back({radius * std::cos(6.2831853f * i / n), radius * std::sin(6.2831853f * i / n)});
  return r;
}

// Thin teeth from a back at x 0: each stands across every line along x, as the tessellator's
// sweep meets them. With a reach below 0 every tooth crosses the back.
ring comb(int teeth, float reach = 1) {
  ring r{{0, 0}};
  for (int i = 0; i < teeth; ++i) {
    const float y = 2.0f * i;
    r.insert(r.end(), {{100, y}, {100, y + 1}, {reach, y + 1}, {reach, y + 2}});
  }
  r.push_back({0, 2.0f * teeth});
  return r;
}

// Two runs along x that cross each other at every step.
ring braid(int steps) {
  ring r;
  for (int i = 0; i <= steps; ++i) r.push_back({float(i), i % 2 ? 1.0f : -1.0f});
  for (int i = steps; i >= 0; --i) r.push_back({float(i), i % 2 ? -1.0f : 1.0f});
  return r;
}

TEST(fill_cost, a_ring_costs_its_setup_and_its_vertices_whatever_its_size) {
  const fill_cost::work square = cost({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  EXPECT_GE(square, 1000u);  // 200,000 squares must not pass as a fifth of the budget
  EXPECT_GT(cost(round(100)), square);
  EXPECT_LT(cost(round(100)), 20 * square);
  // A convex ring costs in proportion to its vertices.
  EXPECT_NEAR(double(cost(round(10000))) / cost(round(1000)), 10, 1);
}

TEST(fill_cost, edges_side_by_side_cost_in_proportion_to_how_many_a_line_crosses) {
  const fill_cost::work teeth_10 = cost(comb(10)), teeth_100 = cost(comb(100)),
                        teeth_1000 = cost(comb(1000));
  // Ten times the teeth: ten times the vertices, each beside ten times the edges.
  EXPECT_GT(double(teeth_1000) / teeth_100, 50);
  EXPECT_GT(double(teeth_100) / teeth_10, 20);
  // A comb of 5,000 teeth (20,002 vertices) passes the budget many times over.
  EXPECT_GT(cost(comb(5000), fill_cost::default_budget), 10 * fill_cost::default_budget);
}

TEST(fill_cost, every_crossing_costs_as_well) {
  // The same vertices and edges side by side; only the crossings differ.
  EXPECT_GT(cost(comb(300, -1)), 2 * cost(comb(300)));
  // Two runs that cross at each of 1,000 steps take the tessellator about 40 ms.
  EXPECT_GT(cost(braid(1000)), 40'000'000u);
}

TEST(fill_cost, a_ring_past_the_limit_is_told_so_without_its_crossings_counted) {
  const ring r = comb(300, -1);
  const fill_cost::work full = cost(r, unlimited);
  EXPECT_GT(cost(r, full / 4), full / 4);
  EXPECT_LT(cost(r, full / 4), full);
}

TEST(fill_cost, a_coordinate_that_is_no_finite_float_makes_the_ring_unfillable) {
  const float bad[] = {std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN(), float(1e39)};
  for (float b : bad) {
    for (int which = 0; which < 2; ++which) {
      ring r = round(8);
      (which ? r[5].y : r[5].x) = b;
      EXPECT_FALSE(fill_cost::estimate(r.data(), r.size(), unlimited).finite) << b;
    }
  }
  ring huge = {{-3e38f, -3e38f}, {3e38f, -3e38f}, {0, 3e38f}};
  EXPECT_TRUE(fill_cost::estimate(huge.data(), huge.size(), unlimited).finite);
}

TEST(fill_cost, a_budget_takes_rings_until_it_is_spent_and_counts_what_it_leaves_out) {
  const ring small = round(10), large = round(100);
  ring bad = small;
  bad[3].x = std::nanf("");
  fill_cost::budget b(cost(large) + cost(small));
  EXPECT_EQ(b.take(bad.data(), bad.size()), fill_cost::budget::not_finite);
  EXPECT_EQ(b.take(small.data(), small.size()), fill_cost::budget::fill);
  EXPECT_EQ(b.take(large.data(), large.size()), fill_cost::budget::fill);
  EXPECT_EQ(b.take(small.data(), small.size()), fill_cost::budget::over_budget);
  EXPECT_EQ(b.left_out_not_finite(), 1u);
  EXPECT_EQ(b.left_out_over_budget(), 1u);
}

}  // namespace
