#pragma once
// The `entries` and `map` texts of a hub: one field per line, "key:location:details". The same
// line form is the descriptor that control plug-ins send when they create an entry.
#include "hub/elmora/property.h"

#include <string>

namespace elmora {

struct entry_line {
  std::string key;       // before the first ":"
  std::string location;  // between the first and the second ":"
  std::string details;      // everything after the second ":", kept whole
};

// False when the line gives no field: empty, a "#" comment, fewer than two ":" or an empty
// location. Nothing is trimmed (a "\r" stays at the end of the details).
bool parse_entry_line(const std::string& line, entry_line& out);

// Empties the table, then adds one entry per line that a "\n" ends, in text order; text after
// the last "\n" is not read.
void parse_entries(const std::string& text, property_table& table);

}  // namespace elmora
