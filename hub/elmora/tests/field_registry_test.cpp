#include "hub/elmora/field_registry.h"

#include "hub/elmora/entries_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string_view>
#include <unordered_map>
#include <string>
#include <vector>

namespace elmora {
namespace {

// The live entries under a key as the index holds them; none when it holds none.
live_refs refs_under(const field_registry& r, const std::string& key) {
  const live_refs* refs = r.entries_under(key).live;
  return refs ? *refs : live_refs();
}

TEST(field_registry, creates_entries_with_distinct_ids_in_insertion_order) {
  field_registry r;
  std::string key;
  property p;
  p.on_change_command = "cmd";
  std::int32_t a = r.create_entry("x:#12*FUNCTION*P*input:float:0:1::", p, key);
  EXPECT_EQ(key, "x");
  std::int32_t b = r.create_entry("x:#13*FUNCTION*P*input:float:0:1::", p, key);
  r.create_entry("a:loc:s", p, key);
  EXPECT_NE(a, 0);
  EXPECT_NE(b, 0);
  EXPECT_NE(a, b);
  auto under = r.entries_under("x");
  ASSERT_EQ(under.ids.size(), 2u);
  ASSERT_EQ(under.live->size(), 2u);
  EXPECT_EQ(under.ids[0], a);  // entries of one key in the order they were added
  EXPECT_EQ(under.ids[1], b);
  EXPECT_EQ(&(*under.live)[1].entry->second, r.live->find(b));
  EXPECT_EQ(r.live->find(a)->location, "#12*FUNCTION*P*input");
  EXPECT_EQ(r.live->find(a)->details, "float:0:1::");
  EXPECT_EQ(r.live->find(a)->on_change_command, "cmd");
  EXPECT_EQ(r.live->entries().begin()->first, "a");  // keys in byte order
}

TEST(field_registry, refuses_descriptors_without_a_field) {
  field_registry r;
  std::string key;
  for (const char* d : {"x", "x:", "x:loc", "#x:loc:float"})
    EXPECT_EQ(r.create_entry(d, property{}, key), 0) << d;
  EXPECT_TRUE(r.no_fields());
}

TEST(field_registry, frees_once_and_leaves_the_other_entry_of_a_key) {
  field_registry r;
  std::string key;
  std::int32_t a = r.create_entry("x:l1:s", property{}, key);
  std::int32_t b = r.create_entry("x:l2:s", property{}, key);
  EXPECT_TRUE(r.live->free(a));
  EXPECT_FALSE(r.live->free(a));
  EXPECT_EQ(r.live->find(a), nullptr);
  auto under = refs_under(r, "x");
  ASSERT_EQ(under.size(), 1u);
  EXPECT_EQ(under[0].id, b);
  EXPECT_EQ(r.live->find(b)->location, "l2");
}

TEST(field_registry, list_fields_go_only_through_their_unbinder) {
  auto r = std::make_unique<field_registry>();
  property p;
  p.location = "#7";
  auto unbind = r->bind_list_field("rows", p);
  std::int32_t id = refs_under(*r, "rows").at(0).id;
  EXPECT_FALSE(r->live->free(id));  // not an entry id the control side knows
  std::shared_ptr<live_registry> live = r->live;
  r.reset();  // the hub goes first
  unbind();
  unbind();  // twice is harmless
  EXPECT_TRUE(live->empty());
}

TEST(field_registry, next_free_number_over_static_and_live_keys) {
  field_registry r;
  EXPECT_EQ(r.next_free_number(), 1u);
  parse_entries("3:l:s\n7:l:s\nx1:l:s\n", r.static_entries);
  std::string key;
  r.create_entry("12:l:s", property{}, key);
  r.create_entry("title:l:s", property{}, key);
  r.create_entry("-40:l:s", property{}, key);
  r.create_entry("99999999999:l:s", property{}, key);  // does not fit: skipped
  EXPECT_EQ(r.next_free_number(), 13u);
}

TEST(field_registry, entries_under_copies_static_entries) {
  field_registry r;
  parse_entries("k:l1:s\nk:l2:s\n", r.static_entries);
  auto under = r.entries_under("k");
  parse_entries("", r.static_entries);  // a change of `entries` while a request runs
  ASSERT_EQ(under.statics.size(), 2u);
  EXPECT_EQ(under.statics[1].location, "l2");
}

// The index of keys against a plain multimap, through growth, keys that share a slot and
// removals that must move later keys back, so that every key stays found. Keys are short enough
// to be kept in the index, just so, one byte longer, or long.
// Two keys of one length whose hashes agree in the half the index keeps beside each key: the
// index tells them apart by their bytes, held in the slot, in the rest beside it, or in the
// entry.
TEST(field_registry, the_index_tells_apart_keys_whose_hashes_agree) {
  for (size_t length : {20u, 100u, 254u, 300u}) {
    std::unordered_map<std::uint32_t, std::string> seen;
    std::string first, second;
    for (std::uint64_t n = 0; second.empty(); ++n) {
      const std::string digits = std::to_string(n);
      const std::string key = std::string(length - digits.size(), 'k') + digits;
      const auto tag = static_cast<std::uint32_t>(std::hash<std::string_view>()(key));
      auto [at, added] = seen.emplace(tag, key);
      if (!added) {
        first = at->second;
        second = key;
      }
    }
    field_registry r;
    std::string key;
    const std::int32_t a = r.create_entry(first + ":l1:s", {}, key);
    EXPECT_TRUE(refs_under(r, second).empty()) << length;
    const std::int32_t b = r.create_entry(second + ":l2:s", {}, key);
    ASSERT_EQ(refs_under(r, first).size(), 1u);
    EXPECT_EQ(refs_under(r, first)[0].id, a);
    ASSERT_EQ(refs_under(r, second).size(), 1u);
    EXPECT_EQ(refs_under(r, second)[0].id, b);
    r.live->free(a);
    EXPECT_TRUE(refs_under(r, first).empty()) << length;
    EXPECT_EQ(refs_under(r, second).size(), 1u);
  }
}

TEST(field_registry, the_index_of_keys_finds_every_live_entry_through_churn) {
  auto key_of = [](std::uint64_t n) {
    const std::string digits = std::to_string(n);
    // Keys the slot holds whole, keys whose rest is kept beside the slot (the longest of them
    // too), and keys compared in their entry; keys of one kind differ only in their last bytes.
    switch (n % 6) {
      case 0: return "k" + digits;
      case 1: return std::string(59 - digits.size(), 'p') + digits;
      case 2: return std::string(60 - digits.size(), 'q') + digits;
      case 3: return std::string(254 - digits.size(), 't') + digits;
      case 4: return std::string(255 - digits.size(), 'u') + digits;
      default:
        return "a.field.id.longer.than.the.index.keeps.in.a.slot." + std::string(20, 'x') + digits;
    }
  };
  field_registry r;
  std::multimap<std::string, std::int32_t> expected;
  std::string key;
  std::uint64_t x = 88172645463325252ull;
  auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
  };
  for (int round = 0; round < 6000; ++round) {
    const std::string k = key_of(next() % 700);
    if (next() % 3 != 0 || expected.empty()) {
      // Locations short enough to be held in the index and longer ones.
      const std::string location = std::string(round % 2 ? 3 : 41, 'l') + std::to_string(round);
      const std::int32_t id = r.create_entry(k + ":" + location + ":s", {}, key);
      expected.emplace(k, id);
    } else {
      auto victim = expected.lower_bound(k);
      if (victim == expected.end()) victim = expected.begin();
      ASSERT_TRUE(r.live->free(victim->second));
      expected.erase(victim);
    }
  }
  ASSERT_FALSE(expected.empty());
  for (std::uint64_t k = 0; k < 700; ++k) {
    const std::string name = key_of(k);
    auto range = expected.equal_range(name);
    std::vector<std::int32_t> want;
    for (auto it = range.first; it != range.second; ++it) want.push_back(it->second);
    std::vector<std::int32_t> got;
    for (const live_ref& ref : refs_under(r, name)) {
      got.push_back(ref.id);
      EXPECT_EQ(ref.entry->first, name);
      EXPECT_EQ(&ref.entry->second, r.live->find(ref.id));
      EXPECT_EQ(ref.digest.location(), ref.entry->second.location);
    }
    EXPECT_EQ(got, want) << name;  // in the order they were added
  }
  for (std::uint64_t k = 700; k < 704; ++k) EXPECT_TRUE(refs_under(r, key_of(k)).empty());
}

}  // namespace
}  // namespace elmora
