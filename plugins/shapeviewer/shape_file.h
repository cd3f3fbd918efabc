#pragma once
// Reads a shape file with shapelib: every shape as one polygon whose rings are its parts; the
// shapes that enclose no area (points, lines) give polygons without rings. What the viewer
// will fill is bounded here, since the tessellator's time grows much faster than a ring's size
// and all of it is spent on the host's thread.
#include "plugins/shapeviewer/shape_geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace shapes {

struct read_limits {
  // The most vertices read from one file, every shape counting at least one; the shapes from
  // the one that passes it on are left out.
  std::size_t file_vertices = std::size_t(1) << 21;
  // The most time the tessellator may take for one file, each ring priced before it is filled
  // and charged what its fill took (fill_cost::budget); a ring that would pass it is left out.
  // However large, a ring that fills within it is filled.
  fill_cost::work file_work = fill_cost::default_budget;
  // When given, the budget of the host call that the file's rings are taken from instead
  // (shared with every other fill of the call); what it cannot take now is left out.
  fill_cost::budget* call = nullptr;
  // After this many shapes that cannot be read, the rest of the file is not tried.
  int unreadable_shapes = 4;
};

struct shape_file_contents {
  std::vector<polygon> polygons;  // in file order, with the rings to fill
  // Log lines on what was left out or could not be read, in the viewer's words.
  std::vector<std::string> notes;
};

// The shapes of the file. Throws std::runtime_error when shapelib cannot open it. A shape that
// cannot be read becomes a polygon without rings, with a note.
shape_file_contents read_shape_file(const std::string& path, const read_limits& limits = {});

// The same, each polygon handed to take as soon as it is read, in file order, rather than kept:
// the contents hold the notes only.
shape_file_contents read_shape_file(const std::string& path, const read_limits& limits,
                                    const std::function<void(const polygon&)>& take);

}  // namespace shapes
