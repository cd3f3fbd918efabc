/*
 * Drives Vanter through a test host. Each case builds an element, a rectangle container after it
 * and the plug-in, then sets parameters by path, renders fields, and reads back the rectangle's
 * width, height and position. The registration case checks the nine parameters against a table in
 * index order, and the block size against rect_sizer::total_size. The other cases pin down four
 * behaviours with worked numbers: the sizing rule, the scales taken from the element at creation,
 * acting only when the box changes, and doing nothing without an element before the rectangle.
 */
#include "plugins/rectsizer/rect_sizer.h"

#include "host_test.h"

namespace {

using zelhost::param_kind;
using settings = std::vector<std::pair<std::string, std::string>>;

// A parameter's path is this prefix plus its registered name, as in vanter + "JUSTIFY".
constexpr const char* rect = "$group$rect";
constexpr const char* vanter = "$group$rect*FUNCTION*Vanter*";

class rect_sizer_test : public zelhost::testing::host_test {
 protected:
  // $group$element with a box of w x h (from 0), then $group$rect with the host's rectangle,
  // placed at 7 8 9, and Vanter on it.
  int build(float w, float h) {
    // Made before the rectangle's container, so it is the container right before it, the one
    // Vanter follows.
    element = container("$group$element");
    set_box(w, h);
    add_rectangle(container(rect));
    set(std::string(rect) + "*TRANSFORMATION*POSITION", "7 8 9");
    return function(rect, "Vanter");
  }
  void add_rectangle(int c) { h.set_geometry(c, "Rectangle"); }
  // The box runs from the origin to w, h with zero depth, so its size is exactly w x h.
  void set_box(float w, float h) { _api__container_set_bounding_box(element, 0, 0, 0, w, h, 0); }
  std::string rectangle(const std::string& path = rect) {
    // Read back as "width x height"; 100 x 100 is what a rectangle Vanter has not touched keeps in
    // these tests.
    return get(path + "*GEOM*width") + " x " + get(path + "*GEOM*height");
  }
  std::string position() { return get(std::string(rect) + "*TRANSFORMATION*POSITION"); }
  int redraws() {
    int n = 0;
    for (const auto& c : calls()) n += c == "_api__scene_redraw()";
    return n;
  }
  int element = -1;
};

TEST_F(rect_sizer_test, registers_nine_parameters_and_the_size_of_its_block) {
  zelhost::plugin_file* p = load("Vanter");
  EXPECT_EQ(p->name, "Vanter");
  EXPECT_EQ(p->type, 2);
  EXPECT_EQ(p->folder, "Tools");
  EXPECT_TRUE(p->info_texts.empty());
  std::vector<std::string> exported;
  for (const auto& e : p->entries) exported.push_back(e.first);
  EXPECT_EQ(exported,
            (std::vector<std::string>{"PLUGIN_CHANGED_CALLBACK", "PLUGIN_CLEANUP_FUNCTION",
                                      "PLUGIN_EXEC_ACTION", "PLUGIN_EXEC_PER_FIELD",
                                      "PLUGIN_GUI_STATUS", "PLUGIN_INIT", "PLUGIN_INIT_FUNCTION",
                                      "PLUGIN_READ_DATA", "PLUGIN_WRITE_DATA"}));
  struct row {
    const char* name;
    const char* label;
    param_kind kind;
    float def, min, max;
  };
  const row table[] = {
      {"OFFSET_LEFT", "Offset left", param_kind::floating, 0, -1000, 1000},
      {"OFFSET_RIGHT", "Offset right", param_kind::floating, 0, -1000, 1000},
      {"OFFSET_TOP", "Offset top", param_kind::floating, 0, -1000, 1000},
      {"OFFSET_BOTTOM", "Offset bottom", param_kind::floating, 0, -1000, 1000},
      {"JUSTIFY", "Justify", param_kind::radio, 1, 0, 0},
      {"SCALE_X", "Scale x", param_kind::floating, 10, 0, 1000},
      {"SCALE_Y", "Scale y", param_kind::floating, 10, 0, 1000},
      {"BSCALEX", "Scale X", param_kind::boolean, 1, 0, 0},
      {"BSCALEY", "Scale Y", param_kind::boolean, 1, 0, 0},
  };
  ASSERT_EQ(p->regs.size(), std::size(table));
  for (size_t i = 0; i < std::size(table); ++i) {
    const auto& r = p->regs[i];
    SCOPED_TRACE(table[i].name);
    EXPECT_EQ(r.name, table[i].name);
    EXPECT_EQ(r.label, table[i].label);
    EXPECT_EQ(r.type, table[i].kind);
    // Each parameter's index is its place in the table, in the order of the parameter enum.
    EXPECT_EQ(r.index, static_cast<int>(i));
    if (r.type == param_kind::floating) {
      EXPECT_EQ(r.float_default, table[i].def);
      EXPECT_EQ(r.float_min, table[i].min);
      EXPECT_EQ(r.float_max, table[i].max);
    } else {
      // Radio and boolean parameters carry only an integer default: JUSTIFY starts at 1, centre,
      // and both scale switches start on.
      EXPECT_EQ(r.int_default, static_cast<int>(table[i].def));
    }
  }
  EXPECT_EQ(p->regs[4].choices, (std::vector<std::string>{"  LEFT  ", " CENTER ", "  RIGHT "}));
  EXPECT_TRUE(p->total_size_registered);
  EXPECT_EQ(p->total_size, rect_sizer::total_size);
  EXPECT_EQ(p->user_data_size, 0);
}

TEST_F(rect_sizer_test, sizes_and_aligns_the_rectangle_behind_a_4_by_2_box) {
  const struct {
    settings params;
    const char* size;
    const char* position;
  } cases[] = {
      {{{"JUSTIFY", "0"}}, "4 x 2", "2 -1 9"},
      {{{"JUSTIFY", "2"}}, "4 x 2", "-2 -1 9"},
      {{{"JUSTIFY", "1"}}, "4 x 2", "0 -1 9"},
      {{{"JUSTIFY", "0"}, {"OFFSET_LEFT", "-1"}, {"OFFSET_RIGHT", "1"}}, "6 x 2", "2 -1 9"},
      {{{"JUSTIFY", "2"}, {"OFFSET_LEFT", "-1"}, {"OFFSET_RIGHT", "1"}}, "6 x 2", "-2 -1 9"},
      {{{"JUSTIFY", "1"}, {"OFFSET_LEFT", "-1"}, {"OFFSET_RIGHT", "3"}}, "8 x 2", "1 -1 9"},
      {{{"OFFSET_TOP", "1"}, {"OFFSET_BOTTOM", "-1"}}, "4 x 4", "0 -1 9"},
      {{{"OFFSET_TOP", "2"}}, "4 x 4", "0 0 9"},
      {{{"SCALE_X", "2"}, {"SCALE_Y", "3"}, {"JUSTIFY", "0"}}, "8 x 6", "4 -3 9"},
      {{{"JUSTIFY", "0"}, {"BSCALEX", "0"}}, "100 x 2", "7 -1 9"},
      {{{"JUSTIFY", "0"}, {"BSCALEY", "0"}}, "4 x 100", "2 8 9"},
      {{{"JUSTIFY", "5"}}, "4 x 2", "7 -1 9"},
  };
  // At a scale of 1, width is 4 + OFFSET_RIGHT - OFFSET_LEFT and height is 2 + OFFSET_TOP -
  // OFFSET_BOTTOM. Left puts x at 2 and right at -2. Centre puts x at 0 moved by half the offsets'
  // sum, so -1 and 3 give 8 wide at x 1. y is -1 moved by half of top plus bottom. A switched-off
  // scale leaves that axis's size and coordinate as set. JUSTIFY 5 sizes the rectangle but leaves
  // x at 7.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size + std::string(" at ") + c.position);
    // A fresh host for each case, so no box or parameter carries over.
    h.reset();
    build(4, 2);
    for (const auto& [name, value] : c.params) set(vanter + name, value);
    h.render_fields(1);
    EXPECT_EQ(rectangle(), c.size);
    EXPECT_EQ(position(), c.position);
  }
}

