#include "plugins/fillcost/fill_cost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace fill_cost {

namespace {

// The tessellator's costs in nanoseconds on a quiet machine, measured against GLU as the viewer
// calls it over ring sizes and shapes (the table in the tests and the benchmark holds the
// measurements); what the machine's load adds is the calibration's to learn.
//
// A convex ring of at most 100 vertices, given in one contour, is filled as a fan straight from
// the tessellator's cache: a setup and a few nanoseconds a vertex. Every other ring runs the
// full sweep, whose cost a vertex grows with the ring, as the ring's working memory outgrows the
// processor's caches: about 230 ns up to a few hundred vertices, about 470 from 16,384 on. On
// top of that come the places where the ring turns back along the sweep, each of which walks
// the edges that the sweep line crosses there and, as measured on ragged coasts that turn back
// at every other point, costs in proportion to the ring's size as well; and the places where
// the ring crosses itself, which become vertices of their own and, in number, make each other
// dearer.
constexpr work fan_ring_cost = 60, fan_vertex_cost = 18, turn_cost = 100, turn_edge_cost = 3,
               crossing_cost = 700, crossing_pair_cost = 14;
constexpr double turn_vertex_cost = 0.5;

// The sweep's cost a vertex at ring sizes, interpolated on the logarithm of the size between.
struct per_vertex {
  double vertices, cost;
};
constexpr per_vertex sweep_table[] = {{1, 230},     {500, 230},   {1000, 260},
                                      {2000, 300},  {4096, 380},  {8192, 420},
                                      {16384, 470}};

// The sweep's cost a vertex for a ring of n vertices, in units of a small ring's.
double sweep_vertex_cost(std::size_t n) {
  constexpr std::size_t rows = sizeof sweep_table / sizeof sweep_table[0];
  const double v = static_cast<double>(n);
  if (v <= sweep_table[0].vertices) return sweep_table[0].cost;
  for (std::size_t i = 1; i < rows; ++i) {
    if (v > sweep_table[i].vertices) continue;
    const per_vertex &a = sweep_table[i - 1], &b = sweep_table[i];
    const double t = std::log(v / a.vertices) / std::log(b.vertices / a.vertices);
    return a.cost + t * (b.cost - a.cost);
  }
  return sweep_table[rows - 1].cost;
}

// Where a ring turns back along one axis: the ends of its monotone runs. A line across the axis
// crosses each run at most once, so no line crosses more edges than there are runs, and a ring
// of two runs (every convex one) needs nothing more than this pass.
struct turns {
  std::vector<float> at;  // the coordinate of each turn, in ring order
  void clear() { at.clear(); }
};

// The coordinate along the axis.
inline float along(const point& p, bool x) { return x ? p.x : p.y; }

// The turns of the ring along the axis; the direction of an edge that does not move along it is
// that of the edge before.
void find_turns(const point* r, std::size_t n, bool x, turns& t) {
  t.clear();
  int first = 0, last = 0;
  std::size_t first_at = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float a = along(r[i], x), b = along(r[i + 1 == n ? 0 : i + 1], x);
    const int d = (b > a) - (b < a);
    if (d == 0) continue;
    if (last == 0) {
      first = d;
      first_at = i;
    } else if (d != last) {
      t.at.push_back(a);
    }
    last = d;
  }
  // The run that the ring's start cuts in two joins up across it.
  if (last != 0 && last != first) t.at.push_back(along(r[first_at], x));
}

// The most runs that one line across the axis meets: the deepest overlap of the runs' ranges.
std::uint64_t widest(const turns& t) {
  const std::size_t k = t.at.size();
  if (k <= 2) return k;
  static thread_local std::vector<std::pair<float, int>> ends;
  ends.clear();
  for (std::size_t j = 0; j < k; ++j) {
    const float a = t.at[j], b = t.at[j + 1 == k ? 0 : j + 1];
    ends.push_back({std::min(a, b), -1});  // a run starts before another ends at the same place
    ends.push_back({std::max(a, b), 1});
  }
  std::sort(ends.begin(), ends.end());
  std::int64_t open = 0, most = 0;
  for (const auto& e : ends) {
    open -= e.second;
    most = std::max(most, open);
  }
  return static_cast<std::uint64_t>(most);
}

