/*
 * Tests Yelton by way of the host harness. The harness declares a Cylinder stub with angle and
 * rotation, and a trombel stub with a string input. Each slice sits on $pie$s with a text label on
 * $pie$s$label. The tests check the registration order and ranges, the mapped angle and rotation,
 * positions along the slice's middle, hiding of empty slices, every text choice, labels or
 * geometries that are missing, and rebinding through the Initialize button.
 */
#include "plugins/pieslice/pie_slice.h"

#include "plugins/bar/tests/chart_test.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

namespace {

using zelhost::param_kind;
using zelhost::param_values;
using zelhost::reg_kind;
using zelhost::registration;
using charts::testing::stub_param;

class yelton_test : public charts::testing::chart_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    // The sector geometry of a slice and the outside number formatter.
    h.declare_stub("Cylinder", 1,
                   {stub_param(param_kind::floating, "angle"),
                    stub_param(param_kind::floating, "rotation")});
    // trombel gets the string input that the Formatted choice writes to.
    h.declare_stub("trombel", 2, {stub_param(param_kind::string, "m_chTextIn")});
    load("Yelton");
  }
  // A slice on $pie$s with a cylinder, and its label $pie$s$label with a text geometry.
  int slice(const param_values& values) {
    // The geometries and the "keep" text are set before Yelton is added. This way initialise binds
    // the Cylinder, and any text write shows up as a change from "keep".
    h.set_geometry(container("$pie$s"), "Cylinder");
    h.set_geometry(container("$pie$s$label"), "Text");
    set("$pie$s$label*GEOM*TEXT", "keep");
    return h.add_function(h.find_path("$pie$s"), "Yelton", values);
  }
  // Reads the pie_slice stored in the instance's data block.
  pieslice::pie_slice* state(int id) { return pieslice::block::of(inst(id).data())->get(); }
  std::array<float, 3> position(const std::string& path) {
    std::array<float, 3> v{};
    // The position reads back as three numbers separated by spaces.
    std::istringstream in(get(path + "*TRANSFORMATION*POSITION"));
    in >> v[0] >> v[1] >> v[2];
    return v;
  }
};

TEST_F(yelton_test, registers_the_parameters_that_pie_charts_address_by_name) {
  zelhost::plugin_file* p = chart_plugin("Yelton");
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->info_texts.size(), 1u);
  EXPECT_EQ(p->info_texts[0].first, "info");
  EXPECT_EQ(p->info_texts[0].second.find('\n'), std::string::npos);  // one line
  const struct {
    const char* name;
    const char* label;
    float def, min, max;
    bool hidden;
  } table[] = {
      {"BarMin", "Pie Min", 0, -9999999, 9999999, true},
      {"BarMax", "Pie Max", 100, -9999999, 9999999, true},
      {"value1", "First Value", 0, -9999999, 9999999, true},
      {"value2", "Second Value", 0, -9999999, 9999999, true},
      {"ContFrom", "Obj Min", 0, 0, 360, false},
      {"ContTo", "Obj Max", 360, 0, 360, false},
      {"Offset", "Offset", 0, 0, 100000, false},
      {"TextOfftse", "Text Offset", 0, -100000, 100000, false},
  };
  // Eight float parameters, then the radio, the button and the user data: 11 registrations.
  ASSERT_EQ(p->regs.size(), std::size(table) + 3);
  for (size_t i = 0; i < std::size(table); ++i) {
    const registration& r = p->regs[i];
    SCOPED_TRACE(table[i].name);
    EXPECT_EQ(r.name, table[i].name);
    EXPECT_EQ(r.label, table[i].label);
    EXPECT_EQ(r.type, param_kind::floating);
    EXPECT_EQ(r.index, static_cast<int>(i));
    EXPECT_EQ(r.float_default, table[i].def);
    EXPECT_EQ(r.float_min, table[i].min);
    EXPECT_EQ(r.float_max, table[i].max);
    EXPECT_EQ(r.hidden, table[i].hidden);
  }
  // Fennick is the radio at index 8, where param_index puts i_text_kind.
  const registration& kind = p->regs[8];
  EXPECT_EQ(kind.name, "Fennick");
  EXPECT_EQ(kind.label, "Control Text Values");
  EXPECT_EQ(kind.type, param_kind::radio);
  EXPECT_EQ(kind.choices, (std::vector<std::string>{"No", "Integer", "Float", "Formatted"}));
  EXPECT_EQ(p->regs[9].kind, reg_kind::push_button);
  EXPECT_EQ(p->regs[9].name, "Initialize");
  EXPECT_EQ(p->regs[9].button_id, 1);
  // The user data takes index 9, after the nine parameters. The button's id of 1 is the one
  // exec_action checks.
  EXPECT_EQ(p->regs[10].kind, reg_kind::user_data);
  EXPECT_EQ(p->regs[10].index, 9);
  EXPECT_EQ(p->regs[10].user_data_size, static_cast<int>(sizeof(pieslice::block)));
}

