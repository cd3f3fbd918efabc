#pragma once
// Reads a shape file with shapelib: every shape, whatever its type, as one polygon whose rings
// are its parts.
#include "plugins/shapeviewer/shape_geometry.h"

#include <string>
#include <vector>

namespace shapes {

// The shapes of the file in file order. Throws std::runtime_error when shapelib cannot open
// it. A shape that cannot be read becomes a polygon without rings, with a line on the log
// stream.
std::vector<polygon> read_shape_file(const std::string& path);

}  // namespace shapes
