/*
 * Builds the text that LIST answers with. The static and remap tables each become one shared text.
 * The live entries are kept by live_listing in key-sorted blocks that add and remove patch in
 * place, splitting large blocks and merging small neighbours. append_to hands the blocks out as
 * shared slices and cuts each list field's line where its schema goes, writing the schemas only
 * once every block is taken. focus_entry picks the entry a FOCUS should use.
 */
#include "hub/elmora/field_listing.h"

#include "hub/elmora/field_registry.h"

#include <algorithm>
#include <sstream>
#include <string_view>

namespace elmora {

namespace {
// One line per field: a line break in a description would start a made-up field's line.
void append_one_line(std::string& out, const std::string& text) {
  // One plain pass: find_first_of searches its set once per character of the text.
  bool plain = true;
  for (char c : text) plain &= c != '\n' && c != '\r';
  if (plain) {
    out.append(text);
    return;
  }
  // A detail "a\nb" is written as a, backslash, n, b, so it stays on one listed line.
  for (char c : text) {
    if (c == '\n')
      out.append("\\n");
    else if (c == '\r')
      out.append("\\r");
    else
      out.push_back(c);
  }
}

// A list field's line is "key:location:", then its schema, then these four colons and the line
// break.
constexpr std::string_view list_field_end = "::::\n";

// The entry's line; for a list field without its schema, which goes at `schema_at`.
void append_line(std::string& out, const std::string& key, const property& entry,
                 size_t& schema_at) {
  const size_t start = out.size();
  out.append(key);
  out.push_back(':');
  out.append(entry.location);
  out.push_back(':');
  // schema_at counts from the line's own start: key "k" and location "x" give 4, just past "k:x:".
  schema_at = out.size() - start;
  if (entry.list_field) {
    out.append(list_field_end);
    return;
  }
  append_one_line(out, entry.details);
  out.push_back('\n');
}
}  // namespace

// Only entries made for an outer hub and keys beginning with "_" are hidden; an empty key is
// listed.
bool listed(const std::string& key, const property& entry) {
  return !entry.outer && (key.empty() || key[0] != '_');
}

shared_text list_table(const property_table& table) {
  auto text = std::make_shared<std::string>();
  size_t schema_at = 0;
  for (const auto& [key, entry] : table)
    if (listed(key, entry)) append_line(*text, key, entry, schema_at);
  return text;
}

std::string& live_listing::writable(block& b) {
  // Copy-on-write: an answer still holding the old text keeps its content, and the block goes on
  // with a fresh copy.
  if (b.text.use_count() > 1) b.text = std::make_shared<std::string>(*b.text);
  return *b.text;
}

// Line offsets are not stored but summed from the line sizes; small blocks keep this sum short.
size_t live_listing::offset_of(const block& b, size_t line_index) const {
  size_t offset = 0;
  for (size_t i = 0; i < line_index; ++i) offset += b.lines[i].size;
  return offset;
}

void live_listing::add(const std::string& key, const property& entry) {
  if (!listed(key, entry)) return;
  // The first add creates an empty block, so the search below always has a block to land in.
  if (blocks_.empty()) {
    blocks_.emplace_back();
    blocks_.back().text = std::make_shared<std::string>();
  }
  // After every line of the same key: the first block whose last key is greater, or the last.
  // No block is empty but a new first one.
  auto after = std::upper_bound(
      blocks_.begin(), blocks_.end(), key, [](const std::string& k, const block& b) {
        // An empty block counts as greater than any key, so the new first block is chosen.
        return b.lines.empty() || k < *b.lines.back().key;
      });
  // When no block's last key is greater, the line goes to the end of the last block.
  const size_t index =
      after == blocks_.end() ? blocks_.size() - 1 : static_cast<size_t>(after - blocks_.begin());
  block& b = blocks_[index];
  // upper_bound puts the line after every line of an equal key, which keeps one key's entries in
  // the order they were added.
  const auto at = std::upper_bound(
      b.lines.begin(), b.lines.end(), key,
      [](const std::string& k, const line& l) { return k < *l.key; });
  const size_t line_index = static_cast<size_t>(at - b.lines.begin());
  std::string made;
  size_t schema_at = 0;
  append_line(made, key, entry, schema_at);
  // The text is changed before the line list, because offset_of reads the sizes of the lines that
  // stand before the insertion point.
  writable(b).insert(offset_of(b, line_index), made);
  // The stored key pointer must stay valid as long as the line; add's callers pass the entry's own
  // key for this.
  b.lines.insert(at, line{&key, entry.entry_id, static_cast<std::uint32_t>(made.size()),
                          static_cast<std::uint32_t>(schema_at), entry.list_field});
  if (entry.list_field) {
    ++b.list_fields;
    ++list_fields_;
  }
  bytes_ += made.size();
  // A block is split only if it holds more than one line: a single line over block_bytes stays in
  // a block of its own.
  if (b.text->size() > block_bytes && b.lines.size() > 1) split(index);
}

void live_listing::remove(const std::string& key, std::int32_t entry_id) {
  // This finds the first block whose last key is not smaller than the key, the first block that
  // can hold it.
  auto first = std::lower_bound(
      blocks_.begin(), blocks_.end(), key,
      [](const block& b, const std::string& k) { return *b.lines.back().key < k; });
  // The lines of one key may go on over several blocks.
  for (size_t index = static_cast<size_t>(first - blocks_.begin()); index < blocks_.size();
       ++index) {
    block& b = blocks_[index];
    auto l = std::lower_bound(b.lines.begin(), b.lines.end(), key,
                              [](const line& l, const std::string& k) { return *l.key < k; });
    for (; l != b.lines.end() && *l->key == key; ++l) {
      if (l->entry_id != entry_id) continue;
      writable(b).erase(offset_of(b, static_cast<size_t>(l - b.lines.begin())), l->size);
      bytes_ -= l->size;
      if (l->list_field) {
        --b.list_fields;
        --list_fields_;
      }
      b.lines.erase(l);
      // An emptied block is dropped. Otherwise it is merged when it fits with the next into half
      // of block_bytes, e.g. 1500 + 500 ≤ 2048.
      if (b.lines.empty())
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(index));
      else if (index + 1 < blocks_.size() &&
               b.text->size() + blocks_[index + 1].text->size() <= block_bytes / 2)
        merge_with_next(index);
      return;
    }
    // A line of a greater key ends the search. Reaching the block's end lets it go on into the
    // next block.
    if (l != b.lines.end()) return;  // past the key
  }
}

