#include "plugins/fillcost/fill_cost.h"
#include "plugins/fillcost/tests/test_rings.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <cmath>
#include <string>
#include <limits>
#include <vector>

namespace {

using fill_cost::point;
using ring = std::vector<point>;
using fill_cost::test_rings::braid;
using fill_cost::test_rings::comb;
using fill_cost::test_rings::ragged;
using fill_cost::test_rings::star;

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

ring wavy(int n, int waves, float depth = 0.2f) {
  ring r;
  for (int i = 0; i < n; ++i) {
    const double a = 6.283185307179586 * i / n, radius = 10 * (1 + depth * std::sin(waves * a));
    r.push_back({float(radius * std::cos(a)), float(radius * std::sin(a))});
  }
  return r;
}

// The tessellator's time for one ring of each shape and size, in nanoseconds on the steady
// clock: measured on the development machine with GLU as the shape viewer calls it, on a
// processor of its own at load 10-11, the median of three runs of the benchmark in
// bench/shapeviewer (which measures the same table on the machine it runs on and prints it beside
// the estimate, as the table gives it and as the fills before it calibrate it). Rings of one
// contour, the tessellator warm, as a file of many rings fills. The table describes a quiet
// machine: what load adds (large rings take four or five times as long on a busy one) the
// calibration learns from the fills.
struct measured_row {
  const char* shape;
  int size;  // vertices, or teeth and steps
  double nanoseconds;
};
constexpr measured_row measured[] = {
    // Convex, up to 100 vertices: the fan.
    {"round", 3, 90}, {"round", 4, 110}, {"round", 10, 210}, {"round", 50, 912},
    {"round", 100, 1793},
    // Convex past 100: the sweep, its cost a vertex growing as the ring outgrows the caches.
    {"round", 101, 29396}, {"round", 128, 45927}, {"round", 200, 68731},
    {"round", 500, 162058}, {"round", 1000, 334195}, {"round", 2000, 672939},
    {"round", 4096, 1555708}, {"round", 8192, 3131946}, {"round", 16384, 6463660},
    {"round", 32768, 13427301}, {"round", 100000, 64159314},
    // Concave: a wave every 20 vertices; five waves; stars; coasts.
    {"wavy", 16, 4689}, {"wavy", 64, 17483}, {"wavy", 100, 29777}, {"wavy", 200, 88789},
    {"wavy", 1000, 482007}, {"wavy", 4096, 4026035}, {"wavy", 16384, 50958213},
    {"wavy5", 1000, 359253}, {"wavy5", 4096, 1497647}, {"wavy5", 16384, 6660414},
    {"wavy5", 100000, 66345582},
    {"star", 10, 220}, {"star", 100, 45837}, {"star", 1000, 1915883},
    {"star", 10000, 184057071},
    {"ragged", 500, 253482}, {"ragged", 2000, 2866160}, {"ragged", 5000, 13813585},
    {"ragged", 8000, 35505712}, {"ragged", 12500, 86691547},
    // Edges side by side across the sweep, then crossing: combs, combs whose teeth cross their
    // back, and braids of two runs that cross at every step.
    {"comb", 10, 14728}, {"comb", 100, 375645}, {"comb", 300, 2104070},
    {"comb", 1000, 24032876},
    {"crossed comb", 10, 24927}, {"crossed comb", 100, 1194852}, {"crossed comb", 300, 8031291},
    {"braid", 10, 11141}, {"braid", 100, 264212}, {"braid", 1000, 18785869},
    {"braid", 3000, 369689287},
};

ring shaped(const std::string& shape, int size) {
  if (shape == "round") return round(size);
  if (shape == "wavy") return wavy(size, std::max(3, size / 20));
  if (shape == "wavy5") return wavy(size, 5);
  if (shape == "star") return star(size);
  if (shape == "ragged") return ragged(size);
  if (shape == "comb") return comb(size);
  if (shape == "crossed comb") return comb(size, -1);
  return braid(size);
}

TEST(fill_cost, the_estimate_is_within_a_factor_of_two_of_the_measured_tessellator) {
  for (const measured_row& row : measured) {
    const ring r = shaped(row.shape, row.size);
    const double ratio = double(cost(r, unlimited)) / row.nanoseconds;
    EXPECT_GE(ratio, 0.5) << row.shape << " " << row.size;
    EXPECT_LE(ratio, 2.0) << row.shape << " " << row.size;
  }
}

// What the tessellator did with a ring, told by its callbacks: the primitives it began.
struct primitives {
  int count = 0, fans = 0;
};
void GLAPIENTRY count_begin(GLenum mode, void* data) {
  auto* p = static_cast<primitives*>(data);
  ++p->count;
  p->fans += mode == GL_TRIANGLE_FAN;
}
void GLAPIENTRY ignore_vertex(void*, void*) {}

primitives tessellated(const ring& r) {
  GLUtesselator* tess = gluNewTess();
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(count_begin));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(ignore_vertex));
  std::vector<std::array<double, 3>> given;
  for (const point& p : r) given.push_back({p.x, p.y, 0});
  primitives out;
  gluTessBeginPolygon(tess, &out);
  gluTessBeginContour(tess);
  for (auto& v : given) gluTessVertex(tess, v.data(), v.data());
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
  return out;
}

