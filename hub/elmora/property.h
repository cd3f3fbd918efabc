#pragma once
// What a hub keeps for one field: an entry that a control plug-in created, a list field bound
// by a list plug-in, a line of the `entries` text or a line of the `map` text.
#include "hub/elmora/field_values.h"

#include "sdk/prefetch.h"

#include <boost/any.hpp>

#include <cstdint>
#include <map>
#include <string>

class field_entry;  // a list plug-in's list field (control/messages.h)

namespace elmora {

// What every request reads comes first, near the key that the entry's node holds before it, so
// that a request to a field whose entry is out of the caches waits for as few lines as it can.
struct property {
  // Object path of the field's value; relative to the hub's container when it begins with "$".
  // For a list field "#" and the list plug-in's container id.
  std::string location;
  field_entry* list_field = nullptr;  // set for list fields only
  field_limits limits;                // what a SET is held to, read from the details
  std::string extra_text;             // name for delivery by message instead of a host command
  std::string on_change_command;      // sent before the field is read; empty for none
  std::string details;                // "type:min:max:maxchar:description[:aux]", unparsed
  boost::any function;                // the plug-in's FUNCTION or GEOMETRY handle; empty for static entries
  bool outer = false;                 // made by a plug-in that has a nearer hub: not listed
  // Identifies a live entry while it lives (0 for static and remap entries). Requests hold
  // this, never a position, across host calls that may free the entry.
  std::int32_t entry_id = 0;
  // Object id of the control plug-in's container for a live entry; -1 for none.
  std::int32_t container_id = -1;
};

// Field key to entry, in byte-wise key order; entries of one key in the order they were added.
using property_table = std::multimap<std::string, property>;

// Asks at once for the lines of an entry that a request reads (its key and the fields up to its
// on-change command) and for its location's text, so that an entry out of the caches costs one
// wait, not one a line.
inline void prefetch_entry(const property_table::value_type& entry, const char* location) {
  const char* from = reinterpret_cast<const char*>(&entry);
  const char* to = reinterpret_cast<const char*>(&entry.second.on_change_command + 1);
  prefetch_bytes(from, static_cast<std::size_t>(to - from));
  prefetch_bytes(location, 1);
}

}  // namespace elmora
