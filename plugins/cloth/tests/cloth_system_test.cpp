#include "plugins/cloth/cloth_system.h"

#include "plugins/cloth/lanes.h"
#include "plugins/cloth/table_root.h"

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using cloth::cloth_parameters;
using cloth::cloth_system;
using cloth::LaVertex;
using cloth::row_matrix;

constexpr row_matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

float float_of(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

LaVertex with_x(LaVertex p, float v) { return LaVertex(v, p.y, p.z); }
LaVertex with_y(LaVertex p, float v) { return LaVertex(p.x, v, p.z); }

cloth_parameters grid(int u, int v) {
  cloth_parameters p;
  p.tesselate_u = u;
  p.tesselate_v = v;
  return p;
}

TEST(table_root_test, gives_the_tables_bits_not_the_exact_root) {
  const struct {
    float x;
    std::uint32_t bits;
  } cases[] = {
      {4.0f, 0x40003FF0u},      // 2.0039024, where the exact root is 2
      {100.0f, 0x4120332Bu},    // 10.012492
      {1.0f, 0x3F803FF0u},      // 1.0019512
      {2.0f, 0x3FB55F5Fu},      // 1.416973
      {10000.0f, 0x42C828F2u},  // 100.07997: a cell edge of the default sheet
      {20000.0f, 0x430D88D2u},  // 141.53445: its diagonal
      {0.0f, 0x1FB55F5Fu},      // no exact zero, but nothing a length could notice
  };
  for (const auto& c : cases) {
    std::uint32_t b;
    const float r = cloth::root(c.x);
    std::memcpy(&b, &r, sizeof b);
    EXPECT_EQ(b, c.bits) << c.x;
  }
  for (float x = 1e-6f; x < 1e7f; x *= 1.37f) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(cloth::root(x) / std::sqrt(x), 1.0f, 0.004f);
  }
}

TEST(cloth_system_test, takes_the_parameters_in_simulation_units) {
  cloth_parameters p;
  p.elastic = 100;
  p.damping_factor = 35;
  p.wind[0] = 2;
  p.wind[2] = -5;
  p.gravity[1] = -10;
  cloth_system s(p, identity);
  EXPECT_FLOAT_EQ(s.damping(), 0.9965f);
  EXPECT_FLOAT_EQ(s.stiffness(), 0.002f);
  EXPECT_FLOAT_EQ(s.wind().x, 0.00002f);
  EXPECT_FLOAT_EQ(s.wind().z, -0.00005f);
  EXPECT_FLOAT_EQ(s.gravity().y, -0.000002f);
}

TEST(cloth_system_test, a_two_by_two_grid_is_one_quad_of_two_triangles) {
  cloth_system s(grid(2, 2), identity);
  ASSERT_EQ(s.node_count(), 4);
  const std::array<int, 3> first = {0, 1, 2}, second = {3, 2, 1};
  ASSERT_EQ(s.triangles().size(), 2u);
  EXPECT_EQ(s.triangles()[0], first);
  EXPECT_EQ(s.triangles()[1], second);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      EXPECT_EQ(s.neighbour_count(i, j), 3);
      EXPECT_EQ(s.pinned(i, j), j == 0);
      EXPECT_EQ(s.rest(i, j).x, 100.0f * static_cast<float>(j));
      EXPECT_EQ(s.rest(i, j).y, 100.0f * static_cast<float>(i));
      EXPECT_EQ(s.u(j), static_cast<float>(j));
      EXPECT_EQ(s.v(i), static_cast<float>(i));
    }
  // Node (0, 0) links to (0, 1), (1, 0) and across the diagonal to (1, 1).
  EXPECT_EQ(s.neighbour(0, 0, 0), s.index(0, 1));
  EXPECT_EQ(s.neighbour(0, 0, 1), s.index(1, 0));
  EXPECT_EQ(s.neighbour(0, 0, 2), s.index(1, 1));
  EXPECT_EQ(s.rest_length(0, 0, 0), float_of(0x42C828F2u));
  EXPECT_EQ(s.rest_length(0, 0, 2), float_of(0x430D88D2u));
}

TEST(cloth_system_test, inner_nodes_link_to_their_eight_surrounding_nodes) {
  cloth_system s(grid(3, 4), identity);
  EXPECT_EQ(s.node_count(), 12);
  EXPECT_EQ(s.triangles().size(), 2u * 2 * 3);
  EXPECT_EQ(s.neighbour_count(0, 0), 3);
  EXPECT_EQ(s.neighbour_count(0, 1), 5);
  EXPECT_EQ(s.neighbour_count(1, 0), 5);
  EXPECT_EQ(s.neighbour_count(1, 1), 8);
  EXPECT_EQ(s.neighbour_count(2, 1), 8);
  EXPECT_EQ(s.rest(1, 1).y, 100.0f / 3);
}

