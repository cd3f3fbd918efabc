#include "hub/elmora/field_registry.h"

#include "hub/elmora/entries_text.h"

#include <gtest/gtest.h>

namespace elmora {
namespace {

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
  ASSERT_EQ(under.live_ids.size(), 2u);
  EXPECT_EQ(under.live_ids[0], a);  // entries of one key in the order they were added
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
  auto under = r.entries_under("x").live_ids;
  ASSERT_EQ(std::vector<std::int32_t>(under.begin(), under.end()), std::vector<std::int32_t>{b});
  EXPECT_EQ(r.live->find(b)->location, "l2");
}

TEST(field_registry, list_fields_go_only_through_their_unbinder) {
  auto r = std::make_unique<field_registry>();
  property p;
  p.location = "#7";
  auto unbind = r->bind_list_field("rows", p);
  std::int32_t id = r->entries_under("rows").live_ids.at(0);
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

}  // namespace
}  // namespace elmora