// Which side of the line from p through q the point s lies on: 1 left, -1 right, 0 on it.
inline int side(const point& p, const point& q, const point& s) {
  const double v = (double(q.x) - p.x) * (double(s.y) - p.y) -
                   (double(q.y) - p.y) * (double(s.x) - p.x);
  return (v > 0) - (v < 0);
}

inline bool cross(const point& a, const point& b, const point& c, const point& d) {
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// The crossings of a ring that runs once each way along x: its two runs from the leftmost point
// to the rightmost are walked side by side, each edge tried against the other run's edges
// beside it.
std::uint64_t crossings_of_two_runs(const point* r, std::size_t n) {
  std::size_t left = 0, right = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (r[i].x < r[left].x) left = i;
    if (r[i].x > r[right].x) right = i;
  }
  // The edges of each run, and where each walk stands: one forward, one backward from left.
  std::size_t upper = right >= left ? right - left : right + n - left;
  std::size_t lower = n - upper;
  std::size_t a = left, b = left;
  std::size_t a_next = a + 1 == n ? 0 : a + 1, b_next = b == 0 ? n - 1 : b - 1;
  std::uint64_t count = 0;
  while (upper > 0 && lower > 0) {
    const point &p = r[a], &q = r[a_next], &s = r[b], &t = r[b_next];
    // Edges apart in y cannot cross: the common case, told without the products.
    if (std::max(p.y, q.y) >= std::min(s.y, t.y) && std::max(s.y, t.y) >= std::min(p.y, q.y))
      count += cross(p, q, s, t);
    if (q.x < t.x) {
      a = a_next;
      a_next = a + 1 == n ? 0 : a + 1;
      --upper;
    } else {
      b = b_next;
      b_next = b == 0 ? n - 1 : b - 1;
      --lower;
    }
  }
  return count;
}

// The crossings of any ring: its edges in the order of their left ends, each tried against the
// edges still open there that share a band of y with it, so that edges side by side across the
// sweep (a comb's teeth) are not all tried against each other. A pair is tried in the one band
// where both first meet. Stops once count passes enough.
std::uint64_t crossings(const point* r, std::size_t n, std::uint64_t enough) {
  struct edge {
    float low, high;
    point a, b;
    float low_y() const { return std::min(a.y, b.y); }
    float high_y() const { return std::max(a.y, b.y); }
  };
  static thread_local std::vector<edge> edges;
  static thread_local std::vector<std::vector<const edge*>> bands;
  edges.clear();
  float bottom = r[0].y, top = r[0].y;
  for (std::size_t i = 0; i < n; ++i) {
    const point& a = r[i];
    const point& b = r[i + 1 == n ? 0 : i + 1];
    edges.push_back({std::min(a.x, b.x), std::max(a.x, b.x), a, b});
    bottom = std::min(bottom, a.y);
    top = std::max(top, a.y);
  }
  std::sort(edges.begin(), edges.end(),
            [](const edge& a, const edge& b) { return a.low < b.low; });
  const std::size_t count_of_bands =
      std::max<std::size_t>(1, static_cast<std::size_t>(std::sqrt(double(n))));
  bands.resize(count_of_bands);
  for (auto& band : bands) band.clear();
  const double scale = top > bottom ? count_of_bands / (double(top) - bottom) : 0;
  auto band_of = [&](float y) {
    const double b = (double(y) - bottom) * scale;
    return std::min(count_of_bands - 1, static_cast<std::size_t>(std::max(0.0, b)));
  };
  std::uint64_t count = 0;
  for (const edge& e : edges) {
    const std::size_t first = band_of(e.low_y()), last = band_of(e.high_y());
    for (std::size_t k = first; k <= last; ++k) {
      std::vector<const edge*>& band = bands[k];
      std::size_t kept = 0;
      for (const edge* o : band) {
        if (o->high < e.low) continue;  // passed by the sweep: gone for good
        band[kept++] = o;
        // Tried only in the band where the two first meet.
        if (std::max(first, band_of(o->low_y())) != k) continue;
        if (o->high_y() < e.low_y() || o->low_y() > e.high_y()) continue;
        count += cross(e.a, e.b, o->a, o->b);
        if (count > enough) return count;
      }
      band.resize(kept);
      band.push_back(&e);
    }
  }
  return count;
}

