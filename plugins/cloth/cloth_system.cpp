#include "plugins/cloth/cloth_system.h"

#include "plugins/cloth/lanes.h"
#include "plugins/cloth/table_root.h"

#ifdef __SSE2__
#include <xmmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace cloth {

namespace {

// The editor's units are scaled down to what one step of 10 time units takes.
constexpr float damping_divisor = 10000;
constexpr float stiffness_divisor = 50000;
constexpr float wind_scale = 0.00001f;
constexpr float gravity_divisor = 5000000;
// How fast each turbulence phase runs, per time unit and unit of turbulence speed.
constexpr float phase_rates[3] = {0.0005f, 0.0001f, 0.00005f};
// The phases only enter through a cosine: they are kept within one turn, so that a long show
// neither loses their precision nor slows the cosine down.
constexpr float full_turn = 6.2831855f;
// The wind's waves: two full turns across the height of the sheet, shifted back by 3.
constexpr float waves_per_height = 12.566371f;
constexpr float wave_offset = 3;
constexpr float steps_per_speed = 12;

float length(const LaVertex& v) { return root(v.dot(v)); }

// Where the two ends of a spring of each kind lie, from the node that keeps it.
int first_end(int kind) { return kind == cloth_system::back_diagonal ? 1 : 0; }
int second_end(int kind, int u) {
  switch (kind) {
    case cloth_system::across: return 1;
    case cloth_system::down: return u;
    case cloth_system::diagonal: return u + 1;
    default: return u;
  }
}

// An inner node's links, in the order the grid links them: up-left, up, left, up-right,
// right, down-left, down, down-right. Each as the kind of spring, the row and column of the
// node that keeps it relative to this node, and whether this node is its first end.
struct inner_link {
  int kind, di, dj;
  bool from_start;
};
constexpr inner_link inner_links[cloth_system::max_neighbours] = {
    {cloth_system::diagonal, -1, -1, false}, {cloth_system::down, -1, 0, false},
    {cloth_system::across, 0, -1, false},    {cloth_system::back_diagonal, -1, 0, false},
    {cloth_system::across, 0, 0, true},      {cloth_system::back_diagonal, 0, -1, true},
    {cloth_system::down, 0, 0, true},        {cloth_system::diagonal, 0, 0, true},
};

}  // namespace

cloth_system::cloth_system(const cloth_parameters& p, const row_matrix& m) {
  take_parameters(p);
  u_ = std::clamp(p.tesselate_u, min_nodes, max_nodes);
  v_ = std::clamp(p.tesselate_v, min_nodes, max_nodes);
  u_scale_ = p.u_scale;
  v_scale_ = p.v_scale;
  build_grid();
  for (int n = 0; n < node_count(); ++n) {
    const LaVertex placed = rest_[static_cast<size_t>(n)].transformed(m.data());
    x_[static_cast<size_t>(n)] = placed.x;
    y_[static_cast<size_t>(n)] = placed.y;
    z_[static_cast<size_t>(n)] = placed.z;
  }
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
  const size_t n = static_cast<size_t>(node_count());
  // Groups of lanes read up to a row and a group beyond the last node.
  const size_t padded = n + static_cast<size_t>(u_) + 2 * lanes::widest::width;
  for (auto* a : {&x_, &y_, &z_, &vx_, &vy_, &vz_, &turbulence_}) a->assign(padded, 0.0f);
  overstretched_flags_.assign(padded, 0);
  rest_.assign(n, LaVertex());
  normals_.assign(n, LaVertex());
  neighbours_.assign(n * max_neighbours, -1);
  links_.assign(n * max_neighbours, link_ref{0, true});
  neighbour_counts_.assign(n, 0);
  const size_t springs = spring_kinds * n + lanes::widest::width;
  spring_rest_.assign(springs, 0.0f);
  for (int axis = 0; axis < 3; ++axis) {
    pull_[axis].assign(springs, 0.0f);
  }

  const float last_column = static_cast<float>(u_ - 1);
  const float last_row = static_cast<float>(v_ - 1);
  for (int i = 0; i < v_; ++i) {
    for (int j = 0; j < u_; ++j) {
      const size_t k = at(i, j);
      rest_[k] = LaVertex(u_scale_ * static_cast<float>(j) / last_column,
                          v_scale_ * static_cast<float>(i) / last_row, 0);
      x_[k] = rest_[k].x;
      y_[k] = rest_[k].y;
      z_[k] = rest_[k].z;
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
          if (from != to) link(from, to);
    }
  }
  inner_order_ = inner_order_holds();
}

