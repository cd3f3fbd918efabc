#pragma once
// The E00 fill renderer Wrexal: fills one polygon, or every polygon of one named state, of the
// reader above its container. Each polygon's outline is tessellated into a display list, which
// is compiled again only when the reader loads another file or a parameter changes.
#include "plugins/e00fill/outline.h"
#include "plugins/e00reader/e00_link.h"
#include "sdk/original_abi.h"

#include <cstddef>
#include <cstdint>

namespace wrexal_names {
constexpr char plugin[] = "Wrexal";
constexpr char region[] = "region";
constexpr char region_label[] = "Polygon Number";
constexpr char state_num[] = "state_num";
constexpr char state_num_label[] = "State Number";
constexpr char state_name[] = "state_name";
constexpr char state_name_label[] = "State Name";
constexpr char search[] = "search";
constexpr char search_label[] = "Search State";
constexpr char resolution[] = "resolution";
constexpr char resolution_label[] = "Resolution";
constexpr char max_gap[] = "max_gap";
constexpr char max_gap_label[] = "Max Gap";
}  // namespace wrexal_names

namespace wrexal {

// Parameter indices, as the host passes them to PLUGIN_CHANGED_CALLBACK.
enum parameter : int { region_index = 0, state_num_index = 1 };
constexpr int search_button = 0;
// The registered sizes of state_name; the second is the longest text its buffer takes.
constexpr int state_name_width = 50;
constexpr int state_name_max_length = 256;

struct block {
  e00::number_slot<std::int32_t> region;     // polygon to fill; 0 none
  e00::number_slot<std::int32_t> state_num;  // 1-based state to fill; 0 none
  char* state_name;                          // host's text buffer
  e00::number_slot<float> resolution;
  e00::number_slot<float> max_gap;
  std::int32_t last_generation;  // of the reader's data the list was compiled from
  e00_data* data;                // the reader's, null until found
  std::uint32_t list;            // display list name
  std::int32_t rebuild;          // 1: compile the list before the next drawing
  std::int32_t chained_arcs;     // of the polygon compiled last
  std::int32_t vertex_count;     // of the polygon compiled last
  e00_fill::vertex vertices[e00_fill::max_outline];
  float box[4];  // minimum x, maximum x, minimum y, maximum y
  CONTAINER own_container;
  std::int32_t state_mode;  // 1 when the list holds a state's polygons
};
static_assert(offsetof(block, last_generation) == 5 * zel_slot_size, "one slot per parameter");
static_assert(!zel_original_abi ||
                  (offsetof(block, state_num) == 4 && offsetof(block, state_name) == 8 &&
                   offsetof(block, resolution) == 12 && offsetof(block, max_gap) == 16 &&
                   offsetof(block, last_generation) == 20),
              "the parameters at four bytes each");

void register_plugin();
void init_function(block& b);
// Bit 0 of flags: fill in the current colour instead of white. True when it drew.
bool render(block& b, int flags);
void changed(block& b, int index);
void exec_action(block& b, int id);
void cleanup(block& b);

}  // namespace wrexal
