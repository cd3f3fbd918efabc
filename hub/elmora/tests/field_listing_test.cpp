#include "hub/elmora/field_listing.h"

#include "hub/elmora/entries_text.h"

#include <gtest/gtest.h>

namespace elmora {
namespace {

TEST(field_listing, lists_static_then_live_and_leaves_out_hidden_and_outer) {
  field_registry r;
  parse_entries("a:$x*GEOM*TEXT:text:::20:Title\n", r.static_entries);
  std::string key;
  r.create_entry("_hidden:l:s", property{}, key);
  property outer;
  outer.outer = true;
  r.create_entry("o:l:s", outer, key);
  r.create_entry("0:#5*FUNCTION*Wexley*input:float:0:100::n", property{}, key);
  EXPECT_EQ(list_fields(r, false, nullptr),
            "a:$x*GEOM*TEXT:text:::20:Title\n0:#5*FUNCTION*Wexley*input:float:0:100::n\n");
}

// The size of the parameter behind a field is listed where the hub holds the value to it: not
// for a value the hub delivers to the control by name.
TEST(field_listing, lists_the_parameter_size_of_a_value_set_into_the_parameter) {
  field_registry r;
  std::string key;
  property by_parameter;
  by_parameter.limits.size = 256;
  r.create_entry("v:#5*FUNCTION*Wexley*input:float:0:100::n", by_parameter, key);
  property by_name = by_parameter;
  by_name.extra_text = "formatted";
  by_name.limits.size = 65536;
  r.create_entry("w:#6*FUNCTION*Fennick*input:richtext:::-1:t", by_name, key);
  EXPECT_EQ(list_fields(r, false, nullptr),
            "v:#5*FUNCTION*Wexley*input:float:0:100:256:n\n"
            "w:#6*FUNCTION*Fennick*input:richtext:::-1:t\n");
}

TEST(field_listing, remap_on_lists_the_remap_table_alone) {
  field_registry r;
  parse_entries("a:l:s\n", r.static_entries);
  parse_entries("alias:a:float::::Alias\n", r.remap);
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

TEST(field_listing, focus_takes_the_longest_spec_first_on_equal_length) {
  field_registry r;
  parse_entries("b:l1:12345\nb:l2:123456789012\nc:l3:ab\n", r.static_entries);
  std::string key;
  r.create_entry("c:l4:xy", property{}, key);
  EXPECT_EQ(focus_entry(r, "b")->location, "l2");
  EXPECT_EQ(focus_entry(r, "c")->location, "l3");
  EXPECT_EQ(focus_entry(r, "z"), nullptr);
}

// The hub takes the storage of its listing as entries come, from what the registry reckons
// the live entries' lines take: the reckoning follows the listing through additions, hidden and
// outer entries, list fields and removals, so that the first LIST needs no storage of its own.
TEST(field_listing, the_registry_reckons_what_the_listing_of_its_live_entries_takes) {
  field_registry r;
  std::string key;
  property outer;
  outer.outer = true;
  std::vector<std::int32_t> ids;
  for (const char* d : {"votes:$top$label*GEOM*TEXT:integer:0:100:8:Prosentage of votes",
                        "name:#12*FUNCTION*Wexley*input::::Name of person", "_hidden:$x:text",
                        "votes:$other:float:0:1::"})
    ids.push_back(r.create_entry(d, property{}, key));
  r.create_entry("far:$far:text", outer, key);
  property list;
  list.location = "#7";
  auto unbind = r.bind_list_field("rows", list);
  auto listed = [&r] { return list_fields(r, false, nullptr).size(); };
  EXPECT_EQ(r.live->listed_bytes(), listed());
  r.live->free(ids[0]);
  unbind();
  EXPECT_EQ(r.live->listed_bytes(), listed());
  for (std::int32_t id : ids) r.live->free(id);
  EXPECT_EQ(r.live->listed_bytes(), 0u);
}

}  // namespace
}  // namespace elmora