// Whether the ring winds once around the mean of its points, always the same way round: every
// ray from there meets it once, so it cannot cross itself. Round rings, waves and the coasts of
// most islands do, and are spared the search for crossings.
bool winds_once_around(const point* r, std::size_t n) {
  double cx = 0, cy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    cx += r[i].x;
    cy += r[i].y;
  }
  cx /= double(n);
  cy /= double(n);
  int way = 0;
  std::size_t rounds = 0;  // the crossings of the ray from the mean along x
  double ax = r[n - 1].x - cx, ay = r[n - 1].y - cy;
  for (std::size_t i = 0; i < n; ++i) {
    const double bx = r[i].x - cx, by = r[i].y - cy;
    const double w = ax * by - ay * bx;
    const int s = (w > 0) - (w < 0);
    if (s == 0 || (way != 0 && s != way)) return false;
    way = s;
    if ((ay < 0) != (by < 0)) rounds += ax + (bx - ax) * (-ay / (by - ay)) > 0;
    ax = bx;
    ay = by;
  }
  return rounds == 1;
}

// Whether every coordinate of the points is finite: a float's exponent is all ones just when
// adding one to it carries into the sign bit, so the pass is a plain OR that the compiler runs
// several coordinates at a time.
bool all_finite(const point* r, std::size_t n) {
  static_assert(sizeof(point) == 2 * sizeof(std::uint32_t));
  const auto* bytes = reinterpret_cast<const unsigned char*>(r);
  std::uint32_t carried = 0;
  for (std::size_t k = 0; k < 2 * n; ++k) {
    std::uint32_t bits;
    std::memcpy(&bits, bytes + k * sizeof bits, sizeof bits);
    carried |= (bits & 0x7f800000u) + 0x00800000u;
  }
  return (carried & 0x80000000u) == 0;
}

}  // namespace

