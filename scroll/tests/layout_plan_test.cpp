#include "scroll/layout_plan.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using scroll::scroll_element;

scroll_element element(const char* name, float width, float height) {
  scroll_element e;
  e.name = name;
  e.size = VECTOR3(width, height, 0);
  return e;
}

scroll::layout_plan plan(int mode, float area, float spacing, bool loop,
                         const std::vector<scroll_element>& elements,
                         std::string* log = nullptr) {
  std::vector<const scroll_element*> pointers;
  for (const auto& e : elements) pointers.push_back(&e);
  scroll::layout_settings s;
  s.mode = mode;
  s.area = area;
  s.spacing = spacing;
  s.loop = loop;
  std::ostringstream out;
  scroll::ease_point_log ease_log(out);
  scroll::layout_plan p = scroll::plan_layout(s, pointers, ease_log);
  if (log) *log = out.str();
  return p;
}

std::vector<float> offsets(const scroll::layout_plan& p) {
  std::vector<float> out;
  for (const auto& c : p.copies) out.push_back(c.offset);
  return out;
}

TEST(layout_plan, elements_follow_each_other_along_the_axis) {
  const auto p = plan(0, 375, 0, false, {element("a", 300, 100), element("b", 300, 50)});
  EXPECT_EQ(offsets(p), (std::vector<float>{0, 100}));
  EXPECT_EQ(p.length, 150);
  EXPECT_EQ(p.laid_length, 150);

  // Sideways the widths count; spaces before and after and the global spacing add up.
  std::vector<scroll_element> spaced = {element("a", 100, 7), element("b", 50, 7)};
  spaced[0].space_before = 10;
  spaced[0].space_after = 5;
  spaced[1].space_before = 1;
  const auto q = plan(2, 500, 2, false, spaced);
  EXPECT_EQ(offsets(q), (std::vector<float>{10, 118}));
  EXPECT_EQ(q.length, 170);
}

TEST(layout_plan, an_empty_or_unknown_layout_has_no_length) {
  EXPECT_EQ(plan(0, 375, 0, true, {}).laid_length, 0);
  EXPECT_TRUE(plan(0, 375, 0, true, {}).copies.empty());
  const auto p = plan(9, 0, 0, false, {element("a", 100, 100)});
  EXPECT_EQ(p.length, 0);
  EXPECT_EQ(offsets(p), (std::vector<float>{0}));
}

TEST(layout_plan, ease_points_stand_where_the_alignments_put_them) {
  struct row {
    int mode;
    float element_alignment, screen_alignment;
    float scroll_position, layout_position;
  };
  // One element of 100 x 40 whose leading edge lies at 10; areas 500 wide, 375 high.
  const row table[] = {
      {0, 0.5f, 0.5f, 187.5f + 10 + 20, 10 + 20},  // centred in the area
      {0, 1, 1, 375 + 10 + 0, 10},                 // its top at the top of the area
      {0, 0, 0, 0 + 10 + 40, 50},                  // its bottom at the bottom
      {1, 1, 0, 375 + 10 + 40, 50},                // rolling down, its top at the bottom
      {2, 0, 1, 0 + 10 + 0, 10},                   // crawl: its left edge at the right
      {3, 0, 1, 500 + 10 + 100, 110},              // to the right: its left edge at the right
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.mode);
    std::vector<scroll_element> elements = {element("a", 100, 40)};
    elements[0].space_before = 10;
    scroll::ease_point p;
    p.name = "a/p";
    p.element_alignment = r.element_alignment;
    p.screen_alignment = r.screen_alignment;
    elements[0].ease_points = {p};
    const float area = r.mode < 2 ? 375 : 500;
    const auto laid = plan(r.mode, area, 0, false, elements);
    ASSERT_EQ(laid.ease_points.size(), 1u);
    EXPECT_FLOAT_EQ(laid.ease_points[0].scroll_position, r.scroll_position);
    EXPECT_FLOAT_EQ(laid.ease_points[0].layout_position, r.layout_position);
    EXPECT_EQ(laid.ease_points[0].length, r.mode < 2 ? 40 : 100);
  }
}

