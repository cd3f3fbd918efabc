#pragma once
// shapelib's file access and error reporting, all our own: files through C stdio, and error
// texts kept for the viewer to report in its own log lines rather than printed by shapelib on
// the standard error stream. Every member is set here, so the file also serves a shapelib
// built without its default hooks (the Windows flavour's, from gdal's copy).
#include <shapefil.h>

#include <string>
#include <vector>

namespace shapes {

// Hooks for SHPOpenLL and DBFOpenLL.
SAHooks stdio_hooks();

// The error texts shapelib gave through the hooks since the last call, oldest first. shapelib
// calls the hooks on the caller's thread; like every plug-in entry point, that is the host's.
std::vector<std::string> take_shapelib_errors();

}  // namespace shapes