TEST_F(rect_sizer_test, takes_the_scales_from_the_element_when_it_is_created) {
  element = container("$group$element");
  set("$group$element*TRANSFORMATION*SCALING", "2 3 1");
  set_box(4, 2);
  add_rectangle(container(rect));
  function(rect, "Vanter");
  // Copied from the element's scaling when Vanter is added, replacing the registered default of
  // 10.
  EXPECT_EQ(get(std::string(vanter) + "SCALE_X"), "2");
  EXPECT_EQ(get(std::string(vanter) + "SCALE_Y"), "3");
  set(std::string(vanter) + "JUSTIFY", "0");
  h.render_fields(1);
  EXPECT_EQ(rectangle(), "8 x 6");
  // z stays 0 because this case never sets the rectangle's position.
  EXPECT_EQ(position(), "4 -3 0");
}

TEST_F(rect_sizer_test, acts_only_when_the_elements_box_changes) {
  // An element with the host's text geometry: each character a cell of 10 x 20.
  element = container("$group$element");
  h.set_geometry(element, "Text");
  add_rectangle(container(rect));
  set(std::string(rect) + "*TRANSFORMATION*POSITION", "7 8 9");
  function(rect, "Vanter");
  calls();
  h.render_fields(3);  // an empty text has an all-zero box: nothing changes
  EXPECT_EQ(rectangle(), "100 x 100");
  EXPECT_EQ(position(), "7 8 9");
  // The zero box is not followed, so no redraw is asked for.
  EXPECT_EQ(redraws(), 0);

  set("$group$element*GEOM*TEXT", "abcd");
  h.render_fields(3);
  // Four cells of 10 x 20 give 40 x 20, centred at x 0 and at y -10; one redraw over three fields
  // shows it acts once per change.
  EXPECT_EQ(rectangle(), "40 x 20");
  EXPECT_EQ(position(), "0 -10 9");
  EXPECT_EQ(redraws(), 1);

  set(std::string(vanter) + "OFFSET_RIGHT", "10");  // waits for the next change of the box
  h.render_fields(1);
  EXPECT_EQ(rectangle(), "40 x 20");
  set("$group$element*GEOM*TEXT", "ab");
  h.render_fields(1);
  // Two cells make 20, plus the offset of 10 makes 30, and centring moves x by half the offset, to
  // 5.
  EXPECT_EQ(rectangle(), "30 x 20");
  EXPECT_EQ(position(), "5 -10 9");
}