TEST_F(yelton_test, a_slice_turns_its_sector_and_moves_out_along_its_middle) {
  slice({{"value1", "25"}, {"value2", "50"}, {"Offset", "10"}, {"TextOfftse", "20"}});
  set("$pie$s*TRANSFORMATION*POSITION", "1 7 1");
  set("$pie$s$label*TRANSFORMATION*POSITION", "1 8 1");
  calls();
  h.render_fields(1);
  // 25 and 50 of 0..100 on 0..360 degrees.
  EXPECT_EQ(get("$pie$s*GEOM*rotation"), "90");
  EXPECT_EQ(get("$pie$s*GEOM*angle"), "180");
  // The middle at 180 degrees, turned a quarter: straight along -z.
  auto slice_at = position("$pie$s");
  // Offset 10 along theta = 3pi/2 gives x 0 and z -10, while y keeps the 7 set beforehand.
  EXPECT_NEAR(slice_at[0], 0, 1e-5);
  EXPECT_EQ(slice_at[1], 7);
  EXPECT_NEAR(slice_at[2], -10, 1e-5);
  // The label moves Text Offset 20 along the same direction and keeps its own y of 8.
  auto label_at = position("$pie$s$label");
  EXPECT_NEAR(label_at[0], 0, 1e-5);
  EXPECT_EQ(label_at[1], 8);
  EXPECT_NEAR(label_at[2], -20, 1e-5);
  EXPECT_EQ(get("$pie$s*ACTIVE"), "1");
  EXPECT_EQ(get("$pie$s$label*ACTIVE"), "1");
  EXPECT_EQ(get("$pie$s$label*GEOM*TEXT"), "keep");  // "No": the text stays
  EXPECT_EQ(redraws(), 2);  // initialising, then the field
  EXPECT_EQ(log(), "");
}

TEST_F(yelton_test, the_slice_follows_its_values_field_by_field) {
  slice({{"value2", "25"}, {"Offset", "10"}});
  h.render_fields(1);
  // With ContTo at 180, each unit maps to 1.8 degrees: the rotation becomes 50 * 1.8 = 90 and the
  // angle 25 * 1.8 = 45.
  send("0 $pie$s*FUNCTION*Yelton*value1 SET 50");
  send("0 $pie$s*FUNCTION*Yelton*ContTo SET 180");
  h.render_fields(1);
  EXPECT_EQ(get("$pie$s*GEOM*rotation"), "90");
  EXPECT_EQ(get("$pie$s*GEOM*angle"), "45");
  // The middle at 112.5 degrees, turned a quarter.
  const float theta = (45 * 0.5f + 90) * 3.1415927f / 180 + 1.5707964f;
  auto at = position("$pie$s");
  EXPECT_NEAR(at[0], std::cos(theta) * 10, 1e-5);
  EXPECT_NEAR(at[2], std::sin(theta) * 10, 1e-5);
}

TEST_F(yelton_test, an_empty_slice_is_hidden_with_its_label) {
  slice({{"value1", "10"}, {"value2", "0"}});
  h.render_fields(1);
  EXPECT_EQ(get("$pie$s*ACTIVE"), "0");
  EXPECT_EQ(get("$pie$s$label*ACTIVE"), "0");
  set("$pie$s*FUNCTION*Yelton*value2", "-5");
  h.render_fields(1);
  // Only a value2 of exactly 0 hides, so -5 shows both containers again.
  EXPECT_EQ(get("$pie$s*ACTIVE"), "1");
  EXPECT_EQ(get("$pie$s$label*ACTIVE"), "1");
}