bool cloth_system::inner_order_holds() const {
  const int n = node_count();
  for (int i = 1; i + 1 < v_; ++i) {
    for (int j = 1; j + 1 < u_; ++j) {
      const size_t at = static_cast<size_t>(index(i, j));
      if (neighbour_counts_[at] != max_neighbours) return false;
      for (int k = 0; k < max_neighbours; ++k) {
        const inner_link& l = inner_links[k];
        const link_ref& r = links_[at * max_neighbours + static_cast<size_t>(k)];
        if (r.spring != l.kind * n + index(i + l.di, j + l.dj) || r.from_start != l.from_start)
          return false;
      }
    }
  }
  return true;
}

cloth_system::link_ref cloth_system::spring_of(int from, int to) const {
  const int di = to / u_ - from / u_, dj = to % u_ - from % u_;
  const int n = node_count();
  auto ref = [n](int kind, int node, bool start) {
    return link_ref{static_cast<std::int32_t>(kind * n + node), start};
  };
  if (di == 0 && dj == 1) return ref(across, from, true);
  if (di == 0 && dj == -1) return ref(across, to, false);
  if (di == 1 && dj == 0) return ref(down, from, true);
  if (di == -1 && dj == 0) return ref(down, to, false);
  if (di == 1 && dj == 1) return ref(diagonal, from, true);
  if (di == -1 && dj == -1) return ref(diagonal, to, false);
  if (di == 1 && dj == -1) return ref(back_diagonal, from - 1, true);
  return ref(back_diagonal, to - 1, false);  // up and to the right
}

void cloth_system::link(int from, int to) {
  const size_t f = static_cast<size_t>(from);
  const int count = neighbour_counts_[f];
  for (int k = 0; k < count; ++k)
    if (neighbours_[f * max_neighbours + static_cast<size_t>(k)] == to) return;
  if (count >= max_neighbours) throw std::logic_error("cloth node has too many neighbours");
  const size_t slot = f * max_neighbours + static_cast<size_t>(count);
  const float rest_length = length(rest_[static_cast<size_t>(to)] - rest_[f]);
  neighbours_[slot] = to;
  links_[slot] = spring_of(from, to);
  // Both ends measure a spring alike: its length does not depend on the direction.
  spring_rest_[static_cast<size_t>(links_[slot].spring)] = rest_length;
  neighbour_counts_[f] = static_cast<std::uint8_t>(count + 1);
}

namespace {

// As a sheet settles, its speeds and pulls shrink into subnormal floats, which the processor
// handles many times slower than any other number; they move nothing visible. While one step
// runs they count as zero, and the host's own setting is given back after it.
class subnormals_as_zero {
 public:
#ifdef __SSE2__
  subnormals_as_zero() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | flush_to_zero | as_zero); }
  ~subnormals_as_zero() { _mm_setcsr(saved_); }
  subnormals_as_zero(const subnormals_as_zero&) = delete;
  subnormals_as_zero& operator=(const subnormals_as_zero&) = delete;

 private:
  // The control register's flush-to-zero (results) and denormals-are-zero (inputs) bits.
  static constexpr unsigned flush_to_zero = 0x8000, as_zero = 0x0040;
  unsigned saved_;
#endif
};

}  // namespace

void cloth_system::step() {
  const subnormals_as_zero flush;
  for (int k = 0; k < 3; ++k) {
    phases_[k] += time_step * phase_rates[k] * turbulence_speed_;
    if (!(std::fabs(phases_[k]) < full_turn)) phases_[k] = std::fmod(phases_[k], full_turn);
  }
  if (pause_) return;
  // Every force comes from the positions before the step: measure everything first.
  measure_springs();
  turbulence();
  move_nodes();
}

