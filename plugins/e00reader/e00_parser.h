#pragma once
// Reading an E00 exchange file into an e00_data record: the arcs of its ARC section and the
// named states of its polygon attribute table (.PAT). The reader reads lines of at most 255
// characters, as the file format keeps them far shorter; anything the file lacks or holds
// malformed is mended so that nothing is read or written out of range, and reported.
#include "plugins/e00reader/e00_data.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace e00 {

// Converts a point as read (x longitude, y latitude) in place; empty when points stay as read.
using point_transform = std::function<void(float& x, float& y)>;

struct read_result {
  // Whether the file's attribute table was read, and the numbered listing of its states; the
  // listing is empty when there are none, as the data then holds none either.
  bool listed = false;
  std::string listing;
  // What was wrong with the file and how it was mended, one text each.
  std::vector<std::string> problems;
};

// Replaces the arcs and states of data with those of the open file. The arc section's header
// gives its precision: 2 (single) writes two points a line, 3 (double) one; a section of
// another precision is not read and is reported. The caller owns the file
// and keeps the generation, image and container fields.
// A file whose first bytes are no text is not read. At most max_bytes of the file are read.
constexpr std::size_t default_max_bytes = std::size_t(64) << 20;
read_result read_file(std::FILE* file, e00_data& data, const point_transform& transform,
                      std::size_t max_bytes = default_max_bytes);

// Frees every arc and its points; the arc count becomes 0.
void free_arcs(e00_data& data);
// Frees every state and the state array; the state count becomes 0.
void free_states(e00_data& data);

}  // namespace e00
