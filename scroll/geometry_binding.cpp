/*
 * Calls get_local only while the geometry is invalid, keeping a bound one.
 */
#include "scroll/geometry_binding.h"

void geometry_binding_base::resolve_geometry() {
  if (!geometry.valid()) geometry.get_local();
}
