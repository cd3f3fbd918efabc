#include "plugins/cloth/cloth_system.h"

#include "plugins/cloth/table_root.h"

#include <algorithm>
#include <cmath>

namespace cloth {

namespace {

// The editor's units are scaled down to what one step of 10 time units takes.
constexpr float damping_divisor = 10000;
constexpr float stiffness_divisor = 50000;
constexpr float wind_scale = 0.00001f;
constexpr float gravity_divisor = 5000000;
// How fast each turbulence phase runs, per time unit and unit of turbulence speed.
constexpr float phase_rates[3] = {0.0005f, 0.0001f, 0.00005f};
// The wind's waves: two full turns across the height of the sheet, shifted back by 3.
constexpr float waves_per_height = 12.566371f;
constexpr float wave_offset = 3;
constexpr float steps_per_speed = 12;

float length(const LaVertex& v) { return root()(v.dot(v)); }

const LaVertex& point(const VertexNode& n) { return n; }

}  // namespace

cloth_system::cloth_system(const cloth_parameters& p, const row_matrix& m) {
  take_parameters(p);
  u_ = std::clamp(p.tesselate_u, min_nodes, max_nodes);
  v_ = std::clamp(p.tesselate_v, min_nodes, max_nodes);
  u_scale_ = p.u_scale;
  v_scale_ = p.v_scale;
  build_grid();
  for (auto& n : nodes_) static_cast<LaVertex&>(*n) = n->rest.transformed(m.data());
}

void cloth_system::take_parameters(const cloth_parameters& p) {
  damping_ = 1 - p.damping_factor / damping_divisor;
  stiffness_ = p.elastic / stiffness_divisor;
  pause_ = p.pause;
  wind_ = LaVertex(p.wind[0], p.wind[1], p.wind[2]) * wind_scale;
  turbulence_factor_ = p.turbulence_factor;
  turbulence_speed_ = p.turbulence_speed;
  gravity_ = LaVertex(p.gravity[0], p.gravity[1], p.gravity[2]) / gravity_divisor;
}

void cloth_system::build_grid() {
  const float last_column = static_cast<float>(u_ - 1);
  const float last_row = static_cast<float>(v_ - 1);
  nodes_.reserve(static_cast<size_t>(u_ * v_));
  for (int i = 0; i < v_; ++i) {
    for (int j = 0; j < u_; ++j) {
      auto n = std::make_unique<VertexNode>();
      n->rest = LaVertex(u_scale_ * static_cast<float>(j) / last_column,
                         v_scale_ * static_cast<float>(i) / last_row, 0);
      static_cast<LaVertex&>(*n) = n->rest;
      n->u = static_cast<float>(j) / last_column;
      n->v = static_cast<float>(i) / last_row;
      n->pinned = j == 0;
      nodes_.push_back(std::move(n));
    }
  }
  for (int i = 0; i + 1 < v_; ++i) {
    for (int j = 0; j + 1 < u_; ++j) {
      const int a = j + i * u_, b = a + 1, c = a + u_, d = c + 1;
      triangles_.push_back({a, b, c});
      triangles_.push_back({d, c, b});
      const int corners[4] = {a, b, c, d};
      for (int from : corners)
        for (int to : corners)
          if (from != to) link(*nodes_[static_cast<size_t>(from)], *nodes_[static_cast<size_t>(to)]);
    }
  }
}

void cloth_system::link(VertexNode& a, VertexNode& b) {
  if (!a.linked_to(&b)) a.link(&b, length(point(b) - point(a)));
}

LaVertex cloth_system::local_wind(const VertexNode& node) const {
  const float angle = (length(point(node)) / v_scale_) * waves_per_height +
                      (phases_[0] - phases_[1] - phases_[2]) - wave_offset;
  const float t = std::cos(angle) * turbulence_factor_ * length(wind_);
  return wind_.plus(t);
}

void cloth_system::step() {
  for (int k = 0; k < 3; ++k) phases_[k] += time_step * phase_rates[k] * turbulence_speed_;
  if (pause_) return;
  for (auto& n : nodes_) {
    if (n->pinned) continue;
    n->force = local_wind(*n) + gravity_;
    for (int k = 0; k < n->neighbour_count; ++k) {
      const LaVertex d = point(*n->neighbours[k]) - point(*n);
      const float s = length(d) - n->rest_lengths[k];
      // Only stretched springs pull; d keeps its length, so long springs pull harder.
      if (s > 0) n->force += d * ((stiffness_ * s) * (stiffness_ * s));
    }
  }
  for (auto& n : nodes_) {
    if (n->pinned) continue;
    n->velocity += n->force * time_step;
    n->velocity *= damping_;
    n->overstretched = n->force.dot(n->force) > overstretch_limit;
    static_cast<LaVertex&>(*n) += n->velocity * time_step;
  }
}

int cloth_system::overstretched_count() const {
  return static_cast<int>(std::count_if(nodes_.begin(), nodes_.end(),
                                        [](const auto& n) { return n->overstretched; }));
}

int cloth_system::steps_per_field(float speed) {
  if (!(speed > 0)) return 0;
  return static_cast<int>(std::min(speed, max_speed) * steps_per_speed);
}

void cloth_system::follow(const row_matrix& m) {
  for (auto& n : nodes_)
    if (n->pinned) static_cast<LaVertex&>(*n) = n->rest.transformed(m.data());
}

void cloth_system::bounds(LaVertex& low, LaVertex& high) const {
  low = LaVertex(1e12f, 1e12f, 1e12f);
  high = LaVertex(-1e12f, -1e12f, -1e12f);
  for (const auto& n : nodes_) {
    low = LaVertex(std::min(low.x, n->x), std::min(low.y, n->y), std::min(low.z, n->z));
    high = LaVertex(std::max(high.x, n->x), std::max(high.y, n->y), std::max(high.z, n->z));
  }
}

void cloth_system::compute_normals() {
  for (auto& n : nodes_) n->normal = LaVertex();
  for (const auto& t : triangles_) {
    VertexNode& p0 = *nodes_[static_cast<size_t>(t[0])];
    VertexNode& p1 = *nodes_[static_cast<size_t>(t[1])];
    VertexNode& p2 = *nodes_[static_cast<size_t>(t[2])];
    const LaVertex n = (point(p1) - point(p0)).cross(point(p2) - point(p0));
    p0.normal += n;
    p1.normal += n;
    p2.normal += n;
  }
  for (auto& n : nodes_) n->normal = n->normal / length(n->normal);
}

float cloth_system::stress(const VertexNode& node) const {
  float sum = 0;
  for (int k = 0; k < node.neighbour_count; ++k)
    sum += length(point(*node.neighbours[k]) - point(node)) - node.rest_lengths[k];
  return sum;
}

void cloth_system::stress_colour(float stress, float& red, float& green) {
  const float a = stress / 10 * 500;
  red = a > 250 ? 1 : a / 250;
  green = a < 250 ? 1 : 1 - (a - 250) / 250;
}

}  // namespace cloth
