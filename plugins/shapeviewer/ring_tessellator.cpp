#include "plugins/shapeviewer/ring_tessellator.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace shapes {

namespace {

constexpr char creation_failed[] = "Creation of tesselation object failed.";
constexpr char line_loop[] = "GL_LINE_LOOP not supported";
constexpr char unknown_primitive[] = "unknown primitive in tesselation";
constexpr char needs_combine[] = "Need combine callback (but shapes should be non-intersecting).";
constexpr char tessellation_failed[] = "An error during tesselation occured.";

using work = ring_tessellator::work;

work& of(void* data) { return *static_cast<work*>(data); }

void GLAPIENTRY begin(GLenum type, void* data) {
  work& w = of(data);
  if (!w.failure.empty()) return;
  const auto first = static_cast<std::uint32_t>(w.out->points.size());
  switch (type) {
    case GL_TRIANGLES: w.current = {triangles, first, 0}; break;
    case GL_TRIANGLE_STRIP: w.current = {triangle_strip, first, 0}; break;
    case GL_TRIANGLE_FAN: w.current = {triangle_fan, first, 0}; break;
    case GL_LINE_LOOP: w.failure = line_loop; break;
    default: w.failure = unknown_primitive; break;
  }
}

void GLAPIENTRY vertex(void* v, void* data) {
  work& w = of(data);
  if (!w.failure.empty()) return;
  w.out->points.push_back(*static_cast<const point*>(v));
}

void GLAPIENTRY end(void* data) {
  work& w = of(data);
  if (!w.failure.empty()) return;
  w.current.count = static_cast<std::uint32_t>(w.out->points.size()) - w.current.first;
  w.out->primitives.push_back(w.current);
}

void GLAPIENTRY combine(GLdouble coords[3], void*[4], GLfloat[4], void** made, void* data) {
  work& w = of(data);
  w.made.push_back({static_cast<float>(coords[0]), static_cast<float>(coords[1])});
  *made = &w.made.back();
}

void GLAPIENTRY error(GLenum code, void* data) {
  work& w = of(data);
  if (!w.failure.empty()) return;
  w.failure = code == GLU_TESS_NEED_COMBINE_CALLBACK ? needs_combine : tessellation_failed;
}

}  // namespace

ring_tessellator::ring_tessellator() : tess_(gluNewTess()) {
  if (!tess_) throw std::runtime_error(creation_failed);
  using callback = _GLUfuncptr;
  gluTessCallback(tess_, GLU_TESS_BEGIN_DATA, reinterpret_cast<callback>(begin));
  gluTessCallback(tess_, GLU_TESS_VERTEX_DATA, reinterpret_cast<callback>(vertex));
  gluTessCallback(tess_, GLU_TESS_END_DATA, reinterpret_cast<callback>(end));
  gluTessCallback(tess_, GLU_TESS_COMBINE_DATA, reinterpret_cast<callback>(combine));
  gluTessCallback(tess_, GLU_TESS_ERROR_DATA, reinterpret_cast<callback>(error));
}

ring_tessellator::~ring_tessellator() { gluDeleteTess(tess_); }

void ring_tessellator::tessellate(const ring& r, tessellation& out) {
  work& w = work_;
  const size_t n = r.empty() ? 0 : r.size() - 1;
  // The tessellator copies each vertex's coordinates as it is given; what it hands back to the
  // callbacks is the ring's own point. A ring beyond its cache, whose mesh it builds from many
  // small blocks, first asks for a block of the ring's size: the C library's allocator merges
  // the small blocks that the last ring's mesh freed only when a larger block is asked for, and
  // without that merge the next mesh is built from those blocks in the reverse order of their
  // freeing, scattered across memory. The sweep walks each region's edges around: on a large
  // ring that took twice as long. A ring within the cache, filled as a fan or from a small mesh,
  // asks for nothing.
  std::vector<std::array<double, 3>> large;
  if (n > fill_cost::fan_vertices) {
    large.reserve(n);
    for (size_t i = 0; i < n; ++i) large.push_back({r[i].x, r[i].y, 0});
  }
  w.made.clear();
  w.failure.clear();
  w.out = &out;
  gluTessBeginPolygon(tess_, &w);
  gluTessBeginContour(tess_);
  for (size_t i = 0; i < n; ++i) {
    double small[3] = {r[i].x, r[i].y, 0};
    gluTessVertex(tess_, large.empty() ? small : large[i].data(), const_cast<point*>(&r[i]));
  }
  gluTessEndContour(tess_);
  gluTessEndPolygon(tess_);
  w.out = nullptr;
  if (!w.failure.empty()) throw std::runtime_error(w.failure);
}

void fill(ring_tessellator& tessellator, const polygon& p, tessellation& out,
          fill_cost::budget* took) {
  const bool timed = took && p.taken.size() == p.rings.size();
  fill_cost::work start = timed ? fill_cost::steady_now() : 0;
  for (size_t i = 0; i < p.rings.size(); ++i) {
    tessellator.tessellate(p.rings[i], out);
    if (!timed) continue;
    const fill_cost::work end = fill_cost::steady_now();
    took->filled(p.taken[i], end - start);
    start = end;
  }
  for (const mesh_part& m : p.meshes) {
    const auto first = static_cast<std::uint32_t>(out.points.size());
    out.points.insert(out.points.end(), m.points.begin(), m.points.end());
    out.primitives.push_back({m.kind, first, static_cast<std::uint32_t>(m.points.size())});
  }
}

tessellation fill(const std::vector<polygon>& polygons) {
  ring_tessellator tessellator;
  tessellation out;
  for (const polygon& p : polygons) fill(tessellator, p, out);
  return out;
}

filled_file fill_shape_file(const std::string& path, const read_limits& limits) {
  filled_file out;
  // The budget the rings are taken from, and their fills settled with.
  fill_cost::budget file(limits.file_work);
  read_limits within = limits;
  if (!within.call) within.call = &file;
  std::optional<ring_tessellator> tessellator;  // made with the first shape, as it may fail
  out.notes = read_shape_file(path, within, [&](const polygon& p) {
    if (!out.failure.empty()) return;
    try {
      if (!tessellator) tessellator.emplace();
      fill(*tessellator, p, out.fill, within.call);
    } catch (const std::runtime_error& e) {
      out.failure = e.what();
    }
  }).notes;
  return out;
}

}  // namespace shapes