// Every spring of every kind, each once: its pull on its first end where it is stretched. The
// other end, measuring from its side, finds the same numbers with the opposite sign (a - b is
// -(b - a) to the bit), so it subtracts this pull rather than adding one of its own.
// Springs that leave the grid are measured too (they read padding or the next row) and never
// used.
CLOTH_LANE_LOOP void cloth_system::measure_springs() {
  using G = lanes::widest;
  using F = G::floats;
  const int n = node_count();
  const F k = lanes::splat<G>(stiffness_);
  const F zero = lanes::splat<G>(0);
  const F none = lanes::splat<G>(-0.0f);
  // Plain pointers: the stores cannot change them, so they stay in registers.
  const float *x = x_.data(), *y = y_.data(), *z = z_.data();
  for (int kind = 0; kind < spring_kinds; ++kind) {
    const size_t a = static_cast<size_t>(first_end(kind));
    const size_t b = static_cast<size_t>(second_end(kind, u_));
    const size_t base = static_cast<size_t>(kind * n);
    const float* rest = spring_rest_.data() + base;
    float *px = pull_[0].data() + base, *py = pull_[1].data() + base,
          *pz = pull_[2].data() + base;
    for (size_t i = 0; i < static_cast<size_t>(n); i += G::width) {
      const F ax = lanes::load<F>(x + i + a), ay = lanes::load<F>(y + i + a),
              az = lanes::load<F>(z + i + a);
      const F bx = lanes::load<F>(x + i + b), by = lanes::load<F>(y + i + b),
              bz = lanes::load<F>(z + i + b);
      const F dx = bx - ax, dy = by - ay, dz = bz - az;
      const F s = lanes::root<G>(dx * dx + dy * dy + dz * dz) - lanes::load<F>(rest + i);
      // Only stretched springs pull; d keeps its length, so long springs pull harder.
      const F c = (k * s) * (k * s);
      const G::mask on = s > zero;
      lanes::store(px + i, on ? dx * c : none);
      lanes::store(py + i, on ? dy * c : none);
      lanes::store(pz + i, on ? dz * c : none);
    }
  }
}

namespace {

// The angle of the wind's wave at a group of nodes starting at n.
template <typename G>
CLOTH_LANE_HELPER typename G::floats wave_angle(const float* x, const float* y, const float* z,
                                                size_t n, float scale, float phase) {
  using F = typename G::floats;
  const F px = lanes::load<F>(x + n), py = lanes::load<F>(y + n), pz = lanes::load<F>(z + n);
  return (lanes::root<G>(px * px + py * py + pz * pz) / scale) * waves_per_height + phase -
         wave_offset;
}

}  // namespace

// The wind's wave at every node: it varies over the sheet with the distance from the origin and
// moves with the turbulence phases. (The pinned column's waves are never used.) Nodes whose
// angle the lanes' cosine does not take (a sheet far from the origin, or torn) are done again
// one by one with the library's.
CLOTH_LANE_LOOP void cloth_system::turbulence() {
  using G = lanes::widest;
  using F = G::floats;
  const float phase = phases_[0] - phases_[1] - phases_[2];
  const float strength = length(wind_);
  const F factor = lanes::splat<G>(turbulence_factor_), wind = lanes::splat<G>(strength);
  const float *x = x_.data(), *y = y_.data(), *z = z_.data();
  float* wave = turbulence_.data();
  const size_t count = static_cast<size_t>(node_count());
  G::mask taken = lanes::splat<G>(0) == 0;
  for (size_t n = 0; n < count; n += G::width) {
    const F angle = wave_angle<G>(x, y, z, n, v_scale_, phase);
    taken &= lanes::cosine_in_range<G>(angle);
    lanes::store(wave + n, lanes::cosine<G>(angle) * factor * wind);
  }
  bool all_taken = true;
  for (int l = 0; l < G::width; ++l) all_taken = all_taken && taken[l] != 0;
  if (all_taken) return;
  for (size_t n = 0; n < count; n += G::width) {
    const F angle = wave_angle<G>(x, y, z, n, v_scale_, phase);
    for (int l = 0; l < G::width; ++l)
      if (!(std::fabs(angle[l]) < lanes::cosine_limit))
        wave[n + static_cast<size_t>(l)] = std::cos(angle[l]) * turbulence_factor_ * strength;
  }
}