TEST_F(yelton_test, the_label_shows_the_slice_value) {
  // Kinds 1 and 2 write the text geometry and leave trombel at "old". Kind 3 keeps "keep" and
  // writes two decimals into trombel, or an empty string for a value of 0.
  const struct {
    const char* kind;
    const char* value;
    const char* text;
    const char* formatter;
  } table[] = {
      {"1", "2.5", "3", ""},      {"1", "2.4", "2", ""},     {"1", "0", "", ""},
      {"1", "-4", "", ""},        {"2", "2.5", "2.50", ""},  {"2", "0", "", ""},
      {"3", "12.345", "keep", "12.35"}, {"3", "0", "keep", ""},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.value);
    h.reset();
    slice({{"Fennick", c.kind}, {"value2", c.value}});
    // trombel is added before the first field, so write_text finds it on the label.
    h.add_function(h.find_path("$pie$s$label"), "trombel", {{"m_chTextIn", "old"}});
    h.render_fields(1);
    EXPECT_EQ(get("$pie$s$label*GEOM*TEXT"), c.text);
    EXPECT_EQ(get("$pie$s$label*FUNCTION*trombel*m_chTextIn"),
              c.kind[0] == '3' ? c.formatter : "old");
  }
}

TEST_F(yelton_test, a_label_without_text_geometry_is_placed_but_gets_no_text) {
  slice({{"Fennick", "3"}, {"value2", "5"}, {"TextOfftse", "4"}});
  int label = h.find_path("$pie$s$label");
  // Rectangle is not TEXT, so write_text returns before reaching trombel, although the label was
  // already placed.
  h.set_geometry(label, "Rectangle");
  h.add_function(label, "trombel", {{"m_chTextIn", "old"}});
  h.render_fields(1);
  EXPECT_EQ(get("$pie$s$label*FUNCTION*trombel*m_chTextIn"), "old");
  // A value of 5 of 0..100 spans 18 degrees, putting the middle at 9. Adding the quarter turn and
  // scaling by Text Offset 4 gives z.
  EXPECT_NEAR(position("$pie$s$label")[2], std::sin(5 * 3.6f * 0.5f * 3.1415927f / 180 + 1.5707964f) * 4, 1e-5);
}

TEST_F(yelton_test, a_slice_without_label_or_label_geometry_still_turns) {
  h.set_geometry(container("$pie$s"), "Cylinder");
  h.add_function(h.find_path("$pie$s"), "Yelton", {{"value2", "50"}, {"Offset", "2"}, {"Fennick", "1"}});
  h.render_fields(1);
  EXPECT_EQ(get("$pie$s*GEOM*angle"), "180");
  // A sub-container without geometry makes per_field return before placing it, so it stays active
  // at the origin.
  container("$pie$s$bare");
  h.render_fields(1);
  EXPECT_EQ(get("$pie$s$bare*ACTIVE"), "1");
  EXPECT_EQ(get("$pie$s$bare*TRANSFORMATION*POSITION"), "0 0 0");
  EXPECT_EQ(log(), "");
}

TEST_F(yelton_test, a_geometry_without_sector_parameters_leaves_the_slice_not_ready) {
  h.set_geometry(container("$pie$s"), "Rectangle");
  int id = h.add_function(h.find_path("$pie$s"), "Yelton", {{"value2", "50"}, {"Offset", "2"}});
  calls();
  // Two fields run. The first fails to bind angle on Rectangle, and the cleared pending flag stops
  // the second from retrying, so there is no redraw and no move.
  h.render_fields(2);
  EXPECT_FALSE(state(id)->ready());
  EXPECT_EQ(redraws(), 0);
  EXPECT_EQ(get("$pie$s*TRANSFORMATION*POSITION"), "0 0 0");
}

TEST_F(yelton_test, a_sector_added_later_is_bound_by_the_initialize_button) {
  int id = h.add_function(container("$pie$s"), "Yelton", {{"value2", "50"}, {"Offset", "2"}});
  h.render_fields(1);
  EXPECT_TRUE(state(id)->ready());  // nothing to bind without a geometry
  h.set_geometry(h.find_path("$pie$s"), "Cylinder");
  h.render_fields(1);
  EXPECT_EQ(get("$pie$s*GEOM*angle"), "0");  // the records are still unbound
  // INVOKE on the button runs exec_action(1), which binds the Cylinder that is now present.
  send("0 $pie$s*FUNCTION*Yelton*Initialize INVOKE");
  h.render_fields(1);
  EXPECT_EQ(get("$pie$s*GEOM*angle"), "180");
}

}  // namespace