TEST(cloth_system_test, grid_sizes_and_speeds_outside_their_ranges_take_the_nearest_end) {
  EXPECT_EQ(cloth_system(grid(0, -7), identity).node_count(), 4);
  EXPECT_EQ(cloth_system(grid(1000, 2), identity).node_count(), 100);
  const struct {
    float speed;
    int steps;
  } cases[] = {{1, 12}, {0, 0}, {0.5f, 6}, {2.55f, 30}, {5, 60}, {100, 60}, {-1, 0}, {NAN, 0}};
  for (const auto& c : cases) EXPECT_EQ(cloth_system::steps_per_field(c.speed), c.steps) << c.speed;
}

TEST(cloth_system_test, the_matrix_places_the_grid_and_moves_only_pinned_nodes_later) {
  const row_matrix moved = {1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 30, 0, 0, 0, 1};
  cloth_system s(grid(2, 2), moved);
  EXPECT_EQ(s.position(1, 1).x, 110);
  EXPECT_EQ(s.position(1, 1).y, 120);
  EXPECT_EQ(s.position(1, 1).z, 30);
  const row_matrix turned = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // 90 degrees
  s.follow(turned);
  EXPECT_EQ(s.position(1, 0).x, -100);  // pinned: rest (0, 100) turned
  EXPECT_EQ(s.position(1, 0).y, 0);
  EXPECT_EQ(s.position(1, 1).x, 110);  // free: where the simulation left it
  LaVertex low, high;
  s.bounds(low, high);
  EXPECT_EQ(low.x, -100);
  EXPECT_EQ(high.x, 110);
  EXPECT_EQ(low.y, 0);
  EXPECT_EQ(high.y, 120);
}

TEST(cloth_system_test, one_step_moves_free_nodes_by_gravity_and_advances_the_phases) {
  cloth_system s(grid(2, 2), identity);
  s.step();
  // At rest no spring pulls: velocity = g * 10 * 0.9965, position += velocity * 10.
  const float drop = -9.81f / 5000000 * 10 * 0.9965f * 10;
  EXPECT_FLOAT_EQ(s.position(0, 1).y, drop);
  EXPECT_FLOAT_EQ(s.position(1, 1).y, 100 + drop);
  EXPECT_FLOAT_EQ(s.position(1, 1).x, 100);
  EXPECT_NEAR(s.position(1, 1).z, 0, 1e-12);
  EXPECT_EQ(s.position(1, 0).y, 100);  // pinned
  EXPECT_EQ(s.overstretched_count(), 0);
  EXPECT_FLOAT_EQ(s.phases()[0], 0.04f);
  EXPECT_FLOAT_EQ(s.phases()[1], 0.008f);
  EXPECT_FLOAT_EQ(s.phases()[2], 0.004f);
}

TEST(cloth_system_test, paused_the_phases_run_on_and_no_node_moves) {
  cloth_parameters p = grid(2, 2);
  p.pause = true;
  p.wind[0] = 5;
  cloth_system s(p, identity);
  for (int i = 0; i < 3; ++i) s.step();
  EXPECT_FLOAT_EQ(s.phases()[0], 0.12f);
  EXPECT_EQ(s.position(1, 1).x, 100);
  EXPECT_EQ(s.position(1, 1).y, 100);
}

TEST(cloth_system_test, wind_blows_the_sheet_along_it) {
  cloth_parameters p = grid(3, 3);
  p.gravity[1] = 0;
  p.wind[2] = 5;
  cloth_system s(p, identity);
  for (int i = 0; i < 12; ++i) s.step();
  EXPECT_GT(s.position(1, 2).z, 0);
  EXPECT_EQ(s.position(1, 0).z, 0);
}

TEST(cloth_system_test, only_stretched_springs_pull) {
  cloth_parameters p = grid(2, 2);
  p.gravity[1] = 0;
  cloth_system s(p, identity);
  // Pull (1, 1) outwards: (0, 1) is drawn towards it; push it inwards: nothing pulls.
  s.set_position(1, 1, with_x(s.position(1, 1), 150));
  s.step();
  EXPECT_GT(s.position(0, 1).x, 100);
  EXPECT_GT(s.position(0, 1).y, 0);
  cloth_system t(p, identity);
  t.set_position(1, 1, with_x(t.position(1, 1), 60));
  t.set_position(1, 1, with_y(t.position(1, 1), 60));
  t.step();
  EXPECT_NEAR(t.position(0, 1).x, 100, 1e-6);
  EXPECT_NEAR(t.position(0, 1).y, 0, 1e-6);
}