// The step in the table between 100 and 101 vertices is the tessellator's own: up to 100 a
// convex ring comes out as the one fan of its cache, from 101 on the sweep cuts it up.
TEST(fill_cost, a_convex_ring_is_priced_as_a_fan_exactly_where_the_tessellator_makes_one) {
  for (int n : {3, 4, 50, 100, 101, 128, 1000}) {
    const primitives p = tessellated(round(n));
    const bool fan = p.count == 1 && p.fans == (n > 3);  // three points make one triangle
    EXPECT_EQ(fan, n <= 100) << n;
    EXPECT_EQ(cost(round(n)) < 4000, fan) << n;
  }
  EXPECT_GT(cost(round(101)), 5 * cost(round(100)));
  // Within the cache, whatever the shape: priced as a fan (as a round ring of as many points
  // is) exactly where the tessellator makes one. Five points taken two apart (a pentagram)
  // bend the same way at every point but wind twice around: swept.
  ring pentagram;
  for (int i = 0; i < 5; ++i)
    pentagram.push_back({std::cos(6.2831853f * 2 * i / 5), std::sin(6.2831853f * 2 * i / 5)});
  const ring shapes[] = {star(10), star(100), wavy(100, 5), wavy(16, 3), comb(10), pentagram,
                         ring{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, ring{{0, 0}, {2, 0}, {4, 0}, {2, 3}}};
  for (const ring& r : shapes) {
    const primitives p = tessellated(r);
    const bool fan = p.count == 1 && p.fans == 1;
    EXPECT_EQ(cost(r) == cost(round(static_cast<int>(r.size()))), fan) << r.size() << " points";
  }
}

TEST(fill_cost, every_ring_costs_its_setup_however_small) {
  // A square takes the tessellator about 110 ns, a triangle 90: 40,000 squares fit in a budget
  // many times over, a million triangles do not.
  EXPECT_LT(10 * 40000 * cost(round(4)), fill_cost::default_budget);
  EXPECT_GT(1'000'000 * cost(round(3)), fill_cost::default_budget);
  EXPECT_LT(1'000'000 * cost(round(3)), 4 * fill_cost::default_budget);
}

TEST(fill_cost, edges_side_by_side_cost_in_proportion_to_how_many_a_line_crosses) {
  const fill_cost::work teeth_10 = cost(comb(10)), teeth_100 = cost(comb(100)),
                        teeth_1000 = cost(comb(1000));
  // Ten times the teeth: ten times the vertices, each beside ten times the edges.
  EXPECT_GT(double(teeth_1000) / teeth_100, 50);
  EXPECT_GT(double(teeth_100) / teeth_10, 20);
  // A comb of 5,000 teeth (20,002 vertices) passes the budget several times over.
  EXPECT_GT(cost(comb(5000), fill_cost::default_budget), 4 * fill_cost::default_budget);
}

TEST(fill_cost, every_crossing_costs_as_well) {
  // The same vertices and edges side by side; only the crossings differ.
  EXPECT_GT(cost(comb(300, -1)), 2 * cost(comb(300)));
  // Two runs that cross at each of 1,000 steps take the tessellator about 23 ms.
  EXPECT_GT(cost(braid(1000)), 15'000'000u);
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

TEST(fill_cost, a_budget_takes_rings_until_it_is_spent_and_keeps_for_later_what_fits_a_whole_one) {
  const ring small = round(10), large = round(1000), huge = round(100000);
  ring bad = small;
  bad[3].x = std::nanf("");
  fill_cost::budget b(cost(large) + cost(small));
  EXPECT_EQ(b.take(bad.data(), bad.size()), fill_cost::budget::not_finite);
  EXPECT_EQ(b.take(small.data(), small.size()), fill_cost::budget::fill);
  EXPECT_EQ(b.take(large.data(), large.size()), fill_cost::budget::fill);
  EXPECT_EQ(b.take(huge.data(), huge.size()), fill_cost::budget::over_budget);
  EXPECT_EQ(b.take(small.data(), small.size()), fill_cost::budget::later);
  // With next to nothing left, the rings after one that waits wait as well, unpriced.
  const ring tiny = round(3);
  EXPECT_EQ(b.take(tiny.data(), tiny.size()), fill_cost::budget::later);
  EXPECT_EQ(b.left_out_not_finite(), 1u);
  EXPECT_EQ(b.left_out_over_budget(), 1u);
  b.refill();
  EXPECT_EQ(b.take(small.data(), small.size()), fill_cost::budget::fill);
}

// The budget is charged what each fill took, and prices the rings after it as those fills
// measured the machine: on a quiet one, a ring that the table prices past a whole budget fills;
// on a busy one, a ring that the table lets fill is left out.
TEST(fill_cost, a_budget_is_charged_what_each_fill_took_and_prices_the_next_rings_by_it) {
  const ring measured = round(16384), priced = round(40000);  // the nearest sizes measured
  const struct {
    const char* what;
    double took;   // of the estimate, for the ring measured
    double total;  // of the table's price for the ring priced
    fill_cost::budget::verdict verdict;
  } cases[] = {
      {"a quiet machine: the table's price twice the budget, the fills' half of it", 0.25, 0.5,
       fill_cost::budget::fill},
      {"a busy machine: the table's price half the budget, the fills' twice it", 4, 2,
       fill_cost::budget::over_budget},
      {"the machine of the table", 1, 1.5, fill_cost::budget::fill},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto total = static_cast<fill_cost::work>(c.total * double(cost(priced)));
    fill_cost::budget b(total);
    fill_cost::taken_ring taken;
    ASSERT_EQ(b.take(measured.data(), measured.size(), &taken), fill_cost::budget::fill);
    EXPECT_EQ(b.left(), total - cost(measured));
    const auto took = static_cast<fill_cost::work>(c.took * double(taken.estimate));
    b.filled(taken, took);
    EXPECT_EQ(b.left(), total - took);
    b.refill();
    EXPECT_EQ(b.take(priced.data(), priced.size()), c.verdict);
  }
}

// Ten instances drawn in one host call take from one budget; the next call has a whole one.
TEST(fill_cost, one_budget_serves_every_instance_of_a_host_call) {
  int instances[3];
  const ring large = comb(5000);      // more than any one call takes, several times over
  const ring medium = ragged(12500);  // more than half of what a call takes
  fill_cost::budget& first = fill_cost::call_budget::of(&instances[0], 7);
  EXPECT_EQ(first.take(medium.data(), medium.size()), fill_cost::budget::fill);
  fill_cost::budget& second = fill_cost::call_budget::of(&instances[1], 7);
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.take(large.data(), large.size()), fill_cost::budget::over_budget);
  EXPECT_EQ(second.take(medium.data(), medium.size()), fill_cost::budget::later);
  // The next field, or the first instance asking again (the host draws once more).
  EXPECT_EQ(fill_cost::call_budget::of(&instances[1], 8).take(medium.data(), medium.size()),
            fill_cost::budget::fill);
  EXPECT_TRUE(fill_cost::call_budget::of(&instances[2], 8).left() < fill_cost::default_budget);
  EXPECT_TRUE(fill_cost::call_budget::of(&instances[1], 8).whole());
}

}  // namespace