ring_estimate estimate(const point* r, std::size_t n, work limit) {
  ring_estimate e;
  if (n == 0) {
    e.cost = fan_ring_cost;
    return e;
  }
  // A ring the tessellator keeps in its cache is filled as one fan when every triangle of that
  // fan from its first point turns the same way (or none turns at all): told here exactly as it
  // tells it; a second, quicker pass finds a coordinate that is not finite.
  if (n <= fan_vertices) {
    bool left = false, right = false;
    const double x0 = r[0].x, y0 = r[0].y;
    double dx = r[n > 1].x - x0, dy = r[n > 1].y - y0;  // from the first point to the i-th
    for (std::size_t i = 1; i + 1 < n; ++i) {
      const double next_dx = r[i + 1].x - x0, next_dy = r[i + 1].y - y0;
      const double turn = dx * next_dy - dy * next_dx;
      left |= turn > 0;
      right |= turn < 0;
      dx = next_dx;
      dy = next_dy;
    }
    if (!all_finite(r, n)) {
      e.finite = false;
      return e;
    }
    if (!(left && right)) {
      e.cost = fan_ring_cost + fan_vertex_cost * n;
      return e;
    }
  }
  // One pass for what the others need: whether every coordinate is finite, how often the ring
  // turns back along each axis, and whether it always bends the same way (then, running once
  // each way along x, it is convex and cannot cross itself).
  int last_x = 0, last_y = 0;  // the direction of the last edge that moved, the ring's end first
  for (std::size_t k = 0, i = n - 1; k < n && (!last_x || !last_y); ++k, i = i ? i - 1 : n - 1) {
    const point& a = r[i];
    const point& b = r[i + 1 == n ? 0 : i + 1];
    if (!last_x) last_x = (b.x > a.x) - (b.x < a.x);
    if (!last_y) last_y = (b.y > a.y) - (b.y < a.y);
  }
  std::uint64_t turns_x = 0, turns_y = 0;
  bool finite = true, left = false, right = false;
  float before_x = r[0].x - r[n - 1].x, before_y = r[0].y - r[n - 1].y;
  auto edge = [&](const point& a, const point& b) {
    // NaN and the infinities are the values from which subtracting themselves leaves no zero.
    finite &= (a.x - a.x == 0) & (a.y - a.y == 0);
    const float dx = b.x - a.x, dy = b.y - a.y;
    const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    turns_x += (sx != 0) & (sx != last_x);
    turns_y += (sy != 0) & (sy != last_y);
    last_x = sx ? sx : last_x;
    last_y = sy ? sy : last_y;
    const double bend = double(before_x) * dy - double(before_y) * dx;
    left |= bend > 0;
    right |= bend < 0;
    before_x = dx;
    before_y = dy;
  };
  for (std::size_t i = 0; i + 1 < n; ++i) edge(r[i], r[i + 1]);
  edge(r[n - 1], r[0]);
  if (!finite) {
    e.finite = false;
    return e;
  }
  const bool convex = turns_x <= 2 && turns_y <= 2 && !(left && right);
  // The sweep runs along either axis as the ring lies; the wider is counted. Only a ring that
  // turns back more than once along an axis needs its turns looked at.
  static thread_local turns t;
  auto wide_along = [&](bool x, std::uint64_t count) -> std::uint64_t {
    if (count <= 2) return count;
    find_turns(r, n, x, t);
    return widest(t);
  };
  const std::uint64_t wide = std::max(wide_along(true, turns_x), wide_along(false, turns_y));
  const double vertex_cost = sweep_vertex_cost(n);
  // What grows with the ring's size beyond its vertices grows dearer with them as the ring's
  // memory outgrows the caches.
  const double cache = vertex_cost / sweep_table[0].cost;
  const double cost = vertex_cost * double(n) + double(turn_cost * turns_x) +
                      double(turn_edge_cost) * double(turns_x) * double(wide) +
                      turn_vertex_cost * cache * double(turns_x) * double(n);
  e.cost = work_of(cost);
  if (e.cost > limit || n < 4 || wide < 2 || convex || winds_once_around(r, n)) return e;
  // Each crossing costs a vertex of its own and, once there are many, a walk past the others:
  // the pairs grow dearer with the ring, as measured on braids of 100 to 3,000 crossings: about
  // as the root of its size.
  const double pair_cost = crossing_pair_cost * std::sqrt(double(n) / 1000);
  std::uint64_t enough = (limit - e.cost) / crossing_cost + 1;
  const std::uint64_t found = turns_x <= 2 ? crossings_of_two_runs(r, n) : crossings(r, n, enough);
  const double more = double(crossing_cost) * double(found) + pair_cost * double(found) * double(found);
  const double total = double(e.cost) + more;
  e.cost = work_of(total);
  return e;
}

budget::verdict budget::take(const point* r, std::size_t n, taken_ring* taken) {
  if (closed_) return later;
  // Asked within what is left, so that a ring that does not fit is not priced in full; what it
  // is told then is no more than its cost, so a ring told more than a whole budget is one that
  // cannot fill now.
  const double factor = prices_.factor(n, now_);
  const ring_estimate e = estimate(r, n, static_cast<work>(double(left_) / factor));
  if (!e.finite) {
    ++not_finite_;
    return not_finite;
  }
  const work price = calibration::scaled(e.cost, factor);
  if (price > total_) {
    ++over_budget_;
    return over_budget;
  }
  if (price > left_) {
    if (left_ < total_ / 100) closed_ = true;
    return later;
  }
  left_ -= price;
  if (taken) *taken = {n, e.cost, price};
  return fill;
}

void budget::filled(const taken_ring& ring, work took) {
  if (measured_as_ > 0) took = static_cast<work>(double(ring.estimate) * measured_as_);
  left_ = std::min(total_, left_ + ring.charged);
  spend(took);
  prices_.learn(ring.vertices, ring.estimate, took, now_);
}

