#pragma once
// The E00 line renderer Wembry: draws the arcs of the reader above its container as line
// strips, all of them or those of one arc user id and/or one polygon, leaving out points
// closer than a resolution to the last one drawn.
#include "plugins/e00reader/e00_link.h"
#include "sdk/original_abi.h"

#include <cstddef>
#include <cstdint>

namespace wembry_names {
constexpr char plugin[] = "Wembry";
constexpr char line_width[] = "line_width";
constexpr char line_width_label[] = "Line Width";
constexpr char coverage[] = "coverage";
constexpr char coverage_label[] = "Coverage Type";
constexpr char region[] = "region";
constexpr char region_label[] = "Region Number";
constexpr char resolution[] = "resolution";
constexpr char resolution_label[] = "Resolution";
}  // namespace wembry_names

namespace wembry {

struct block {
  e00::number_slot<float> line_width;
  e00::number_slot<std::int32_t> coverage;  // arc user id; -1 all
  e00::number_slot<std::int32_t> region;    // polygon; -1 all
  e00::number_slot<float> resolution;
  e00_data* data;  // the reader's, null until found
  float box[4];    // of the last drawing: minimum x, maximum x, minimum y, maximum y
};
static_assert(offsetof(block, data) == 4 * zel_slot_size, "one slot per parameter");
static_assert(!zel_original_abi || (offsetof(block, coverage) == 4 && offsetof(block, region) == 8 &&
                                    offsetof(block, resolution) == 12 && offsetof(block, data) == 16),
              "the parameters at four bytes each");

void register_plugin();
void init_function(block& b);
// Bit 0 of flags: draw in the current colour instead of white. True when it drew.
bool render(block& b, int flags);

}  // namespace wembry
