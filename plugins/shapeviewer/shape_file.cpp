#include "plugins/shapeviewer/shape_file.h"

#include "plugins/shapeviewer/shapelib_hooks.h"

#include <shapefil.h>

#include <algorithm>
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

// Leaves out the rings beyond the limits, counting them.
class ring_filter {
 public:
  explicit ring_filter(const read_limits& limits) : limits_(limits) {}
  // Whether a ring of that many points is filled; it then counts towards the file's work.
  bool keep(size_t points) {
    const std::uint64_t n = points == 0 ? 0 : points - 1;  // the closing point is not given
    if (n > limits_.ring_vertices) {
      ++too_large_;
      return false;
    }
    if (work_ + n * n > limits_.file_work) {
      ++over_work_;
      return false;
    }
    work_ += n * n;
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
    if (filter.keep(static_cast<size_t>(end - first))) {
      ring& r = p.rings.emplace_back();
      r.reserve(static_cast<size_t>(end - first));
      for (int v = first; v < end; ++v)
        r.push_back({static_cast<float>(shape.padfX[v]), static_cast<float>(shape.padfY[v])});
    }
    first = end;
  }
  return p;
}

}  // namespace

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