TEST(cloth_system_test, a_torn_node_is_overstretched) {
  cloth_parameters p = grid(3, 3);
  p.elastic = 1000;
  cloth_system s(p, identity);
  // Pulls its neighbours far beyond any rest length.
  s.set_position(1, 1, with_x(s.position(1, 1), 5000));
  s.step();
  EXPECT_GT(s.overstretched_count(), 0);
  EXPECT_TRUE(s.overstretched(0, 2));
  EXPECT_FALSE(s.overstretched(0, 0));  // pinned nodes never tear
}

TEST(cloth_system_test, a_flat_sheet_has_unit_normals_facing_z) {
  cloth_system s(grid(3, 3), identity);
  s.compute_normals();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const LaVertex& n = s.normal(i, j);
      EXPECT_EQ(n.x, 0);
      EXPECT_EQ(n.y, 0);
      EXPECT_NEAR(n.z, 1, 0.004);
    }
  EXPECT_NEAR(s.stress(1, 1), 0, 1e-4);
}

// ---- pinned results ----
// Positions after a fixed number of steps from a fixed start, recorded from the simulation with
// the lanes' own cosine (with the maths library's cosine throughout, the simulation gives the
// figures first recorded: 827470678, 306272952, 3020969591 and 3023931850): any change to the
// order or kind of the arithmetic shows here.
// 120 steps (two fields at Speed 5) keep the turbulence phases below 2 pi, so wrapping them
// changes none of these.

