#include "hub/elmora/field_listing.h"

#include "hub/elmora/entries_text.h"
#include "hub/elmora/field_registry.h"

#include <gtest/gtest.h>

#include <boost/function.hpp>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace elmora {
namespace {

TEST(field_listing, lists_static_then_live_and_leaves_out_hidden_and_outer) {
  field_registry r;
  parse_entries("a:$x*GEOM*TEXT:text:::20:Title\n", r.static_entries);
  r.list_tables();
  std::string key;
  r.create_entry("_hidden:l:s", property{}, key);
  property outer;
  outer.outer = true;
  r.create_entry("o:l:s", outer, key);
  r.create_entry("0:#5*FUNCTION*Wexley*input:float:0:100::n", property{}, key);
  EXPECT_EQ(list_fields(r, false, nullptr),
            "a:$x*GEOM*TEXT:text:::20:Title\n0:#5*FUNCTION*Wexley*input:float:0:100::n\n");
}

// The size the hub holds a value to (that of the text it ends in) is listed; a value held to
// none (one the hub delivers to the control by name) lists what its descriptor says.
TEST(field_listing, lists_the_size_a_value_is_held_to) {
  field_registry r;
  std::string key;
  property by_parameter;
  by_parameter.limits.size = 256;
  r.create_entry("v:#5*FUNCTION*Wexley*input:float:0:100::n", by_parameter, key);
  property text = by_parameter;
  text.extra_text = "plain";
  text.limits.size = 65535;
  r.create_entry("t:#7*GEOM*TEXT:text:::-1:t", text, key);
  property by_name = by_parameter;
  by_name.extra_text = "formatted";
  by_name.limits.size = -1;
  r.create_entry("w:#6*FUNCTION*Fennick*input:richtext:::-1:t", by_name, key);
  EXPECT_EQ(list_fields(r, false, nullptr),
            "t:#7*GEOM*TEXT:text:::65535:t\n"
            "v:#5*FUNCTION*Wexley*input:float:0:100:256:n\n"
            "w:#6*FUNCTION*Fennick*input:richtext:::-1:t\n");
}

TEST(field_listing, remap_on_lists_the_remap_table_alone) {
  field_registry r;
  parse_entries("a:l:s\n", r.static_entries);
  parse_entries("alias:a:float::::Alias\n", r.remap);
  r.list_tables();
  EXPECT_EQ(list_fields(r, true, nullptr), "alias:a:float::::Alias\n");
}

TEST(field_listing, list_fields_show_their_schema) {
  field_registry r;
  property p;
  p.location = "#9";
  p.list_field = reinterpret_cast<field_entry*>(&r);  // only passed to the describer
  r.bind_list_field("rows", p);
  EXPECT_EQ(list_fields(r, false, [](std::ostream& out, field_entry&) { out << "<field/>"; }),
            "rows:#9:<field/>::::\n");
}

// The listing as the tables read now, walked line by line: what the kept listing must equal.
std::string listing_by_walking(const field_registry& r, bool remap_on,
                               const list_field_describer& describe) {
  std::string out;
  auto table = [&](const property_table& t) {
    for (const auto& [key, e] : t) {
      if (e.outer || (!key.empty() && key[0] == '_')) continue;
      out += key + ":" + e.location + ":";
      if (e.list_field) {
        std::ostringstream schema;
        describe(schema, *e.list_field);
        out += schema.str() + "::::";
      } else {
        for (char c : e.details) out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
      }
      out += "\n";
    }
  };
  if (remap_on) {
    table(r.remap);
  } else {
    table(r.static_entries);
    table(r.live->entries());
  }
  return out;
}

// Random churn over the kinds of entries a hub meets: keys shared by several entries, keys of
// every length around the inline limit of the index and far beyond it, hidden and outer
// entries, details with line breaks, list fields whose schema changes between listings, and
// the `entries` and `map` texts read anew. After every step the kept listing equals the walk
// over the tables (and its size what it counts), and a listing handed out earlier stays as it
// was handed out while the blocks it shares change after it.
TEST(field_listing, the_kept_listing_equals_a_walk_over_the_tables_through_churn) {
  field_registry r;
  std::uint64_t x = 0x2545F4914F6CDD1Dull;
  auto random = [&x](std::uint64_t n) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x % n;
  };
  auto random_key = [&] {
    switch (random(6)) {
      case 0: return "_h" + std::to_string(random(5));
      case 1: return std::string(55 + random(10), 'k') + std::to_string(random(4));
      case 2: return std::string(72, 'L') + std::to_string(random(50));
      default: return std::to_string(random(300));
    }
  };
  auto random_details = [&] {
    std::string d = "float:0:" + std::to_string(random(1000)) + "::";
    const size_t n = random(4) == 0 ? 200 + random(100) : random(30);
    for (size_t i = 0; i < n; ++i) d += static_cast<char>('a' + random(26));
    if (random(8) == 0) d.insert(d.size() / 2, random(2) ? "\n" : "\r\n");
    return d;
  };
  // A list field's schema names its list and how often it was asked for: it differs at every
  // listing.
  std::vector<int> lists(64, 0);
  int asked = 0;
  const list_field_describer describe = [&](std::ostream& out, field_entry& list) {
    out << "<list n=\"" << (reinterpret_cast<int*>(&list) - lists.data()) << "\" asked=\""
        << asked++ << "\"/>";
  };
  std::vector<std::int32_t> ids;
  std::vector<boost::function<void()>> unbinders;
  std::vector<std::pair<text_pieces, std::string>> handed_out;
  bool remap_on = false;
  for (int step = 0; step < 4000; ++step) {
    // Grows to about a thousand entries, falls back to a few, and grows again.
    const bool growing = (step / 1000) % 2 == 0;
    const std::uint64_t roll = random(100);
    std::string key;
    if (roll < (growing ? 70u : 25u)) {
      property p;
      p.outer = random(10) == 0;
      const std::string descriptor =
          random_key() + ":#" + std::to_string(random(100000)) + ":" + random_details();
      if (std::int32_t id = r.create_entry(descriptor, p, key)) ids.push_back(id);
    } else if (roll < 95) {
      if (!ids.empty()) {
        const size_t i = random(ids.size());
        EXPECT_TRUE(r.live->free(ids[i]));
        ids[i] = ids.back();
        ids.pop_back();
      }
    } else if (roll < 97) {
      if (unbinders.size() < 8 || random(2)) {
        property p;
        p.location = "#" + std::to_string(random(1000));
        p.list_field = reinterpret_cast<field_entry*>(&lists[random(lists.size())]);
        p.outer = random(8) == 0;
        unbinders.push_back(r.bind_list_field(random_key(), p));
      } else {
        const size_t i = random(unbinders.size());
        unbinders[i]();
        unbinders.erase(unbinders.begin() + static_cast<std::ptrdiff_t>(i));
      }
    } else if (roll < 99) {
      std::string text;
      for (size_t n = random(20); n > 0; --n)
        text += random_key() + ":$s" + std::to_string(random(9)) + ":" + random_details() + "\n";
      parse_entries(text, random(2) ? r.static_entries : r.remap);
      r.list_tables();
    } else {
      remap_on = !remap_on;
    }
    // Compared at every step while it is short, and at every fourth when it is long.
    if (ids.size() > 60 && step % 4 != 0) continue;
    text_pieces kept;
    list_pieces(r, remap_on, describe, kept);
    const std::string joined = kept.joined();
    asked = 0;
    const std::string walked = listing_by_walking(r, remap_on, describe);
    asked = 0;
    ASSERT_EQ(joined, walked) << "step " << step;
    ASSERT_EQ(kept.size(), joined.size());
    if (unbinders.empty() && !remap_on) {
      ASSERT_EQ(r.live->listing().bytes() + r.static_listing()->size(), joined.size());
    }
    if (step % 96 == 0) handed_out.emplace_back(kept, joined);
  }
  for (const auto& [pieces, text] : handed_out) EXPECT_EQ(pieces.joined(), text);
  EXPECT_GT(handed_out.size(), 30u);
}

TEST(field_listing, focus_takes_the_longest_spec_first_on_equal_length) {
  field_registry r;
  parse_entries("b:l1:12345\nb:l2:123456789012\nc:l3:ab\n", r.static_entries);
  std::string key;
  r.create_entry("c:l4:xy", property{}, key);
  EXPECT_EQ(focus_entry(r, "b")->location, "l2");
  EXPECT_EQ(focus_entry(r, "c")->location, "l3");
  EXPECT_EQ(focus_entry(r, "z"), nullptr);
}

}  // namespace
}  // namespace elmora
