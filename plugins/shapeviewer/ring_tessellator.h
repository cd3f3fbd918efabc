#pragma once
// Tessellates rings with the GLU tessellator into triangles, triangle strips and triangle
// fans. Crossing edges get new vertices from the combine callback, so a ring that crosses
// itself is filled rather than refused.
#include "plugins/shapeviewer/shape_file.h"
#include "plugins/shapeviewer/shape_geometry.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

struct GLUtesselator;

namespace shapes {

// One GLU tessellator for any number of rings, one after the other.
class ring_tessellator {
 public:
  // Throws std::runtime_error when GLU cannot make a tessellator.
  ring_tessellator();
  ~ring_tessellator();
  ring_tessellator(const ring_tessellator&) = delete;
  ring_tessellator& operator=(const ring_tessellator&) = delete;

  // Appends the primitives of the ring's interior to out. The ring's last point repeats its
  // first and is not given to the tessellator. Throws std::runtime_error with the
  // tessellator's complaint; out then keeps what came before the failing primitive.
  void tessellate(const ring& r, tessellation& out);

  // What the callbacks work on; public for them only.
  struct work {
    std::deque<point> made;  // the combine callback's, which stay in place
    tessellation* out = nullptr;
    primitive current;
    // The first failure; the callbacks do nothing after it, and it is thrown once the
    // tessellator has returned, since no exception may cross it.
    std::string failure;
  };

 private:
  GLUtesselator* tess_;
  work work_;
};

// Fills every ring of every polygon on its own, so an inner ring is a shape of its own rather
// than a hole (a polygon's strips and fans follow its rings as they are): the primitives of all
// of them, polygon after polygon, ring after ring, in one
// tessellation, which keeps the heap the tessellator works in from being cut up by thousands
// of small lists. Throws std::runtime_error as tessellate does.
tessellation fill(const std::vector<polygon>& polygons);

// Appends the fill of one polygon to out, as fill does. With a budget, the budget that took its
// rings, each ring's fill is timed and settled with it.
void fill(ring_tessellator& tessellator, const polygon& p, tessellation& out,
          fill_cost::budget* took = nullptr);

// A shape file read and filled as the viewer does it: each shape filled as soon as it is read,
// while its points are still in the caches, so that no more than one shape's rings are held at a
// time.
struct filled_file {
  tessellation fill;
  std::vector<std::string> notes;  // as read_shape_file gives them
  // The tessellator's complaint, when it gave one: what was filled before it stays, and no
  // shape after it is filled.
  std::string failure;
};
// Throws std::runtime_error when shapelib cannot open the file.
filled_file fill_shape_file(const std::string& path, const read_limits& limits);

}  // namespace shapes
