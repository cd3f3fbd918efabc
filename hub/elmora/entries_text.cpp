/*
 * Turns entry text into a property table. Each line that a newline ends is split at its first two
 * colons into key, location and details, and the field limits are read from those details.
 */
#include "hub/elmora/entries_text.h"

namespace elmora {

bool parse_entry_line(const std::string& line, entry_line& out) {
  if (line.empty() || line[0] == '#') return false;
  size_t first = line.find(':');
  if (first == std::string::npos) return false;
  size_t second = line.find(':', first + 1);
  // An empty location, as in "k::x", gives no field. Later colons stay in the details: "k:loc:a:b"
  // gives key "k", location "loc" and details "a:b".
  if (second == std::string::npos || second == first + 1) return false;
  out.key = line.substr(0, first);
  out.location = line.substr(first + 1, second - first - 1);
  out.details = line.substr(second + 1);
  return true;
}

void parse_entries(const std::string& text, property_table& table) {
  table.clear();
  size_t start = 0;
  // An empty text, or one with no newline at all, leaves the table empty.
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    entry_line line;
    if (parse_entry_line(text.substr(start, end - start), line)) {
      property p;
      p.location = std::move(line.location);
      p.details = std::move(line.details);
      p.limits = read_field_limits(p.details);
      table.emplace(std::move(line.key), std::move(p));  // after the entries of the same key
    }
    start = end + 1;
  }
}

}  // namespace elmora
