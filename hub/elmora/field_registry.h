#pragma once
// The hub's tables of fields: the static entries from `entries`, the live entries that control
// plug-ins create, the remap table from `map`, and the names last reported for containers.
#include "hub/elmora/field_listing.h"
#include "hub/elmora/property.h"

#include <boost/container/small_vector.hpp>
#include <boost/function.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace elmora {

// One live entry as the index of keys holds it: its id, and where it lives for as long as it
// lives (the entries are nodes that other entries coming and going do not move).
struct live_ref {
  std::int32_t id;
  const property_table::value_type* entry;
  entry_digest digest;
};
using live_refs = boost::container::small_vector<live_ref, 1>;

// The live entries of each key, looked up on every request. Open addressing over one array of
// slots of three cache lines each, holding the key's entries with their digests, the low half of
// its hash and the key itself when it is short, as field ids mostly are: a lookup in a table of
// thousands of keys waits for one slot. The rest of a longer key (up to what a field id holds)
// is kept in a second array under the same index, asked for together with the slot; a key
// longer still is compared in its first entry.
class key_index {
 public:
  // The entries under the key, in the order they were added; null when there is none.
  const live_refs* find(std::string_view key) const;
  // Asks for the slot where a lookup of the key begins, so that the wait for it overlaps with
  // work done before the lookup.
  void prefetch(std::string_view key) const;
  void add(const std::string& key, live_ref ref);
  void remove(const std::string& key, std::int32_t id);

 private:
  static constexpr std::uint8_t no_inline_key = 0xFF;
  static constexpr size_t inline_key = 59;
  struct alignas(64) slot {
    live_refs refs;         // none: the slot is free
    std::uint32_t tag = 0;  // the low half of the key's hash; the slot's home is tag & mask
    // The key's size when the slot (and its tail) hold it; no_inline_key when its entry does.
    std::uint8_t key_size = no_inline_key;
    char key[inline_key];
  };
  // What a slot's key has beyond its first inline_key bytes.
  struct alignas(64) tail {
    char key[no_inline_key - inline_key];
  };
  static std::uint32_t tag_of(std::string_view key);
  bool holds(size_t i, std::string_view key) const;
  size_t locate(std::string_view key, std::uint32_t tag) const;  // the slot, or slots_.size()
  // Moves slot j's key and entries to the free slot i, leaving j free.
  void move_slot(size_t i, size_t j);
  void grow();

  // A power of two in size, at most half used. A hub of one key, as in each row of a list,
  // holds its slots in the registry itself: a request waits for no block of its own.
  boost::container::small_vector<slot, 2> slots_;
  std::vector<tail> tails_;  // as many as slots once a key has a tail; none before
  size_t used_ = 0;
};

// The live entries, with an index by entry id. Shared with the unbinders of list fields, so
// that an unbinder called after its hub has gone is harmless.
class live_registry {
 public:
  // Adds an entry under the key, after the entries already there, and gives it a new id.
  // freeable: whether a free-entry message may take it down (list fields are taken down by
  // their unbinder only).
  std::int32_t add(const std::string& key, property entry, bool freeable);
  // Takes down a freeable entry; false when the id names none.
  bool free(std::int32_t id);
  // Takes down any entry; nothing when it has gone already.
  void erase(std::int32_t id);
  // The entry with that id, or null when it has gone.
  const property* find(std::int32_t id) const;
  // The entries under a key, in the order they were added; null when there is none. Valid
  // until the next entry is added or taken down (changes() tells).
  const live_refs* under(std::string_view key) const { return by_key_.find(key); }
  void prefetch(std::string_view key) const { by_key_.prefetch(key); }

  const property_table& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  // Whether a live entry of a control plug-in on that container is left.
  bool has_container(std::int32_t container_id) const {
    return per_container_.count(container_id) != 0;
  }
  // The containers whose last entry has gone since the last call.
  std::vector<std::int32_t> take_gone_containers();
  // Counts every entry added or taken down, so that what is built from the entries can tell
  // whether it is still current.
  std::uint64_t changes() const { return changes_; }
  // The lines LIST gives for the live entries.
  const live_listing& listing() const { return listing_; }
  // Whether any key reads as a whole unsigned decimal number, and the largest that does.
  bool largest_number(std::uint32_t& largest) const;

 private:
  struct position {
    property_table::iterator at;
    bool freeable;
  };
  using id_index = std::unordered_map<std::int32_t, position>;
  void forget(id_index::iterator it);

  // Read on every request, first of all.
  key_index by_key_;
  std::uint64_t changes_ = 0;
  property_table entries_;
  // The keys that read as numbers, kept as entries come and go, so that finding the next free
  // number does not walk every entry on each registration.
  std::multiset<std::uint32_t> numbers_;
  // Looked up on every request: hashed, so that the cost does not grow with the fields.
  id_index ids_;
  std::int32_t last_id_ = 0;
  std::map<std::int32_t, int> per_container_;  // container id to its live entries
  std::vector<std::int32_t> gone_containers_;
  live_listing listing_;
};

class field_registry {
 public:
  field_registry();

  property_table static_entries;  // from `entries`
  property_table remap;           // from `map`
  // Makes the lines LIST gives for the static entries and the remap table again, after either
  // has been read anew.
  void list_tables();
  const shared_text& static_listing() const { return static_listing_; }
  const shared_text& remap_listing() const { return remap_listing_; }
  std::shared_ptr<live_registry> live;
  std::map<std::int32_t, std::string> names;  // container id to the name last reported
  std::int32_t names_checked = 0;              // where forget_deleted_names goes on

  // Creates a live entry from a descriptor "key:location:details". Returns its id, or 0 when the
  // descriptor is refused (a comment, fewer than two ":", an empty location); key receives the
  // descriptor's key. The caller gives in entry.limits the size of the parameter behind the
  // location and whether its control extrapolates; the rest of the limits are read here.
  std::int32_t create_entry(const std::string& descriptor, property entry, std::string& key);
  // Binds a list field under the name; the returned function takes it down again.
  boost::function<void()> bind_list_field(const std::string& name, property entry);

  // One more than the largest key, over the static and live entries, that reads as a whole
  // unsigned decimal number; 1 when there is none.
  std::uint32_t next_free_number() const;

  // The static entries and then the live entries under a key, as they are now: copies of the
  // static ones (the `entries` text may be parsed again meanwhile) and the live ones as the
  // index holds them, with the registry's change count they are valid for.
  struct key_entries {
    std::vector<property> statics;
    // The index's own list, valid while the registry's change count is still live_changes,
    // and the entries' ids, to find each again by once it is not.
    const live_refs* live = nullptr;
    boost::container::small_vector<std::int32_t, 4> ids;
    std::uint64_t live_changes = 0;
    bool empty() const { return statics.empty() && ids.empty(); }
  };
  // statics: whether the static entries are wanted.
  key_entries entries_under(const std::string& key, bool statics = true) const;

  // Forgets the names of containers that no control plug-in's entry stands for any more, so
  // that the table does not grow with every container a control plug-in ever sat on.
  void forget_gone_names();
  // Forgets, a few at a time, the names of containers that no live entry stands for and that no
  // longer exist (exists tells): the names a list below reports for the containers of its
  // rows' control plug-ins, whose entries live in the rows' own hubs. Called as such names are
  // stored, it keeps the table as large as the containers that still have one.
  void forget_deleted_names(bool (*exists)(std::int32_t container_id));

  // Whether neither static nor live entries exist.
  bool no_fields() const { return static_entries.empty() && live->empty(); }

 private:
  shared_text static_listing_;
  shared_text remap_listing_;
};

}  // namespace elmora