void cloth_system::move_node(int node) {
  const size_t n = static_cast<size_t>(node);
  const float t = turbulence_[n];
  LaVertex f = wind_.plus(t) + gravity_;
  for (int k = 0; k < neighbour_counts_[n]; ++k) {
    const link_ref& l = links_[n * max_neighbours + static_cast<size_t>(k)];
    const size_t s = static_cast<size_t>(l.spring);
    if (l.from_start) {
      f.x = f.x + pull_[0][s];
      f.y = f.y + pull_[1][s];
      f.z = f.z + pull_[2][s];
    } else {
      f.x = f.x - pull_[0][s];
      f.y = f.y - pull_[1][s];
      f.z = f.z - pull_[2][s];
    }
  }
  LaVertex v(vx_[n], vy_[n], vz_[n]);
  v += f * time_step;
  v *= damping_;
  vx_[n] = v.x;
  vy_[n] = v.y;
  vz_[n] = v.z;
  const bool over = f.dot(f) > overstretch_limit;
  overstretched_flags_[n] = over ? -1 : 0;
  overstretched_ += over;
  x_[n] = x_[n] + v.x * time_step;
  y_[n] = y_[n] + v.y * time_step;
  z_[n] = z_[n] + v.z * time_step;
}

// Each free node's wind, gravity and pulls, in its own link order, then its move. Inner nodes
// all share one link order, so whole groups of them go at once; the nodes on the edges go one
// by one.
CLOTH_LANE_LOOP void cloth_system::move_nodes() {
  using G = lanes::widest;
  using F = G::floats;
  using M = G::mask;
  const int n = node_count();
  std::ptrdiff_t offsets[max_neighbours];
  for (int k = 0; k < max_neighbours; ++k) {
    const inner_link& l = inner_links[k];
    offsets[k] = static_cast<std::ptrdiff_t>(l.kind) * n + l.di * u_ + l.dj;
  }
  const F wx = lanes::splat<G>(wind_.x), wy = lanes::splat<G>(wind_.y),
          wz = lanes::splat<G>(wind_.z);
  const F gx = lanes::splat<G>(gravity_.x), gy = lanes::splat<G>(gravity_.y),
          gz = lanes::splat<G>(gravity_.z);
  const F dt = lanes::splat<G>(time_step);
  const F damping = lanes::splat<G>(damping_);
  const F limit = lanes::splat<G>(overstretch_limit);
  overstretched_ = 0;
  M over_count = {};
  for (int i = 0; i < v_; ++i) {
    const bool edge_row = i == 0 || i == v_ - 1;
    int j = 1;
    if (!edge_row && inner_order_) {
      for (; j + G::width <= u_ - 1; j += G::width) {
        const size_t at = static_cast<size_t>(index(i, j));
        const F t = lanes::load<F>(&turbulence_[at]);
        F fx = (wx + t) + gx, fy = (wy + t) + gy, fz = (wz + t) + gz;
        for (int k = 0; k < max_neighbours; ++k) {
          const size_t s = static_cast<size_t>(static_cast<std::ptrdiff_t>(at) + offsets[k]);
          if (inner_links[k].from_start) {
            fx = fx + lanes::load<F>(&pull_[0][s]);
            fy = fy + lanes::load<F>(&pull_[1][s]);
            fz = fz + lanes::load<F>(&pull_[2][s]);
          } else {
            fx = fx - lanes::load<F>(&pull_[0][s]);
            fy = fy - lanes::load<F>(&pull_[1][s]);
            fz = fz - lanes::load<F>(&pull_[2][s]);
          }
        }
        const F vx = (lanes::load<F>(&vx_[at]) + fx * dt) * damping;
        const F vy = (lanes::load<F>(&vy_[at]) + fy * dt) * damping;
        const F vz = (lanes::load<F>(&vz_[at]) + fz * dt) * damping;
        lanes::store(&vx_[at], vx);
        lanes::store(&vy_[at], vy);
        lanes::store(&vz_[at], vz);
        const M over = fx * fx + fy * fy + fz * fz > limit;
        lanes::store(&overstretched_flags_[at], over);
        over_count = over_count - over;  // -1 where over
        lanes::store(&x_[at], lanes::load<F>(&x_[at]) + vx * dt);
        lanes::store(&y_[at], lanes::load<F>(&y_[at]) + vy * dt);
        lanes::store(&z_[at], lanes::load<F>(&z_[at]) + vz * dt);
      }
    }
    for (; j < u_; ++j) move_node(index(i, j));
  }
  for (int l = 0; l < G::width; ++l) overstretched_ += over_count[l];
}

