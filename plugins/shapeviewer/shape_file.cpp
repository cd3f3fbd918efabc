#include "plugins/shapeviewer/shape_file.h"

#include "plugins/shapeviewer/shapelib_hooks.h"

#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace shapes {

namespace {

constexpr char open_failed[] = "Cannot open shapefile.";

struct file_closer {
  void operator()(SHPInfo* h) const { SHPClose(h); }
};
struct shape_destroyer {
  void operator()(SHPObject* o) const { SHPDestroyObject(o); }
};

std::string note(const std::string& text) { return "warn: " + text + " (istrel)"; }

// Costs of the tessellator, measured: about 10 units for each vertex and edge the sweep line
// crosses there, about 75 for each crossing and edge the sweep line crosses there.
constexpr std::uint64_t sweep_cost = 10, crossing_cost = 75;

// A coordinate to sort by: a file may hold NaN, which has no place in an order.
float place(float v) { return std::isnan(v) ? 0.0f : v; }

// The most edges that one line along the axis (x when across is true, else y) crosses.
std::uint64_t widest_sweep(const ring& r, bool across) {
  std::vector<std::pair<float, int>> events;
  events.reserve(2 * r.size());
  for (size_t i = 0; i + 1 < r.size(); ++i) {
    float a = place(across ? r[i].x : r[i].y), b = place(across ? r[i + 1].x : r[i + 1].y);
    events.push_back({std::min(a, b), -1});  // an edge starts before one ends at the same place
    events.push_back({std::max(a, b), 1});
  }
  std::sort(events.begin(), events.end());
  std::int64_t open = 0, most = 0;
  for (const auto& e : events) {
    open -= e.second;
    most = std::max(most, open);
  }
  return static_cast<std::uint64_t>(most);
}

// Which side of the line from p through q the point r lies on: 1 left, -1 right, 0 on it.
int side(const point& p, const point& q, const point& r) {
  const double v = (double(q.x) - p.x) * (double(r.y) - p.y) -
                   (double(q.y) - p.y) * (double(r.x) - p.x);
  return (v > 0) - (v < 0);
}

// The number of places where two edges cross, looked for among the edges whose x ranges
// overlap; there are no more such pairs than vertices times the widest sweep.
std::uint64_t crossings(const ring& r) {
  struct edge {
    float low, high;
    point a, b;
  };
  std::vector<edge> edges;
  edges.reserve(r.size());
  for (size_t i = 0; i + 1 < r.size(); ++i) {
    const float a = place(r[i].x), b = place(r[i + 1].x);
    edges.push_back({std::min(a, b), std::max(a, b), r[i], r[i + 1]});
  }
  std::sort(edges.begin(), edges.end(),
            [](const edge& a, const edge& b) { return a.low < b.low; });
  std::uint64_t count = 0;
  std::vector<const edge*> open;
  for (const edge& e : edges) {
    size_t kept = 0;
    for (const edge* o : open) {
      if (o->high < e.low) continue;
      open[kept++] = o;
      if (side(e.a, e.b, o->a) * side(e.a, e.b, o->b) < 0 &&
          side(o->a, o->b, e.a) * side(o->a, o->b, e.b) < 0)
        ++count;
    }
    open.resize(kept);
    open.push_back(&e);
  }
  return count;
}

// Leaves out the rings beyond the limits, counting them.
class ring_filter {
 public:
  explicit ring_filter(const read_limits& limits) : limits_(limits) {}
  // Whether the ring is filled; it then counts towards the file's work.
  bool keep(const ring& r) {
    const std::uint64_t n = r.empty() ? 0 : r.size() - 1;  // the closing point is not given
    if (n > limits_.ring_vertices) {
      ++too_large_;
      return false;
    }
    const std::uint64_t left = limits_.file_work - work_;
    const ring_estimate e = ring_work(r, left);
    if (e.total > left) {
      // Looking for its crossings was work as well.
      if (e.sweep <= left) work_ += e.sweep;
      ++over_work_;
      return false;
    }
    work_ += e.total;
    return true;
  }
  void report(std::vector<std::string>& notes) const {
    if (too_large_)
      notes.push_back(note(std::to_string(too_large_) + " ring(s) of more than " +
                           std::to_string(limits_.ring_vertices) + " vertices left out"));
    if (over_work_)
      notes.push_back(note(std::to_string(over_work_) +
                           " ring(s) left out, the file's rings are too large to fill together"));
  }

