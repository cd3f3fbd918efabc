#pragma once
// The hub's `stops` text: the stop points, ";", the tag points, each point "(" time "/" name ")"
// and the points of a list separated by ",". Example: (1.5/stop1),(3/unnamed);(2.25/flash).
//
// Names are written with "%", "(", ")", ";" and "," as "%25", "%28", "%29", "%3B" and "%2C",
// so that any name survives a store and a restore; texts written before, without these forms,
// read as they always did.
#include <string>
#include <vector>

namespace elmora {

struct stored_point {
  bool stop = true;  // else a tag point
  float time = 0;
  std::string name;
};

// One point as the text holds it (the name encoded); an empty name is written "unnamed".
std::string stops_text_point(float time, const std::string& name);

// Appends the points of the text to points: stop points first, then tag points. A malformed
// point throws invalid_data; the points read before it stay appended, and after a failure in
// the stop points the tag points are not read.
void parse_stops_text(const std::string& text, std::vector<stored_point>& points);

}  // namespace elmora
