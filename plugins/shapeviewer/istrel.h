#pragma once
// The shape-file viewer Istrel: a geometry plug-in that turns the shapes of a shape file into
// flat filled meshes of its container, read and tessellated anew whenever the host asks it to
// rebuild. Progress and failures go to the log stream.
#include "control/parameter_slot.h"

#include <vector>

namespace istrel_names {
constexpr char plugin[] = "Istrel";
constexpr char file_name[] = "file_name";
constexpr char file_name_label[] = "File Name";
constexpr char file_filter[] = "*.shp";
// The geometry names the meshes are handed over under, by primitive kind.
constexpr char triangles_geometry[] = "Shapefile-triangle";
constexpr char strip_geometry[] = "Shapefile-strip";
constexpr char fan_geometry[] = "Shapefile-fan";
}  // namespace istrel_names

namespace istrel {

extern parameter_slot file_name_slot;

void register_plugin();
// Has the host draw both sides of the flat shapes.
void init_function(void* data);
void changed(void* data, int index);
void new_geometry(void* data);

}  // namespace istrel
