#include "plugins/shapeviewer/shape_file.h"

#include "plugins/shapeviewer/shapelib_hooks.h"

#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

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

// Leaves out the rings beyond the limits, counting them.
class ring_filter {
 public:
  explicit ring_filter(const read_limits& limits)
      : limits_(limits), own_(limits.file_work), budget_(limits.call ? *limits.call : own_) {}
  // Whether the ring is filled; it is then charged to the budget, as taken tells.
  bool keep(const ring& r, fill_cost::taken_ring& taken) {
    const size_t n = r.empty() ? 0 : r.size() - 1;  // the closing point is not given
    switch (budget_.take(r.data(), n, &taken)) {
      case fill_cost::budget::fill: return true;
      case fill_cost::budget::not_finite: ++not_finite_; return false;
      case fill_cost::budget::over_budget: ++over_budget_; return false;
      case fill_cost::budget::later: ++later_; return false;
    }
    return false;
  }
  // Whether a strip or fan, handed over as it is, can be drawn.
  bool keep_mesh(const ring& r) {
    for (const point& p : r)
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        ++not_finite_meshes_;
        return false;
      }
    return r.size() >= 3;
  }
  void report(std::vector<std::string>& notes) const {
    const size_t not_finite = not_finite_ + not_finite_meshes_;
    if (not_finite)
      notes.push_back(note(std::to_string(not_finite) +
                           " ring(s) left out, each with a coordinate that is not a number or "
                           "lies beyond float range"));
    if (over_budget_)
      notes.push_back(note(std::to_string(over_budget_) +
                           " ring(s) left out, each alone would take too long to fill"));
    if (later_)
      notes.push_back(note(std::to_string(later_) +
                           " ring(s) left out, the file's rings are too large to fill together"));
  }

 private:
  const read_limits& limits_;
  fill_cost::budget own_;
  fill_cost::budget& budget_;
  size_t not_finite_meshes_ = 0, not_finite_ = 0, over_budget_ = 0, later_ = 0;
};

// What the viewer fills: the parts of polygons, and of multipatches their rings and their
// triangle strips and fans.
bool fillable(int type) {
  return type == SHPT_POLYGON || type == SHPT_POLYGONZ || type == SHPT_POLYGONM ||
         type == SHPT_MULTIPATCH;
}

// The shapes of other types the file held, by type, for one line.
class unfilled_shapes {
 public:
  void add(int type) {
    if (type != SHPT_NULL) ++count_[type];
  }
  void report(std::vector<std::string>& notes) const {
    if (count_.empty()) return;
    std::string text = "only polygons and multipatches are filled, not the file's";
    bool first = true;
    for (const auto& [type, n] : count_) {
      text += (first ? " " : ", ") + std::to_string(n) + " " + SHPTypeName(type) + " shape(s)";
      first = false;
    }
    notes.push_back(note(text));
  }

 private:
  std::map<int, size_t> count_;
};

// The i-th element of v, made when v has no more.
template <typename T>
T& slot(std::vector<T>& v, size_t i) {
  if (i == v.size()) v.emplace_back();
  return v[i];
}

// The vertices in order; every part start but the first begins a new ring. z and m are not
// used. shapelib hands over part starts ascending and within the vertices; a start that is not
// joins its part to the one before. The polygon's storage is reused from shape to shape: a file
// of many small shapes makes no lists of its own for each.
void to_polygon(const SHPObject& shape, ring_filter& filter, polygon& p) {
  size_t rings = 0, meshes = 0;
  const bool multipatch = shape.nSHPType == SHPT_MULTIPATCH;
  auto type_of = [&](int part) {
    return multipatch && shape.panPartType ? shape.panPartType[part] : SHPP_RING;
  };
  auto take = [&](int first, int end, int type) {
    const bool mesh = type == SHPP_TRISTRIP || type == SHPP_TRIFAN;
    // Read into the next free place, which keeping the ring counts as taken.
    ring& r = mesh ? slot(p.meshes, meshes).points : slot(p.rings, rings);
    r.clear();
    r.reserve(static_cast<size_t>(end - first));
    for (int v = first; v < end; ++v)
      r.push_back({static_cast<float>(shape.padfX[v]), static_cast<float>(shape.padfY[v])});
    if (mesh) {
      if (filter.keep_mesh(r))
        p.meshes[meshes++].kind = type == SHPP_TRISTRIP ? triangle_strip : triangle_fan;
    } else if (filter.keep(r, slot(p.taken, rings))) {
      ++rings;
    }
  };
  int first = 0, type = shape.nParts > 0 ? type_of(0) : SHPP_RING;
  for (int i = 1; i < shape.nParts; ++i) {
    const int s = shape.panPartStart[i];
    if (s <= first || s >= shape.nVertices) continue;
    take(first, s, type);
    first = s;
    type = type_of(i);
  }
  take(first, std::max(shape.nVertices, first), type);
  p.rings.resize(rings);
  p.taken.resize(rings);
  p.meshes.resize(meshes);
}

}  // namespace

shape_file_contents read_shape_file(const std::string& path, const read_limits& limits) {
  shape_file_contents out;
  out.notes = read_shape_file(path, limits, [&out](const polygon& p) {
    out.polygons.push_back(p);
  }).notes;
  return out;
}

shape_file_contents read_shape_file(const std::string& path, const read_limits& limits,
                                    const std::function<void(const polygon&)>& take) {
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
  const polygon nothing;
  polygon p;
  ring_filter filter(limits);
  unfilled_shapes unfilled;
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
      take(nothing);
      if (++unreadable >= limits.unreadable_shapes && i + 1 < count) {
        out.notes.push_back(note("shapes from " + std::to_string(i + 1) + " on left out after " +
                                 std::to_string(unreadable) + " that cannot be read"));
        break;
      }
      continue;
    }
    if (fillable(shape->nSHPType)) {
      to_polygon(*shape, filter, p);
      shape.reset();
      take(p);
    } else {
      unfilled.add(shape->nSHPType);
      take(nothing);
    }
  }
  filter.report(out.notes);
  unfilled.report(out.notes);
  for (const std::string& text : take_shapelib_errors()) out.notes.push_back(note(text));
  return out;
}

}  // namespace shapes