 private:
  const read_limits& limits_;
  std::uint64_t work_ = 0;
  size_t too_large_ = 0, over_work_ = 0;
};

// The vertices in order; every part start but the first begins a new ring. z and m are not
// used. shapelib hands over part starts ascending and within the vertices. Rings the filter
// does not keep are not copied.
polygon to_polygon(const SHPObject& shape, ring_filter& filter) {
  polygon p;
  std::vector<int> ends;
  for (int i = 1; i < shape.nParts; ++i) {
    int s = shape.panPartStart[i];
    if (s > 0 && s < shape.nVertices && (ends.empty() || s > ends.back())) ends.push_back(s);
  }
  ends.push_back(std::max(shape.nVertices, 0));
  p.rings.reserve(ends.size());
  int first = 0;
  for (int end : ends) {
    ring r;
    r.reserve(static_cast<size_t>(end - first));
    for (int v = first; v < end; ++v)
      r.push_back({static_cast<float>(shape.padfX[v]), static_cast<float>(shape.padfY[v])});
    if (filter.keep(r)) p.rings.push_back(std::move(r));
    first = end;
  }
  return p;
}

}  // namespace

ring_estimate ring_work(const ring& r, std::uint64_t limit) {
  const std::uint64_t n = r.size();
  const std::uint64_t widest = std::max(widest_sweep(r, true), widest_sweep(r, false));
  ring_estimate e;
  e.sweep = e.total = sweep_cost * n * widest;
  if (e.sweep <= limit) e.total += crossing_cost * crossings(r) * widest;
  return e;
}

shape_file_contents read_shape_file(const std::string& path, const read_limits& limits) {
  SAHooks hooks = stdio_hooks();
  std::unique_ptr<SHPInfo, file_closer> file(SHPOpenLL(path.c_str(), "rb", &hooks));
  // shapelib's own texts on a failure say no more than the viewer's line does.
  if (!file) {
    take_shapelib_errors();
    throw std::runtime_error(open_failed);
  }
  // What the index file's header claimed beyond the file, as the hooks mended it.
  shape_file_contents out;
  for (const std::string& text : take_shapelib_errors()) out.notes.push_back(note(text));
  int count = 0;
  SHPGetInfo(file.get(), &count, nullptr, nullptr, nullptr);
  out.polygons.reserve(static_cast<size_t>(std::max(count, 0)));
  ring_filter filter(limits);
  size_t vertices = 0;
  int unreadable = 0;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<SHPObject, shape_destroyer> shape(SHPReadObject(file.get(), i));
    vertices += shape ? static_cast<size_t>(std::max(shape->nVertices, 1)) : 1;
    if (vertices > limits.file_vertices) {
      out.notes.push_back(note("shapes from " + std::to_string(i) + " on left out, more than " +
                               std::to_string(limits.file_vertices) + " vertices in the file"));
      break;
    }
    if (!shape) {
      take_shapelib_errors();
      out.notes.push_back(note("cannot read shape " + std::to_string(i)));
      out.polygons.emplace_back();
      if (++unreadable >= limits.unreadable_shapes && i + 1 < count) {
        out.notes.push_back(note("shapes from " + std::to_string(i + 1) + " on left out after " +
                                 std::to_string(unreadable) + " that cannot be read"));
        break;
      }
      continue;
    }
    out.polygons.push_back(to_polygon(*shape, filter));
  }
  filter.report(out.notes);
  for (const std::string& text : take_shapelib_errors()) out.notes.push_back(note(text));
  return out;
}

}  // namespace shapes
