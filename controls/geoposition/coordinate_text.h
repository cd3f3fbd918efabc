#pragma once
// The coordinates of a geoposition value, as the texts come in and as Caddrel is sent them.
#include <string>

namespace corvin {

// A coordinate text read as the C runtime's atof reads it, in the classic locale: blanks
// skipped, the longest number at the start, 0 when there is none.
double read_coordinate(const std::string& text);
// False for a text that reads as a number Caddrel's float cannot hold ("1e39", "-1e300", "nan",
// "inf"), which would become an infinity there: such a coordinate is refused.
bool finite_coordinate(const std::string& text);

// The command that sets one of Caddrel's coordinates ("longitude" or "latitude") on the
// container with that object id, the number with six decimals as printf's "%f" writes it.
std::string coordinate_command(int container_id, const char* coordinate, double value);

}  // namespace corvin
