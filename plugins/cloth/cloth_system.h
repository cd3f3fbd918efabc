#pragma once
// The cloth: a grid of U x V nodes joined by springs to the nodes of their grid cells, under
// gravity and a turbulent wind. Column 0 is pinned and follows the container; the others move
// by explicit integration in steps of 10 time units. No host calls: the plug-in hands in the
// container's matrix and draws what the system holds.
//
// The nodes live in flat arrays, coordinate by coordinate, row by row (node (i, j) at
// j + i * U). Both ends of a spring find the same length, so each step measures every spring
// once, then adds up each node's pulls in the order the node was linked to its neighbours; the
// sums are the same, bit for bit, as measuring every link from both ends.
#include "plugins/cloth/la_vertex.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cloth {

// The parameters as the plug-in registers them.
struct cloth_parameters {
  float elastic = 50;
  float damping_factor = 35;
  bool pause = false;
  int tesselate_u = 10;
  int tesselate_v = 10;
  float speed = 1;
  float wind[3] = {0, 0, 0};
  float turbulence_speed = 8;
  float turbulence_factor = 0.2f;
  float gravity[3] = {0, -9.81f, 0};
  float u_scale = 100;
  float v_scale = 100;
  bool render_normals = false;
  bool render_force = false;
};

// A 4x4 matrix row by row: the container's matrix transposed (LaVertex::transformed).
using row_matrix = std::array<float, 16>;

class cloth_system {
 public:
  static constexpr float time_step = 10;
  // A free node whose force has a squared length above this has torn the simulation.
  static constexpr float overstretch_limit = 100;
  // Grid sizes and speed outside the registered ranges are taken at the nearest end.
  static constexpr int min_nodes = 2, max_nodes = 50;
  static constexpr float max_speed = 5;
  static constexpr int max_neighbours = 8;

  // Builds the grid at rest in the container's space and places it by m.
  cloth_system(const cloth_parameters& p, const row_matrix& m);

  // Everything but the grid's size and scale.
  void take_parameters(const cloth_parameters& p);
  void step();
  // Free nodes whose force was over the limit in the last step.
  int overstretched_count() const { return overstretched_; }
  // Steps one field takes at the given speed.
  static int steps_per_field(float speed);
  // Pinned nodes to their rest position placed by m.
  void follow(const row_matrix& m);
  // The smallest and largest node coordinates.
  void bounds(LaVertex& low, LaVertex& high) const;
  void compute_normals();
  // The sum over the node's springs of their stretch (negative when compressed).
  float stress(int i, int j) const;
  // The colour that shows a node's stress: green at rest, through yellow to red at a stretch
  // of 10 units. Blue is always 0.
  static void stress_colour(float stress, float& red, float& green);

  int columns() const { return u_; }
  int rows() const { return v_; }
  int node_count() const { return u_ * v_; }
  // Row i, column j.
  int index(int i, int j) const { return j + i * u_; }
  std::size_t at(int i, int j) const { return static_cast<std::size_t>(index(i, j)); }
  LaVertex position(int i, int j) const;
  LaVertex velocity(int i, int j) const;
  // How many of the numbers the steps keep (positions, speeds, pulls) are subnormal.
  int subnormal_count() const;
  // Moves a node, as a test pulling at the sheet does.
  void set_position(int i, int j, const LaVertex& p);
  const LaVertex& rest(int i, int j) const { return rest_[at(i, j)]; }
  const LaVertex& normal(int i, int j) const { return normals_[at(i, j)]; }
  static bool pinned(int i, int j) { return j == 0; }
  bool overstretched(int i, int j) const;
  // Texture coordinates, 0 to 1 across the sheet.
  float u(int j) const { return static_cast<float>(j) / static_cast<float>(u_ - 1); }
  float v(int i) const { return static_cast<float>(i) / static_cast<float>(v_ - 1); }
  int neighbour_count(int i, int j) const;
  // The node index of the node's k-th neighbour, in the order they were linked.
  int neighbour(int i, int j, int k) const;
  float rest_length(int i, int j, int k) const;
  const std::vector<std::array<int, 3>>& triangles() const { return triangles_; }
  const float* phases() const { return phases_; }
  float stiffness() const { return stiffness_; }
  float damping() const { return damping_; }
  const LaVertex& wind() const { return wind_; }
  const LaVertex& gravity() const { return gravity_; }

  // The four kinds of spring of a grid cell, each kept at one of its nodes n: across to
  // n + 1, down to n + U, diagonally down to n + U + 1, and from n + 1 down to n + U.
  enum spring_kind : int { across, down, diagonal, back_diagonal, spring_kinds };

 private:
  // One link of a node: the spring it pulls through and which end of it the node is.
  struct link_ref {
    std::int32_t spring;  // kind * node_count + node of the spring
    bool from_start;      // the node is the spring's first end: it pulls towards the other
  };

  void build_grid();
  // Whether every inner node was linked in the order move_nodes takes for granted.
  bool inner_order_holds() const;
  void link(int from, int to);
  link_ref spring_of(int from, int to) const;
  void measure_springs();
  void turbulence();
  void move_nodes();
  // One free node: its forces, then its move.
  void move_node(int n);

  int u_ = 0, v_ = 0;
  float u_scale_ = 0, v_scale_ = 0;
  bool pause_ = false;
  LaVertex gravity_, wind_;
  float stiffness_ = 0;
  float turbulence_factor_ = 0, turbulence_speed_ = 0;
  float damping_ = 0;
  float phases_[3] = {0, 0, 0};
  int overstretched_ = 0;
  bool inner_order_ = false;

  // Per node, padded at the end so that whole groups of lanes may read past the last node.
  std::vector<float> x_, y_, z_;
  std::vector<float> vx_, vy_, vz_;
  // The wind's wave at each node in this step: first its angle, then its strength.
  std::vector<float> turbulence_;
  // -1 where a free node's force was over the limit in the last step, else 0.
  std::vector<std::int32_t> overstretched_flags_;
  std::vector<LaVertex> rest_, normals_;
  // Per node, max_neighbours each: the directed links in the order they were made.
  std::vector<std::int32_t> neighbours_;
  std::vector<link_ref> links_;
  std::vector<std::uint8_t> neighbour_counts_;
  // Per spring (kind * node_count + node): rest length, and after measuring, the pull on its
  // first end, x, y and z: the vector to the other end times the squared stretch times the
  // stiffness squared, or -0 (which adds nothing to any sum) where the spring is not stretched.
  // The other end takes the same pull away.
  std::vector<float> spring_rest_;
  std::vector<float> pull_[3];
  std::vector<std::array<int, 3>> triangles_;
};

}  // namespace cloth
