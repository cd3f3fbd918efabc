#pragma once
// The cloth: a grid of U x V nodes joined by springs to the nodes of their grid cells, under
// gravity and a turbulent wind. Column 0 is pinned and follows the container; the others move
// by explicit integration in steps of 10 time units. No host calls: the plug-in hands in the
// container's matrix and draws what the system holds.
#include "plugins/cloth/la_vertex.h"

#include <array>
#include <memory>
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

  // Builds the grid at rest in the container's space and places it by m.
  cloth_system(const cloth_parameters& p, const row_matrix& m);
  cloth_system(const cloth_system&) = delete;
  cloth_system& operator=(const cloth_system&) = delete;

  // Everything but the grid's size and scale.
  void take_parameters(const cloth_parameters& p);
  void step();
  int overstretched_count() const;
  // Steps one field takes at the given speed.
  static int steps_per_field(float speed);
  // Pinned nodes to their rest position placed by m.
  void follow(const row_matrix& m);
  // The smallest and largest node coordinates.
  void bounds(LaVertex& low, LaVertex& high) const;
  void compute_normals();
  // The sum over the node's springs of their stretch (negative when compressed).
  float stress(const VertexNode& node) const;
  // The colour that shows a node's stress: green at rest, through yellow to red at a stretch
  // of 10 units. Blue is always 0.
  static void stress_colour(float stress, float& red, float& green);

  int columns() const { return u_; }
  int rows() const { return v_; }
  // Row i, column j.
  VertexNode& node(int i, int j) { return *nodes_[static_cast<size_t>(j + i * u_)]; }
  const VertexNode& node(int i, int j) const { return *nodes_[static_cast<size_t>(j + i * u_)]; }
  int node_count() const { return static_cast<int>(nodes_.size()); }
  const std::vector<std::array<int, 3>>& triangles() const { return triangles_; }
  const float* phases() const { return phases_; }
  float stiffness() const { return stiffness_; }
  float damping() const { return damping_; }
  const LaVertex& wind() const { return wind_; }
  const LaVertex& gravity() const { return gravity_; }

 private:
  void build_grid();
  void link(VertexNode& a, VertexNode& b);
  LaVertex local_wind(const VertexNode& node) const;

  std::vector<std::unique_ptr<VertexNode>> nodes_;
  std::vector<std::array<int, 3>> triangles_;
  bool pause_ = false;
  LaVertex gravity_, wind_;
  int u_ = 0, v_ = 0;
  float u_scale_ = 0, v_scale_ = 0;
  float stiffness_ = 0;
  float turbulence_factor_ = 0, turbulence_speed_ = 0;
  float damping_ = 0;
  float phases_[3] = {0, 0, 0};
};

}  // namespace cloth
