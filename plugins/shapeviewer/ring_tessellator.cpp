#include "plugins/shapeviewer/ring_tessellator.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>

namespace shapes {

namespace {

constexpr char creation_failed[] = "Creation of tesselation object failed.";
constexpr char line_loop[] = "GL_LINE_LOOP not supported";
constexpr char unknown_primitive[] = "unknown primitive in tesselation";
constexpr char needs_combine[] = "Need combine callback (but shapes should be non-intersecting).";
constexpr char tessellation_failed[] = "An error during tesselation occured.";

// What the callbacks share. The store is a deque, so vertices added by the combine callback
// never move the ones the tessellator already holds.
struct work {
  std::deque<std::array<double, 3>> store;
  std::vector<primitive>* out = nullptr;
  primitive current;
  // The first failure; the callbacks do nothing after it, and it is thrown once the
  // tessellator has returned, since no exception may cross it.
  std::string failure;
};

work& of(void* data) { return *static_cast<work*>(data); }

void GLAPIENTRY begin(GLenum type, void* data) {
  work& w = of(data);
  if (!w.failure.empty()) return;
  switch (type) {
    case GL_TRIANGLES: w.current = {triangles, {}}; break;
    case GL_TRIANGLE_STRIP: w.current = {triangle_strip, {}}; break;
    case GL_TRIANGLE_FAN: w.current = {triangle_fan, {}}; break;
    case GL_LINE_LOOP: w.failure = line_loop; break;
    default: w.failure = unknown_primitive; break;
  }
}

void GLAPIENTRY vertex(void* v, void* data) {
  work& w = of(data);
  if (!w.failure.empty()) return;
  const double* p = static_cast<const double*>(v);
  w.current.points.push_back({static_cast<float>(p[0]), static_cast<float>(p[1])});
}

void GLAPIENTRY end(void* data) {
  work& w = of(data);
  if (!w.failure.empty()) return;
  w.out->push_back(std::move(w.current));
  w.current = {};
}

void GLAPIENTRY combine(GLdouble coords[3], void*[4], GLfloat[4], void** made, void* data) {
  work& w = of(data);
  w.store.push_back({coords[0], coords[1], coords[2]});
  *made = w.store.back().data();
}

void GLAPIENTRY error(GLenum code, void* data) {
  work& w = of(data);
  if (!w.failure.empty()) return;
  w.failure = code == GLU_TESS_NEED_COMBINE_CALLBACK ? needs_combine : tessellation_failed;
}

struct tess_deleter {
  void operator()(GLUtesselator* t) const { gluDeleteTess(t); }
};

}  // namespace

void tessellate_ring(const ring& r, std::vector<primitive>& out) {
  std::unique_ptr<GLUtesselator, tess_deleter> tess(gluNewTess());
  if (!tess) throw std::runtime_error(creation_failed);
  work w;
  w.out = &out;
  for (size_t i = 0; i + 1 < r.size(); ++i) w.store.push_back({r[i].x, r[i].y, 0});

  using callback = _GLUfuncptr;
  gluTessCallback(tess.get(), GLU_TESS_BEGIN_DATA, reinterpret_cast<callback>(begin));
  gluTessCallback(tess.get(), GLU_TESS_VERTEX_DATA, reinterpret_cast<callback>(vertex));
  gluTessCallback(tess.get(), GLU_TESS_END_DATA, reinterpret_cast<callback>(end));
  gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA, reinterpret_cast<callback>(combine));
  gluTessCallback(tess.get(), GLU_TESS_ERROR_DATA, reinterpret_cast<callback>(error));
  gluTessBeginPolygon(tess.get(), &w);
  gluTessBeginContour(tess.get());
  // Only the ring's own points, counted before the combine callback adds any.
  const size_t given = w.store.size();
  for (size_t i = 0; i < given; ++i) gluTessVertex(tess.get(), w.store[i].data(), w.store[i].data());
  gluTessEndContour(tess.get());
  gluTessEndPolygon(tess.get());
  if (!w.failure.empty()) throw std::runtime_error(w.failure);
}

}  // namespace shapes
