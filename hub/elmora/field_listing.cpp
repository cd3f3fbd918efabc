#include "hub/elmora/field_listing.h"

#include <sstream>

namespace elmora {

namespace {
void list_table(std::ostream& out, const property_table& table,
                const list_field_describer& describe) {
  for (const auto& [key, entry] : table) {
    if (entry.outer || (!key.empty() && key[0] == '_')) continue;
    out << key << ':' << entry.location << ':';
    if (entry.list_field) {
      if (describe) describe(out, *entry.list_field);
      out << "::::";
    } else {
      out << entry.details;
    }
    out << '\n';
  }
}
}  // namespace

std::string list_fields(const field_registry& registry, bool remap_on,
                        const list_field_describer& describe) {
  std::ostringstream out;
  if (remap_on) {
    list_table(out, registry.remap, describe);
  } else {
    list_table(out, registry.static_entries, describe);
    list_table(out, registry.live->entries(), describe);
  }
  return out.str();
}

const property* focus_entry(const field_registry& registry, const std::string& key) {
  const property* best = nullptr;
  for (const property_table* table : {&registry.static_entries, &registry.live->entries()}) {
    auto range = table->equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
      if (!best || it->second.details.size() > best->details.size()) best = &it->second;
  }
  return best;
}

}  // namespace elmora
