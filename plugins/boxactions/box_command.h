#pragma once
// The command lines of the bounding-box actions: splitting the designer's text into lines and
// replacing the placeholders in a line by the box's values and by container references.
//
// Placeholders, replaced in this order, every occurrence:
//   %dx %dy %dz        the width, height or depth value; a suffix right behind it (up to the
//                      next blank) is arithmetic on the value: "%dx*2+10"
//   %xbool %ybool %zbool  "1" when that value is above 0, else "0"; a suffix is dropped
//   %container         the own container's reference; "%container[path]" the reference of the
//                      container at that path, or nothing when there is none
#include <functional>
#include <string>
#include <vector>

namespace box_actions {

// The three values the placeholders stand for (sizes already scaled and offset).
struct box_values {
  float x = 0, y = 0, z = 0;
};

// A number as the size comparison and the plain placeholders write it.
std::string number_text(float value);

// A size or value worked out in double precision, held within float range for the host, which
// takes floats: beyond it, the largest float of its sign; not a number, 0. held tells whether
// the value had to be held.
float held_float(double value, bool* held = nullptr);

// Applies an arithmetic suffix to a value, strictly from left to right: "*2+10" gives
// value * 2 + 10, "+10*2" gives (value + 10) * 2, "*-2" multiplies by -2. An operand that reads
// as 0 does nothing, so nothing is ever divided by zero.
double apply_suffix(double value, const std::string& suffix);

// The non-empty lines of the commands text.
std::vector<std::string> command_lines(const std::string& commands);

// Where the references come from: the own container's, and the one of a container path
// (empty when there is no such container).
struct reference_source {
  std::function<std::string()> own;
  std::function<std::string(const std::string& path)> at_path;
};

std::string substitute(const std::string& line, const box_values& values,
                       const reference_source& references);

}  // namespace box_actions
