#pragma once
// The one-dimensional layout of a scroll: where along the axis each element's leading edge
// lies, where its ease points lie, how long the content is, and, while looping, the further
// copies that fill at least 2.1 areas so that the scroll never runs dry.
#include "scroll/element_model.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace scroll {

struct layout_settings {
  int mode = 0;       // the `mode` radio
  float area = 0;     // A
  float spacing = 0;  // added after every element
  bool loop = false;
};

struct planned_copy {
  size_t element = 0;  // index into the elements laid out
  float offset = 0;    // distance from the layout's start to the copy's leading edge
};

struct layout_plan {
  std::vector<planned_copy> copies;    // the first pass, then the loop copies
  std::vector<ease_point> ease_points;  // sorted by scroll position, equal positions in order
  float length = 0;                     // one pass of the content
  float laid_length = 0;                // everything laid out, loop copies included
  // While looping: the copies stopped before they filled the areas, because a cycle adds
  // (next to) no length to the content.
  bool short_cycle = false;
};

// Describes the ease points of each layout, one line each, on a stream; a layout whose points
// stand as those described last is not described again (the layout runs on many fields, and a
// list at the bound holds tens of thousands of points).
class ease_point_log {
 public:
  explicit ease_point_log(std::ostream& out) : out_(out) {}
  // The points in layout order.
  void describe(const std::vector<ease_point>& points, int mode);

 private:
  std::ostream& out_;
  bool described_ = false;
  std::uint64_t last_ = 0;  // a digest of the points described last
};

// Lays out the elements in their order. The ease points are described on ease_log.
layout_plan plan_layout(const layout_settings& settings,
                        const std::vector<const scroll_element*>& elements,
                        ease_point_log& ease_log);

}  // namespace scroll
