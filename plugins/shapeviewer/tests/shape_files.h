#pragma once
// Shape files for the tests, written with shapelib, and the area that triangle primitives
// cover, to check tessellations without fixing how the tessellator splits a shape.
#include <shapefil.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace shape_files {

// One part of a shape: x, y pairs.
using part = std::vector<std::pair<double, double>>;
using shape = std::vector<part>;

// Writes the shapes (of the given type) to PATH.shp and PATH.shx; returns PATH.shp.
inline std::string write(const std::string& name, const std::vector<shape>& shapes,
                         int type = SHPT_POLYGON) {
  // Test cases run as parallel processes: the process id keeps their files apart.
  std::string base = ::testing::TempDir() + std::to_string(::getpid()) + "-" + name;
  SHPHandle h = SHPCreate(base.c_str(), type);
  for (const shape& s : shapes) {
    std::vector<int> starts;
    std::vector<double> x, y;
    for (const part& p : s) {
      starts.push_back(static_cast<int>(x.size()));
      for (const auto& [px, py] : p) {
        x.push_back(px);
        y.push_back(py);
      }
    }
    SHPObject* o = SHPCreateObject(type, -1, static_cast<int>(starts.size()), starts.data(),
                                   nullptr, static_cast<int>(x.size()), x.data(), y.data(),
                                   nullptr, nullptr);
    SHPWriteObject(h, -1, o);
    SHPDestroyObject(o);
  }
  SHPClose(h);
  return base + ".shp";
}

inline void remove(const std::string& shp) {
  std::remove(shp.c_str());
  std::string shx = shp;
  shx.back() = 'x';
  std::remove(shx.c_str());
}

// A closed square ring of five points.
inline part square(double x, double y, double side) {
  return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
}

inline double triangle_area(const float* a, const float* b, const float* c) {
  return std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2;
}

// Area of triangles (kind 0), a strip (1) or a fan (2) given as x, y pairs `stride` floats
// apart.
inline double covered_area(int kind, const std::vector<float>& v, int stride) {
  int n = static_cast<int>(v.size()) / stride;
  auto p = [&](int i) { return &v[static_cast<size_t>(i) * stride]; };
  double area = 0;
  if (kind == 0)
    for (int i = 0; i + 2 < n; i += 3) area += triangle_area(p(i), p(i + 1), p(i + 2));
  else if (kind == 1)
    for (int i = 0; i + 2 < n; ++i) area += triangle_area(p(i), p(i + 1), p(i + 2));
  else if (kind == 2)
    for (int i = 1; i + 1 < n; ++i) area += triangle_area(p(0), p(i), p(i + 1));
  return area;
}

}  // namespace shape_files