namespace {

// What every plug-in file of the process shares for the host call in hand. The plug-in files
// load alone, with no library of ours beside them, so they meet at a memory block the system
// names for the process: its name holds the process id and this block's layout, so that a
// block of another layout (another build) or of another process (a forked child) is never
// taken. It holds numbers only (no pointer: each file maps it at an address of its own), and
// lives as long as the process, whichever file made it.
struct shared_call {
  long long field = -1;
  std::uint64_t call = 1;  // counts the calls; never 0, which a file's instances start at
  budget budget_;
};

std::string block_name() {
#ifdef _WIN32
  const unsigned long process = GetCurrentProcessId();
  const char* prefix = "Local\\zel-fill-budget-2-";
#else
  const unsigned long process = static_cast<unsigned long>(::getpid());
  const char* prefix = "zel-fill-budget-2-";
#endif
  return prefix + std::to_string(sizeof(shared_call)) + "-" + std::to_string(process);
}

#ifdef _WIN32
// A named file mapping of the system's paging file: the first file makes it, the others open
// it by name. The handle is never closed: the block lives as long as the process.
void* meeting_point(const std::string& name, std::size_t size, bool& made) {
  HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      static_cast<DWORD>(size), name.c_str());
  if (!mapping) return nullptr;
  made = GetLastError() != ERROR_ALREADY_EXISTS;
  void* view = MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, size);
  if (!view) CloseHandle(mapping);
  return view;
}
#else
// A memory file of the process, found by its name among the process's open files: the first
// file makes it and keeps it open (it goes with the process, and no other process sees it),
// the others map the one they find.
void* meeting_point(const std::string& name, std::size_t size, bool& made) {
  const std::string target = "/memfd:" + name + " (deleted)";
  int found = -1;
  if (DIR* open_files = ::opendir("/proc/self/fd")) {
    while (const dirent* entry = ::readdir(open_files)) {
      char link[256];
      const std::string path = std::string("/proc/self/fd/") + entry->d_name;
      const ssize_t n = ::readlink(path.c_str(), link, sizeof link);
      if (n == static_cast<ssize_t>(target.size()) && target.compare(0, n, link, n) == 0) {
        found = std::atoi(entry->d_name);
        break;
      }
    }
    ::closedir(open_files);
  }
  made = found < 0;
  const int file = made ? ::memfd_create(name.c_str(), MFD_CLOEXEC) : found;
  if (file < 0) return nullptr;
  if (made && ::ftruncate(file, static_cast<off_t>(size)) != 0) {
    ::close(file);
    return nullptr;
  }
  void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
  if (view == MAP_FAILED) {
    if (made) ::close(file);
    return nullptr;
  }
  return view;
}
#endif

// The process's block, or this file's own when none can be made.
shared_call* process_call() {
  static shared_call* const call = [] {
    bool made = false;
    void* block = meeting_point(block_name(), sizeof(shared_call), made);
    if (!block) return static_cast<shared_call*>(nullptr);
    return made ? new (block) shared_call : static_cast<shared_call*>(block);
  }();
  return call;
}

shared_call& the_call() {
  static shared_call own;
  shared_call* call = process_call();
  return call ? *call : own;
}

}  // namespace

bool call_budget::shared_by_the_process() { return process_call() != nullptr; }

budget& call_budget::in_hand() { return the_call().budget_; }

budget& call_budget::of(const void* instance, long long field) {
  static call_budget mine;  // this file's instances
  shared_call& call = the_call();
  if (mine.call_ != call.call) {
    mine.call_ = call.call;
    mine.filled_.clear();
  }
  const bool again =
      std::find(mine.filled_.begin(), mine.filled_.end(), instance) != mine.filled_.end();
  if (field != call.field || again) {
    call.field = field;
    ++call.call;
    call.budget_.refill(steady_now());
    mine.call_ = call.call;
    mine.filled_.clear();
  }
  mine.filled_.push_back(instance);
  return call.budget_;
}

}  // namespace fill_cost
