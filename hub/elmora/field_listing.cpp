#include "hub/elmora/field_listing.h"

#include <sstream>

namespace elmora {

namespace {
// One line per field: a line break in a description would start a made-up field's line.
void append_one_line(std::string& out, const std::string& text) {
  // One plain pass: find_first_of searches its set once per character of the text, which
  // made this test the largest part of building a listing.
  bool plain = true;
  for (char c : text) plain &= c != '\n' && c != '\r';
  if (plain) {
    out.append(text);
    return;
  }
  for (char c : text) {
    if (c == '\n')
      out.append("\\n");
    else if (c == '\r')
      out.append("\\r");
    else
      out.push_back(c);
  }
}

// Appended straight into one text: a stream per line, or a temporary per piece, costs more
// than the line itself on a hub with thousands of fields.
bool list_table(std::string& out, const property_table& table,
                const list_field_describer& describe) {
  bool schemas = false;
  for (const auto& [key, entry] : table) {
    if (entry.outer || (!key.empty() && key[0] == '_')) continue;
    out.append(key);
    out.push_back(':');
    out.append(entry.location);
    out.push_back(':');
    if (entry.list_field) {
      schemas = true;
      if (describe) {
        std::ostringstream schema;
        describe(schema, *entry.list_field);
        out.append(schema.str());
      }
      out.append("::::");
    } else {
      append_one_line(out, entry.details);
    }
    out.push_back('\n');
  }
  return schemas;
}
}  // namespace

std::string list_fields(const field_registry& registry, bool remap_on,
                        const list_field_describer& describe) {
  std::string out;
  append_field_list(out, registry, remap_on, describe);
  return out;
}

bool append_field_list(std::string& out, const field_registry& registry, bool remap_on,
                       const list_field_describer& describe) {
  if (remap_on) {
    out.reserve(out.size() + registry.remap.size() * 32);
    return list_table(out, registry.remap, describe);
  }
  out.reserve(out.size() +
              (registry.static_entries.size() + registry.live->entries().size()) * 32);
  const bool statics = list_table(out, registry.static_entries, describe);
  return list_table(out, registry.live->entries(), describe) || statics;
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