void live_listing::split(size_t block_index) {
  block& b = blocks_[block_index];
  // The split is by line count, not bytes: 7 lines keep 3 and move 4.
  const size_t half = b.lines.size() / 2;
  const size_t offset = offset_of(b, half);
  block second;
  second.text = std::make_shared<std::string>(*b.text, offset);
  second.lines.assign(b.lines.begin() + static_cast<std::ptrdiff_t>(half), b.lines.end());
  // list_field is null for ordinary entries, so this counts the list fields moved into the new
  // block.
  for (const line& l : second.lines) second.list_fields += l.list_field != nullptr;
  writable(b).resize(offset);
  b.lines.resize(half);
  b.list_fields -= second.list_fields;
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block_index) + 1,
                 std::move(second));
}

void live_listing::merge_with_next(size_t block_index) {
  block& b = blocks_[block_index];
  block& next = blocks_[block_index + 1];
  writable(b).append(*next.text);
  b.lines.insert(b.lines.end(), next.lines.begin(), next.lines.end());
  b.list_fields += next.list_fields;
  blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block_index) + 1);
}

void live_listing::append_to(text_pieces& out, const list_field_describer& describe) const {
  // A list field's line is handed out in two slices around its schema. The schemas are written
  // after the blocks are taken: a list plug-in asked for its schema may come back into the hub
  // and change its entries, which leaves what is taken as it was.
  struct schema_spot {
    size_t slice;
    field_entry* list;
  };
  std::vector<schema_spot> spots;
  for (const block& b : blocks_) {
    if (b.list_fields == 0) {
      out.add(b.text);
      continue;
    }
    size_t from = 0, offset = 0;
    for (const line& l : b.lines) {
      offset += l.size;
      if (!l.list_field) continue;
      // at is where the schema goes, measured in the whole block text.
      const size_t at = offset - l.size + l.schema_at;
      out.add(b.text, from, at - from);
      // add_place reserves an empty slice, which the loop below fills once every block has been
      // taken.
      spots.push_back({out.add_place(), l.list_field});
      from = at;
    }
    // This is the rest of the block, which includes the closing "::::\n" of the last list field.
    out.add(b.text, from, b.text->size() - from);
  }
  // With no describer, the reserved places are never filled.
  if (!describe) return;
  for (const schema_spot& spot : spots) {
    std::ostringstream schema;
    describe(schema, *spot.list);
    out.fill(spot.slice, std::make_shared<const std::string>(schema.str()));
  }
}

void list_pieces(const field_registry& registry, bool remap_on,
                 const list_field_describer& describe, text_pieces& out) {
  if (remap_on) {
    // With remapping on, neither the static nor the live entries are listed.
    out.add(registry.remap_listing());
    return;
  }
  out.add(registry.static_listing());
  registry.live->listing().append_to(out, describe);
}

std::string list_fields(const field_registry& registry, bool remap_on,
                        const list_field_describer& describe) {
  text_pieces out;
  list_pieces(registry, remap_on, describe, out);
  return out.joined();
}

const property* focus_entry(const field_registry& registry, const std::string& key) {
  const property* best = nullptr;
  // The comparison is strict, so on equal length the first one wins: static details "ab" win over
  // live details "cd".
  for (const property_table* table : {&registry.static_entries, &registry.live->entries()}) {
    auto range = table->equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
      if (!best || it->second.details.size() > best->details.size()) best = &it->second;
  }
  return best;
}

}  // namespace elmora
