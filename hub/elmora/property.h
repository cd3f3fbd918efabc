#pragma once
// What a hub keeps for one field: an entry that a control plug-in created, a list field bound
// by a list plug-in, a line of the `entries` text or a line of the `map` text.
#include "hub/elmora/field_values.h"
#include "sdk/function.h"
#include "sdk/geometry.h"

#include <boost/any.hpp>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

class field_entry;  // a list plug-in's list field (control/messages.h)

namespace elmora {

struct property {
  // Object path of the field's value; relative to the hub's container when it begins with "$".
  // For a list field "#" and the list plug-in's container id.
  std::string location;
  field_entry* list_field = nullptr;  // set for list fields only
  std::string details;                   // "type:min:max:maxchar:description[:aux]", unparsed
  field_limits limits;                // what a SET is held to, read from the details
  std::string on_change_command;      // sent before the field is read; empty for none
  boost::any function;                // the plug-in's FUNCTION or GEOMETRY handle; empty for static entries
  std::string extra_text;             // name for delivery by message instead of a host command
  bool outer = false;                 // made by a plug-in that has a nearer hub: not listed
  // Identifies a live entry while it lives (0 for static and remap entries). Requests hold
  // this, never a position, across host calls that may free the entry.
  std::int32_t entry_id = 0;
  // Object id of the control plug-in's container for a live entry; -1 for none.
  std::int32_t container_id = -1;
};

// The plug-in instance that takes a field's value by name: the FUNCTION or GEOMETRY handle that
// an entry's holder keeps, as kind and object id.
struct named_target {
  enum kind_t : std::uint8_t { none, function, geometry };
  kind_t kind = none;
  std::int32_t id = 0;
};

inline named_target named_target_of(const boost::any& holder) {
  if (const auto* f = boost::any_cast<FUNCTION>(&holder)) return {named_target::function, f->get_id()};
  if (const auto* g = boost::any_cast<GEOMETRY>(&holder)) return {named_target::geometry, g->get_id()};
  return {};
}

// Field key to entry, in byte-wise key order; entries of one key in the order they were added.
using property_table = std::multimap<std::string, property>;

// What a request reads of an entry to set a value, kept beside the entry's reference in the
// index of keys, so that a request to a field out of the caches waits for the index's slot and
// not for the entry's lines too; a location as short as most are is held in the digest itself.
// Valid while the entry lives (entries do not change once made).
struct entry_digest {
  value_bounds bounds;
  const char* location_data = nullptr;  // the entry's own text; null when held here
  std::uint32_t location_size = 0;
  bool list_field = false;
  bool extra_text = false;
  bool on_change_command = false;
  char location_text[41];
  // A value by name goes to this target under the name, which is held here when it is short
  // (name_size: no_name when it is not), so that such a value does not read the entry either.
  static constexpr std::uint8_t no_name = 0xFF;
  std::uint8_t name_size = no_name;
  char name_text[10];  // "formatted" fits; more would make the index's slot a fifth cache line
  named_target target;
  std::string_view location() const {
    return {location_data ? location_data : location_text, location_size};
  }
};

inline entry_digest digest_of(const property& entry) {
  entry_digest d;
  d.location_size = static_cast<std::uint32_t>(entry.location.size());
  if (entry.location.size() <= sizeof d.location_text)
    std::memcpy(d.location_text, entry.location.data(), entry.location.size());
  else
    d.location_data = entry.location.data();
  d.bounds = entry.limits;
  d.list_field = entry.list_field != nullptr;
  d.extra_text = !entry.extra_text.empty();
  d.on_change_command = !entry.on_change_command.empty();
  if (d.extra_text) {
    d.target = named_target_of(entry.function);
    if (entry.extra_text.size() <= sizeof d.name_text) {
      d.name_size = static_cast<std::uint8_t>(entry.extra_text.size());
      std::memcpy(d.name_text, entry.extra_text.data(), entry.extra_text.size());
    }
  }
  return d;
}

}  // namespace elmora
