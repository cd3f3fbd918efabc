#pragma once
// The LIST and FOCUS requests over the hub's tables.
#include "hub/elmora/field_registry.h"

#include <functional>
#include <ostream>
#include <string>

namespace elmora {

// Writes the schema of a list field onto the stream.
using list_field_describer = std::function<void(std::ostream&, field_entry&)>;

// One line per field, "key:location:details\n": the static and then the live entries, or the remap
// table alone when remapping is on; each group in key order. Entries made for an outer hub and
// keys beginning with "_" are left out. A list field shows its schema followed by "::::" in
// place of the details.
std::string list_fields(const field_registry& registry, bool remap_on,
                        const list_field_describer& describe);
// The same listing appended to out; true when it holds the schema of a list field, which may
// change while the entries stay as they are.
bool append_field_list(std::string& out, const field_registry& registry, bool remap_on,
                       const list_field_describer& describe);

// The field to focus for a key: among the static and then the live entries under the key the
// one with the longest details, the first on equal length; null when there is none.
const property* focus_entry(const field_registry& registry, const std::string& key);

}  // namespace elmora