std::uint32_t bits_of(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

LaVertex position(const cloth_system& s, int i, int j) { return s.position(i, j); }

// FNV-1a over the bits of every node's position, row by row.
std::uint32_t positions_hash(const cloth_system& s) {
  std::uint32_t h = 2166136261u;
  for (int i = 0; i < s.rows(); ++i)
    for (int j = 0; j < s.columns(); ++j) {
      const LaVertex p = position(s, i, j);
      for (float c : {p.x, p.y, p.z}) {
        const std::uint32_t b = bits_of(c);
        for (int k = 0; k < 4; ++k) h = (h ^ ((b >> (8 * k)) & 0xFFu)) * 16777619u;
      }
    }
  return h;
}

std::string hex_bits(const LaVertex& p) {
  char text[40];
  std::snprintf(text, sizeof text, "%08X %08X %08X", bits_of(p.x), bits_of(p.y), bits_of(p.z));
  return text;
}

// A windy sheet in a turned and moved container.
cloth_parameters windy(int u, int v) {
  cloth_parameters p = grid(u, v);
  p.wind[0] = 2;
  p.wind[1] = 0.5f;
  p.wind[2] = -3;
  p.turbulence_factor = 1.5f;
  p.elastic = 80;
  return p;
}
constexpr row_matrix placed = {0.8f, -0.6f, 0, 12, 0.6f, 0.8f, 0, -7, 0, 0, 1, 3, 0, 0, 0, 1};

TEST(cloth_pinned_test, a_windy_sheet_after_two_fields_at_speed_5) {
  const struct {
    int u, v;
    std::uint32_t hash;
    const char* far_corner;  // row v - 1, column u - 1
    const char* middle;      // row v / 2, column u / 2
  } cases[] = {
      {10, 10, 1733237974u, "4206F270 42CEE225 C1D874CC", "41DABDC0 4287994F C1B782AA"},
      {50, 50, 2621584895u, "41C26357 42DF061A C2116AE6", "42194EE8 4284939D C133A5A8"},
      {7, 3, 1763568509u, "41AFD9CE 42D511D4 C1F488E4", "41C6C878 426EF57D C1948AE6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.u) + "x" + std::to_string(c.v));
    cloth_system s(windy(c.u, c.v), placed);
    for (int k = 0; k < 2 * cloth_system::steps_per_field(5); ++k) s.step();
    ASSERT_EQ(s.overstretched_count(), 0);
    EXPECT_LT(s.phases()[0], 6.2831853f);
    EXPECT_EQ(hex_bits(position(s, c.v - 1, c.u - 1)), c.far_corner);
    EXPECT_EQ(hex_bits(position(s, c.v / 2, c.u / 2)), c.middle);
    EXPECT_EQ(positions_hash(s), c.hash);
  }
}

TEST(cloth_pinned_test, the_turbulence_phases_stay_within_one_turn_over_a_long_show) {
  cloth_parameters p = windy(10, 10);
  p.turbulence_speed = 50;  // a quarter turn of the fastest phase a step
  cloth_system s(p, placed);
  for (int k = 0; k < 3000; ++k) {
    s.step();
    for (int i = 0; i < 3; ++i) ASSERT_LT(s.phases()[i], 6.2831855f) << k;
  }
  // A turn later the wind is the same to float precision: recorded from this build, 300 steps
  // at the default turbulence speed (the fastest phase wraps once, at step 157).
  cloth_system t(windy(10, 10), placed);
  for (int k = 0; k < 300; ++k) t.step();
  EXPECT_LT(t.phases()[0], 6.2831855f);
  EXPECT_EQ(positions_hash(t), 2352904509u);
}

// A settling sheet's speeds and pulls shrink towards zero; on their way they would pass through
// subnormal floats, which the processor handles many times slower, to no visible effect. A node
// left a subnormal distance off the plane shows that none is kept, and the host's own float
// settings are given back.
TEST(cloth_system_test, a_step_keeps_no_subnormal_numbers_and_gives_back_the_float_settings) {
  cloth_parameters p = grid(10, 10);
  p.gravity[1] = 0;
  p.turbulence_factor = 0;
  cloth_system s(p, identity);
  s.set_position(5, 5, LaVertex(s.position(5, 5).x, s.position(5, 5).y, 1e-39f));
  ASSERT_EQ(s.subnormal_count(), 1);
  const unsigned settings = _mm_getcsr();
  for (int k = 0; k < 10; ++k) {
    s.step();
    EXPECT_EQ(s.subnormal_count(), 0) << k;
    EXPECT_EQ(_mm_getcsr() & 0xffc0u, settings & 0xffc0u);
  }
}

template <typename G>
void expect_roots_of_the_table() {
  // Every table entry, with either parity of the exponent and mantissa bits below the index.
  for (std::uint32_t exponent = 1; exponent < 255; exponent += 37) {
    for (std::uint32_t index = 0; index < 256; index += G::width) {
      typename G::floats values;
      for (int l = 0; l < G::width; ++l) {
        const std::uint32_t e = (exponent & ~1u) | ((index + l) >> 7);
        values[l] = float_of((e << 23) | (((index + l) & 0x7Fu) << 16) | 0x5A5Au);
      }
      const typename G::floats roots = cloth::lanes::root<G>(values);
      for (int l = 0; l < G::width; ++l)
        EXPECT_EQ(bits_of(roots[l]), bits_of(cloth::root(values[l]))) << values[l];
    }
  }
}

TEST(cloth_pinned_test, the_roots_of_a_group_of_lanes_are_the_tables) {
  expect_roots_of_the_table<cloth::lanes::wide>();
  expect_roots_of_the_table<cloth::lanes::widest>();
}

// The wind's cosine: within two units in the last place of the exact cosine wherever it is
// taken, and the angles it does not take are told apart.
TEST(cloth_pinned_test, the_lanes_cosine_is_within_two_units_of_the_exact_one) {
  using G = cloth::lanes::widest;
  for (const float range : {1.0f, 40.0f, 8191.0f}) {
    SCOPED_TRACE(range);
    double worst = 0;
    for (int k = 0; k < 20000; k += G::width) {
      G::floats angles;
      for (int l = 0; l < G::width; ++l)
        angles[l] = range * (static_cast<float>((k + l) * 7919 % 20000) / 10000.0f - 1.0f);
      const G::floats c = cloth::lanes::cosine<G>(angles);
      for (int l = 0; l < G::width; ++l)
        worst = std::max(worst, std::fabs(c[l] - std::cos(static_cast<double>(angles[l]))));
    }
    EXPECT_LT(worst, 2 * 0x1p-24);  // a unit in the last place just below 1 is 2^-24
  }
  G::floats edge = {0, -8191.5f, 8192, -8192, 1e30f, INFINITY, NAN, 3};
  const G::mask taken = cloth::lanes::cosine_in_range<G>(edge);
  const bool expected[] = {true, true, false, false, false, false, false, true};
  for (int l = 0; l < G::width; ++l) EXPECT_EQ(taken[l] != 0, expected[l]) << edge[l];
}

TEST(cloth_system_test, stress_runs_from_green_through_yellow_to_red) {
  const struct {
    float stress, red, green;
  } cases[] = {{0, 0, 1}, {2.5f, 0.5f, 1}, {5, 1, 1}, {7.5f, 1, 0.5f}, {10, 1, 0}};
  for (const auto& c : cases) {
    float red = -1, green = -1;
    cloth_system::stress_colour(c.stress, red, green);
    EXPECT_FLOAT_EQ(red, c.red) << c.stress;
    EXPECT_FLOAT_EQ(green, c.green) << c.stress;
  }
}

}  // namespace
