#include "plugins/shapeviewer/shape_file.h"

#include <shapefil.h>

#include <iostream>
#include <memory>
#include <set>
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

// The vertices in order; every part but the first begins a new ring. z and m are not used.
polygon to_polygon(const SHPObject& shape) {
  polygon p;
  p.rings.emplace_back();
  std::set<int> starts;
  for (int i = 1; i < shape.nParts; ++i) starts.insert(shape.panPartStart[i]);
  for (int v = 0; v < shape.nVertices; ++v) {
    if (v > 0 && starts.count(v)) p.rings.emplace_back();
    p.rings.back().push_back({static_cast<float>(shape.padfX[v]), static_cast<float>(shape.padfY[v])});
  }
  return p;
}

}  // namespace

std::vector<polygon> read_shape_file(const std::string& path) {
  std::unique_ptr<SHPInfo, file_closer> file(SHPOpen(path.c_str(), "rb"));
  if (!file) throw std::runtime_error(open_failed);
  int count = 0;
  SHPGetInfo(file.get(), &count, nullptr, nullptr, nullptr);
  std::vector<polygon> polygons;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<SHPObject, shape_destroyer> shape(SHPReadObject(file.get(), i));
    if (!shape) {
      std::clog << "warn: cannot read shape " << i << " (istrel)\n";
      polygons.emplace_back();
      continue;
    }
    polygons.push_back(to_polygon(*shape));
  }
  return polygons;
}

}  // namespace shapes
