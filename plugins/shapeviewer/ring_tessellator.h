#pragma once
// Tessellates one ring with the GLU tessellator into triangles, triangle strips and triangle
// fans. Crossing edges get new vertices from the combine callback, so a ring that crosses
// itself is filled rather than refused.
#include "plugins/shapeviewer/shape_geometry.h"

namespace shapes {

// Appends the primitives of the ring's interior to out. The ring's last point repeats its
// first and is not given to the tessellator. Throws std::runtime_error with the tessellator's
// complaint; out then keeps what came before it.
void tessellate_ring(const ring& r, std::vector<primitive>& out);

}  // namespace shapes
