#pragma once
// The lines that LIST gives, kept as the entries come and go, and FOCUS over the hub's tables.
#include "hub/elmora/property.h"
#include "hub/elmora/result_chunks.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace elmora {

// Writes the schema of a list field onto the stream.
using list_field_describer = std::function<void(std::ostream&, field_entry&)>;

// One line per field, "key:location:details\n", line breaks in the details written as "\n" and
// "\r"; a list field shows its schema followed by "::::" in place of the details. Entries made
// for an outer hub and keys beginning with "_" are not listed.
bool listed(const std::string& key, const property& entry);

// The lines of a table, in its order (static entries and the remap table, which are read
// whole from one text).
shared_text list_table(const property_table& table);

// The lines of the live entries in key order, entries of one key in the order they were added,
// kept up to date as each entry comes and goes: a LIST then neither walks the entries nor
// builds their lines. The lines are held in blocks of a few kilobytes, each one text shared
// with the answers that still hand it out (a block that changes meanwhile is copied first), so
// that a LIST takes the blocks as they are and writes only the schemas of list fields.
class live_listing {
 public:
  // key: the entry's own key, which lives as long as the entry.
  void add(const std::string& key, const property& entry);
  // Nothing when the entry is not listed.
  void remove(const std::string& key, std::int32_t entry_id);
  // Appends the blocks, each list field's schema written as it is now.
  void append_to(text_pieces& out, const list_field_describer& describe) const;
  // The characters of the lines, schemas left out.
  size_t bytes() const { return bytes_; }
  // The slices append_to gives.
  size_t slices() const { return blocks_.size() + 2 * list_fields_; }

 private:
  struct line {
    const std::string* key;
    std::int32_t entry_id;
    std::uint32_t size;
    std::uint32_t schema_at;  // where a list field's schema goes in its line
    field_entry* list_field;  // null for any other entry
  };
  struct block {
    std::shared_ptr<std::string> text;
    std::vector<line> lines;
    int list_fields = 0;
  };
  // Blocks are split beyond this size; a block much smaller than that takes in the next one.
  static constexpr size_t block_bytes = 4096;
  std::string& writable(block& b);  // the block's text, copied first while an answer holds it
  size_t offset_of(const block& b, size_t line_index) const;
  void split(size_t block_index);
  void merge_with_next(size_t block_index);

  std::vector<block> blocks_;
  size_t bytes_ = 0;
  size_t list_fields_ = 0;
};

class field_registry;

// The whole listing: the static and then the live entries, or the remap table alone when
// remapping is on.
void list_pieces(const field_registry& registry, bool remap_on,
                 const list_field_describer& describe, text_pieces& out);
// The same listing as one text.
std::string list_fields(const field_registry& registry, bool remap_on,
                        const list_field_describer& describe);

// The field to focus for a key: among the static and then the live entries under the key the
// one with the longest details, the first on equal length; null when there is none.
const property* focus_entry(const field_registry& registry, const std::string& key);

}  // namespace elmora