int cloth_system::steps_per_field(float speed) {
  if (!(speed > 0)) return 0;
  return static_cast<int>(std::min(speed, max_speed) * steps_per_speed);
}

void cloth_system::follow(const row_matrix& m) {
  for (int i = 0; i < v_; ++i) set_position(i, 0, rest(i, 0).transformed(m.data()));
}

void cloth_system::bounds(LaVertex& low, LaVertex& high) const {
  low = LaVertex(1e12f, 1e12f, 1e12f);
  high = LaVertex(-1e12f, -1e12f, -1e12f);
  for (size_t n = 0; n < static_cast<size_t>(node_count()); ++n) {
    low = LaVertex(std::min(low.x, x_[n]), std::min(low.y, y_[n]), std::min(low.z, z_[n]));
    high = LaVertex(std::max(high.x, x_[n]), std::max(high.y, y_[n]), std::max(high.z, z_[n]));
  }
}

LaVertex cloth_system::position(int i, int j) const {
  const size_t n = at(i, j);
  return LaVertex(x_[n], y_[n], z_[n]);
}

LaVertex cloth_system::velocity(int i, int j) const {
  const size_t n = at(i, j);
  return LaVertex(vx_[n], vy_[n], vz_[n]);
}

int cloth_system::subnormal_count() const {
  int count = 0;
  auto add = [&count](const std::vector<float>& values) {
    for (float v : values) count += std::fpclassify(v) == FP_SUBNORMAL;
  };
  for (const auto* values : {&x_, &y_, &z_, &vx_, &vy_, &vz_, &turbulence_}) add(*values);
  for (const auto& values : pull_) add(values);
  return count;
}

void cloth_system::set_position(int i, int j, const LaVertex& p) {
  const size_t n = at(i, j);
  x_[n] = p.x;
  y_[n] = p.y;
  z_[n] = p.z;
}

bool cloth_system::overstretched(int i, int j) const {
  return overstretched_flags_[at(i, j)] != 0;
}

int cloth_system::neighbour_count(int i, int j) const {
  return neighbour_counts_[at(i, j)];
}

int cloth_system::neighbour(int i, int j, int k) const {
  return neighbours_[static_cast<size_t>(index(i, j) * max_neighbours + k)];
}

float cloth_system::rest_length(int i, int j, int k) const {
  return spring_rest_[static_cast<size_t>(
      links_[static_cast<size_t>(index(i, j) * max_neighbours + k)].spring)];
}

void cloth_system::compute_normals() {
  for (auto& n : normals_) n = LaVertex();
  for (const auto& t : triangles_) {
    const LaVertex p0(x_[t[0]], y_[t[0]], z_[t[0]]);
    const LaVertex p1(x_[t[1]], y_[t[1]], z_[t[1]]);
    const LaVertex p2(x_[t[2]], y_[t[2]], z_[t[2]]);
    const LaVertex n = (p1 - p0).cross(p2 - p0);
    normals_[static_cast<size_t>(t[0])] += n;
    normals_[static_cast<size_t>(t[1])] += n;
    normals_[static_cast<size_t>(t[2])] += n;
  }
  for (auto& n : normals_) n = n / length(n);
}

float cloth_system::stress(int i, int j) const {
  const LaVertex p = position(i, j);
  float sum = 0;
  for (int k = 0; k < neighbour_count(i, j); ++k) {
    const size_t m = static_cast<size_t>(neighbour(i, j, k));
    sum += length(LaVertex(x_[m], y_[m], z_[m]) - p) - rest_length(i, j, k);
  }
  return sum;
}

void cloth_system::stress_colour(float stress, float& red, float& green) {
  const float a = stress / 10 * 500;
  red = a > 250 ? 1 : a / 250;
  green = a < 250 ? 1 : 1 - (a - 250) / 250;
}

}  // namespace cloth
