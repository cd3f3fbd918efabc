#pragma once
// The outline of one polygon of an E00 map: the arcs that have the polygon on one side,
// chained end to start into one line around it, its points thinned out by a resolution.
#include "plugins/e00reader/e00_data.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace e00_fill {

// How many arcs one polygon's chain holds, and how many points its outline.
constexpr int max_chain = 1000;
constexpr int max_outline = 100000;

using vertex = double[3];

struct outline_result {
  int chained = 0;   // arcs in the chain
  int vertices = 0;  // outline points written
};

// Writes the outline of the polygon into out (room for max_outline points, z 0) and extends box
// (minimum x, maximum x, minimum y, maximum y) by every point written.
//
// An arc with the polygon on its left runs from its first point to its last, one with the
// polygon on its right the other way. The chain starts with the first such arc of the table
// and goes on with the arc whose start lies nearest (|dx| + |dy|) to the end of the last one,
// the first of equals; it ends when the nearest lies farther than max_gap, dropping the rest.
// A point is written when it lies farther than resolution from the last one written.
outline_result trace_outline(const e00_data& data, int polygon, float max_gap, float resolution,
                             vertex* out, float box[4]);

// An arc as it runs around a polygon: forward with the polygon on its left.
struct directed_arc {
  const e00_arc* arc;
  bool forward;
};

// The same from the polygon's arcs, in table order, arcs without points left out.
outline_result trace_outline(const directed_arc* arcs, int count, float max_gap,
                             float resolution, vertex* out, float box[4]);

// The arcs of every polygon of a map, in table order and at most max_chain each: taken once a
// load, so that finding a polygon's arcs does not walk the whole table.
class arc_index {
 public:
  // The arcs of the polygon in data; built again when data holds another load.
  const std::vector<directed_arc>& arcs_of(const e00_data& data, int polygon);
  // The work of tracing an outline from arcs: their chaining tries every pair, and every point
  // is looked at once (units as the fill's cost).
  static std::uint64_t trace_work(const std::vector<directed_arc>& arcs);

 private:
  const e00_data* data_ = nullptr;
  std::int32_t generation_ = 0;
  std::unordered_map<int, std::vector<directed_arc>> arcs_;
  std::vector<directed_arc> none_;
};

}  // namespace e00_fill
