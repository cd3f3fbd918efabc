#pragma once
// The image location that the host is asked to show for an image value: a file name is joined
// to a folder prefix with a backslash and quoted, a value that names an image of the host
// ("IMAGE*" and its name) passes unchanged, and a value with a drive letter (any ":") is taken
// as a full location and only quoted.
#include <string>

namespace ulbrin {

std::string image_location(const std::string& value, const std::string& prefix);

// The text without blanks, tabs and line feeds at either end.
std::string trimmed(const std::string& text);

}  // namespace ulbrin