TEST(layout_plan, ease_points_are_sorted_by_position_and_described_on_the_log) {
  std::vector<scroll_element> elements = {element("a", 10, 100), element("b", 10, 100)};
  scroll::ease_point late, early, first;
  late.name = "a/late";
  late.screen_alignment = 1;  // 375 + 0 + 50
  first.name = "a/first";
  first.screen_alignment = 0;
  first.element_alignment = 1;  // 0 + 0 + 0
  early.name = "b/early";
  early.screen_alignment = 0;  // 0 + 100 + 50
  elements[0].ease_points = {late, first};
  elements[1].ease_points = {early};
  scroll::ease_point same = early;
  same.name = "b/same";
  elements[1].ease_points.push_back(same);
  std::string log;
  const auto p = plan(0, 375, 0, false, elements, &log);
  std::vector<std::string> names;
  for (const auto& e : p.ease_points) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"a/first", "b/early", "b/same", "a/late"}));
  EXPECT_EQ(log,
            "ease point screen alignment 1 element alignment 0.5 scroll pos 425\n"
            "ease point screen alignment 0 element alignment 1 scroll pos 0\n"
            "ease point screen alignment 0 element alignment 0.5 scroll pos 150\n"
            "ease point screen alignment 0 element alignment 0.5 scroll pos 150\n");
}

TEST(layout_plan, looping_adds_whole_cycles_until_over_two_areas_are_filled) {
  const auto p = plan(0, 375, 0, true, {element("a", 10, 100), element("b", 10, 50)});
  // 2.1 x 375 in single precision is 787.49994: six cycles of 150 make 900.
  EXPECT_EQ(375 * 2.1f, 787.49994f);
  EXPECT_EQ(p.length, 150);
  EXPECT_EQ(p.laid_length, 900);
  ASSERT_EQ(p.copies.size(), 12u);
  EXPECT_EQ(p.copies[2].offset, 150);
  EXPECT_EQ(p.copies[3].offset, 250);
  EXPECT_EQ(p.copies[11].offset, 850);
  EXPECT_EQ(p.copies[11].element, 1u);
  EXPECT_TRUE(p.ease_points.empty());
}

TEST(layout_plan, looping_content_without_length_ends) {
  const auto p = plan(0, 375, 0, true, {element("a", 0, 0)});
  EXPECT_EQ(p.laid_length, 0);
  EXPECT_LE(p.copies.size(), 2u);
  EXPECT_TRUE(p.short_cycle);
  // Spacing that cancels the sizes adds nothing per cycle either.
  const auto q = plan(0, 375, -50, true, {element("a", 10, 50)});
  EXPECT_LE(q.copies.size(), 2u);
  EXPECT_TRUE(q.short_cycle);
}

// A cycle that is tiny but not zero: copies stop at what the area can show, not at what the
// cycle would need (7,875 copies of a text 20 high to fill 2.1 areas at a cycle of 0.1).
TEST(layout_plan, looping_content_of_a_tiny_cycle_stops_at_a_few_areas_of_elements) {
  struct tiny {
    const char* what;
    float height;
    float spacing;
    size_t most;
  } cases[] = {
      {"a text 20 high, spacing -19.9", 20, -19.9f, 60},
      {"an empty element, spacing 0.1", 0, 0.1f, 1025},
  };
  for (const tiny& c : cases) {
    SCOPED_TRACE(c.what);
    const auto p = plan(0, 375, c.spacing, true, {element("a", 10, c.height)});
    EXPECT_TRUE(p.short_cycle);
    EXPECT_LE(p.copies.size(), c.most);
    EXPECT_GE(p.copies.size(), 2u);
  }
  // Content laid end to end fills the areas as before.
  EXPECT_FALSE(plan(0, 375, 0, true, {element("a", 10, 100), element("b", 10, 50)}).short_cycle);
  EXPECT_FALSE(plan(2, 500, 0, true, {element("a", 10, 10)}).short_cycle);
}

}  // namespace
