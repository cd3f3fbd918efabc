#pragma once
// The map that the E00 reader Rastor keeps in its instance data block, in the layout that the
// line and fill renderers read through the pointer that Rastor hands out for the message
// 'GETE'. Everything here is owned by the reader; the renderers only read.
#include "sdk/container.h"
#include "sdk/original_abi.h"
#include "sdk/zelapi.h"

#include <cstddef>
#include <cstdint>
#include <set>

namespace e00 {

// The arc table's size. The entry after the last arc is null, so it holds one arc fewer.
constexpr int arc_capacity = 10000;
constexpr int max_arcs = arc_capacity - 1;
// The longest state name kept, in bytes.
constexpr int max_state_name = 49;

// Message that asks the reader for its data; the answer word is the address of an e00_data*.
constexpr int get_data_message = zel_fourcc("GETE");
// What the renderers pass as the message's argument, which the reader does not read.
constexpr zel_word dummy_argument = zel_fourcc("DUMY");

// The registered name of the reader, which the renderers look for above their container.
constexpr char reader_name[] = "Rastor";

}  // namespace e00

// One polyline of the file. Allocated with the C allocator, as are its points.
struct e00_arc {
  // In the order of the file's arc header.
  std::int32_t number;
  std::int32_t user_id;
  std::int32_t from_node;
  std::int32_t to_node;
  std::int32_t left_polygon;
  std::int32_t right_polygon;
  std::int32_t point_count;
  float* points;  // point_count pairs x, y; null when there are none
};

// A named region: the polygons of every attribute record with its name. Allocated with new.
struct e00_state {
  std::int32_t index;  // 1-based position in name order
  char* name;          // at most e00::max_state_name bytes
  std::set<std::int32_t> collected;  // polygon numbers while reading, empty afterwards
  std::int32_t polygon_count;
  std::int32_t* polygons;  // ascending
};

struct e00_data {
  // Grows by one with every load that opened a file; renderers rebuild when it changes.
  std::int32_t generation;
  std::int32_t arc_count;
  e00_arc* arcs[e00::arc_capacity];  // in file order, null after the last
  std::int32_t state_count;
  e00_state** states;  // state_count states in name order
  // Object id of the geo-referenced image the points were converted for; -1 none.
  std::int32_t image_id;
  std::int32_t geo_flag;  // 1 while the container shows a geo-referenced image
  CONTAINER own_container;
};

// The renderers read the record through the address of its generation field at these offsets,
// and the arcs as the file's header fields with their points behind.
static_assert(!zel_original_abi ||
                  (offsetof(e00_data, arc_count) == 4 && offsetof(e00_data, arcs) == 8 &&
                   offsetof(e00_data, state_count) == 40008 &&
                   offsetof(e00_data, states) == 40012 && offsetof(e00_data, image_id) == 40016 &&
                   offsetof(e00_data, geo_flag) == 40020 &&
                   offsetof(e00_data, own_container) == 40024 && sizeof(e00_data) == 40028),
              "the reader's shared record as the renderers read it");
static_assert(!zel_original_abi || (sizeof(e00_arc) == 32 && offsetof(e00_arc, points) == 28),
              "an arc as the renderers read it");