TEST_F(rect_sizer_test, instances_following_boxes_of_one_size_each_size_their_rectangle) {
  build(4, 2);
  set(std::string(vanter) + "JUSTIFY", "0");
  int other = container("$other$element");
  _api__container_set_bounding_box(other, 0, 0, 0, 4, 2, 0);
  add_rectangle(container("$other$rect"));
  function("$other$rect", "Vanter");
  // The boxes are alike, yet each instance sizes its own rectangle; the second, left at centre,
  // lands at x 0.
  h.render_fields(2);
  EXPECT_EQ(rectangle(), "4 x 2");
  EXPECT_EQ(rectangle("$other$rect"), "4 x 2");
  EXPECT_EQ(get("$other$rect*TRANSFORMATION*POSITION"), "0 -1 0");
}

TEST_F(rect_sizer_test, without_an_element_before_it_nothing_happens) {
  add_rectangle(container(rect));
  function(rect, "Vanter");
  container("$group$after");  // a sibling after it is not followed
  _api__container_set_bounding_box(h.find_path("$group$after"), 0, 0, 0, 4, 2, 0);
  h.render_fields(2);
  // Only a container before the rectangle is followed, so size and position stay as the host made
  // them.
  EXPECT_EQ(rectangle(), "100 x 100");
  EXPECT_EQ(position(), "0 0 0");
  // The element deleted after creation: the rectangle stays as it was.
  h.reset();
  build(4, 2);
  // The followed element gone after creation must leave the rectangle alone and log no exception.
  h.delete_container(element);
  h.render_fields(1);
  EXPECT_EQ(rectangle(), "100 x 100");
  EXPECT_EQ(h.log.find("exception"), std::string::npos);
}

}  // namespace
