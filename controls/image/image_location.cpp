/*
 * Turns an image value into the location text sent to the host, and trims blanks, tabs and line
 * feeds from a value.
 */
#include "controls/image/image_location.h"

namespace ulbrin {

namespace {
constexpr char image_object[] = "IMAGE*";
constexpr char trimmed_characters[] = " \t\n";

bool begins_with(const std::string& text, const std::string& head) {
  return text.compare(0, head.size(), head) == 0;
}
bool ends_with(const std::string& text, char c) { return !text.empty() && text.back() == c; }
}  // namespace

std::string image_location(const std::string& value, const std::string& prefix) {
  std::string v = value;
  // An empty prefix matches every value, so nothing is joined to it.
  if (!begins_with(v, prefix) && !begins_with(v, image_object)) {
    std::string folder = prefix;
    if (!begins_with(folder, image_object) && !ends_with(folder, '\\')) folder += '\\';
    // A folder outside IMAGE* has already gained a backslash, so this case arises only for IMAGE*
    // folders ending in /.
    const bool rooted_in_folder = begins_with(v, "/") && ends_with(folder, '/');
    if (!rooted_in_folder && v.find(':') == std::string::npos) v = folder + v;
  }
  if (!begins_with(v, image_object) && !begins_with(v, "\"")) v = '"' + v + '"';
  return v;
}

std::string trimmed(const std::string& text) {
  const std::string::size_type first = text.find_first_not_of(trimmed_characters);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(trimmed_characters) - first + 1);
}

}  // namespace ulbrin
