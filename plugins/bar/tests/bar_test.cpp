/*
 * Tests of the Bar plug-in against the test host. Each test builds containers and functions, adds
 * a Bar whose mapping parameters default to mapping_60, renders fields, and reads the scene back
 * through get() and the logged host calls. Unless a test overrides it, the value written is
 * therefore 60. The fixture declares the outside plug-ins a bar writes into and loads Bar before
 * every test. calls() empties the log that redraws() counts, so a test calls it to count redraws
 * from a known point. The tests cover registration, each target kind, binding and rebinding, the
 * editor status and removal with the container.
 */
#include "plugins/bar/bar.h"

#include "plugins/bar/tests/chart_test.h"

#include <algorithm>

namespace {

using zelhost::param_kind;
using zelhost::param_values;
using zelhost::reg_kind;
using zelhost::registration;
using charts::testing::stub_param;

// A Bar on $bar with the mapping 60 on 10..110 onto 0..100, which gives 60 (not 50).
const param_values mapping_60 = {
    {"BarMin", "10"}, {"BarMax", "110"}, {"ObjMin", "0"}, {"ObjMax", "100"}, {"value", "60"}};

class bar_test : public charts::testing::chart_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    // Outside plug-ins that a bar writes into.
    h.declare_stub("trombel", 2, {stub_param(param_kind::string, "m_chTextIn")});
    // Counter's floating "number" is what the "Counter/number" form of ParamName addresses in the
    // tests below.
    h.declare_stub("Counter", 2, {stub_param(param_kind::floating, "number")});
    load("Bar");
  }
  // Appends each mapping_60 pair whose name the caller did not give, so a caller's value wins. For
  // example, {{"value","35"}} keeps 35 and takes 10..110 onto 0..100, which maps 35 to
  // 100*35/100+0 = 35.
  int add_bar(const std::string& path, param_values values) {
    for (const auto& v : mapping_60)
      if (std::none_of(values.begin(), values.end(), [&](auto& w) { return w.first == v.first; }))
        values.push_back(v);
    return h.add_function(container(path), "Bar", values);
  }
  // Reads the instance's data as a Bar block; get() is null while no object is constructed, so
  // callers rely on the Bar having been created.
  bar::bar_plugin* state(int id) { return bar::block::of(inst(id).data())->get(); }
  // A Bar on "$bar", a container without geometry, that is to write the geometry parameter
  // `name`; the calls so far are dropped, so that redraws() counts from here.
  int bar_without_geometry(const char* name) {
    container("$bar");
    const int id = add_bar("$bar", {{"ParamName", name}});
    calls();
    return id;
  }
  // Gives "$bar" its rectangle and renders two fields, in which the Bar binds and then writes;
  // the width it has then.
  std::string width_once_the_geometry_comes() {
    h.set_geometry(h.find_path("$bar"), "Rectangle");
    h.render_fields(2);
    return get("$bar*GEOM*width");
  }
  float alpha(const std::string& path) {
    float v = -1;
    _api__get_alpha(h.find_sub_object(h.find_path(path), 45), &v);
    return v;
  }
};

// The twelve parameters must come in this order, each at the index of its position, followed by
// the Initialize button and the user data entry. Charts such as Zorin write BarMin, BarMax and
// value by name.
TEST_F(bar_test, registers_the_parameters_that_charts_address_by_name) {
  zelhost::plugin_file* p = chart_plugin("Bar");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->info_texts.empty());
  const struct {
    const char* name;
    const char* label;
    param_kind kind;
    float def;
    std::vector<std::string> choices;
  } table[] = {
      {"standalone", "Standalone", param_kind::boolean, 0, {}},
      {"BarMin", "Bar Min", param_kind::floating, 0, {}},
      {"BarMax", "Bar Max", param_kind::floating, 100, {}},
      {"value", "Value", param_kind::floating, 0, {}},
      {"ObjMin", "Obj Min", param_kind::floating, 0, {}},
      {"ObjMax", "Obj Max", param_kind::floating, 100, {}},
      {"ParamType", "Param Type  ", param_kind::radio, 0,
       {"Param", "Position", "Rotation", "Scale", "Alpha", "Text"}},
      {"ParamName", "Param Name  ", param_kind::string, 0, {}},
      {"PosParam", "Position", param_kind::radio, 0, {"  X  ", "  Y  ", "  Z  "}},
      {"RotParam", "Rotation", param_kind::radio, 0, {"  X  ", "  Y  ", "  Z  "}},
      {"ScaleParam", "Scale", param_kind::radio, 0, {" All ", "  X  ", "  Y  ", "  Z  "}},
      {"TextParam", "Text", param_kind::radio, 0, {"Integer", "Float", "Formatted"}},
  };
  // Twelve parameters plus the push button and the user data entry gives 14 registrations.
  ASSERT_EQ(p->regs.size(), std::size(table) + 2);
  for (size_t i = 0; i < std::size(table); ++i) {
    const registration& r = p->regs[i];
    SCOPED_TRACE(table[i].name);
    EXPECT_EQ(r.name, table[i].name);
    EXPECT_EQ(r.label, table[i].label);
    EXPECT_EQ(r.type, table[i].kind);
    EXPECT_EQ(r.index, static_cast<int>(i));
    EXPECT_EQ(r.choices, table[i].choices);
    EXPECT_FALSE(r.hidden);
    // Every floating parameter has the ±9999999 range of chart::value_limit; the others default to
    // 0.
    if (r.type == param_kind::floating) {
      EXPECT_EQ(r.float_default, table[i].def);
      EXPECT_EQ(r.float_min, -9999999.0f);
      EXPECT_EQ(r.float_max, 9999999.0f);
    } else {
      EXPECT_EQ(r.int_default, 0);
    }
  }
  // Index 7 is ParamName, the only text parameter, with its sizes and allowed characters.
  const registration& name = p->regs[7];
  EXPECT_EQ(name.text_default, "");
  EXPECT_EQ(name.size1, 20);
  EXPECT_EQ(name.size2, 50);
  EXPECT_EQ(name.allowed, "-*/_A-Za-z0-9 ");
  const registration& button = p->regs[12];
  EXPECT_EQ(button.kind, reg_kind::push_button);
  EXPECT_EQ(button.name, "Initialize");
  EXPECT_EQ(button.label, "Initialize");
  EXPECT_EQ(button.button_id, 1);
  // The private state follows the parameters, in the slot behind the last one.
  const registration& user = p->regs[13];
  EXPECT_EQ(user.kind, reg_kind::user_data);
  EXPECT_EQ(user.index, 12);
  // Twelve parameter slots come before this offset.
  EXPECT_EQ(user.offset, 12 * zel_slot_size);
  EXPECT_EQ(user.user_data_size, static_cast<int>(sizeof(bar::block)));
}

// ParamType 1, 2 and 3 pick position, rotation and scale. The axis choice replaces one component
// of "1 2 3" with 60. ScaleParam choice 0 ("All") replaces all three, so ScaleParam 1 to 3 are X
// to Z.
TEST_F(bar_test, writes_the_mapped_value_into_one_axis_of_the_transformation) {
  const struct {
    const char* type;
    const char* axis_param;
    const char* axis;
    const char* property;
    const char* result;
  } table[] = {
      {"1", "PosParam", "0", "POSITION", "60 2 3"},
      {"1", "PosParam", "1", "POSITION", "1 60 3"},
      {"1", "PosParam", "2", "POSITION", "1 2 60"},
      {"2", "RotParam", "0", "ROTATION", "60 2 3"},
      {"2", "RotParam", "1", "ROTATION", "1 60 3"},
      {"2", "RotParam", "2", "ROTATION", "1 2 60"},
      {"3", "ScaleParam", "0", "SCALING", "60 60 60"},
      {"3", "ScaleParam", "1", "SCALING", "60 2 3"},
      {"3", "ScaleParam", "2", "SCALING", "1 60 3"},
      {"3", "ScaleParam", "3", "SCALING", "1 2 60"},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(std::string(c.property) + " axis " + c.axis);
    // A fresh host for each row, so every property starts at "1 2 3".
    h.reset();
    const std::string property = std::string("$bar*TRANSFORMATION*") + c.property;
    container("$bar");
    set(property, "1 2 3");
    add_bar("$bar", {{"ParamType", c.type}, {c.axis_param, c.axis}});
    h.render_fields(1);
    EXPECT_EQ(get(property), c.result);
  }
}

TEST_F(bar_test, follows_its_value_field_by_field) {
  int id = add_bar("$bar", {{"ParamType", "1"}, {"PosParam", "1"}});
  h.render_fields(1);
  // Only the Y component is written; the others keep the container's 0.
  EXPECT_EQ(get("$bar*TRANSFORMATION*POSITION"), "0 60 0");
  set("$bar*FUNCTION*Bar*value", "35");
  EXPECT_EQ(get("$bar*TRANSFORMATION*POSITION"), "0 60 0");  // not before the next field
  calls();
  h.command_log.clear();
  h.render_fields(2);
  // One redraw per rendered field.
  EXPECT_EQ(redraws(), 2);
  // A bar changes the scene through the host's calls, never by command, and has nothing to say.
  EXPECT_TRUE(h.command_log.empty());
  // 35 maps to 100*35/100+0 = 35.
  EXPECT_EQ(get("$bar*TRANSFORMATION*POSITION"), "0 35 0");
  EXPECT_TRUE(state(id)->ready());
  EXPECT_EQ(log(), "");
  EXPECT_TRUE(h.gui_errors.empty());
}

TEST_F(bar_test, writes_the_mapped_value_into_the_alpha) {
  _api__container_create_alpha(container("$bar"));
  add_bar("$bar", {{"ParamType", "4"}, {"value", "35"}});
  h.render_fields(1);
  EXPECT_EQ(alpha("$bar"), 35);
  // A container without alpha gets none from the bar.
  add_bar("$plain", {{"ParamType", "4"}, {"value", "35"}});
  h.render_fields(1);
  // find_sub_object gives -1, so the bar created no alpha on $plain; $bar keeps its 35.
  EXPECT_EQ(h.find_sub_object(h.find_path("$plain"), 45), -1);
  EXPECT_EQ(alpha("$bar"), 35);
}

// ParamType defaults to 0 (Param), so "width" names a geometry parameter; height keeps its 100.
TEST_F(bar_test, param_mode_writes_a_parameter_of_the_geometry) {
  int c = container("$bar");
  h.set_geometry(c, "Rectangle");
  add_bar("$bar", {{"ParamName", "width"}});
  h.render_fields(1);
  EXPECT_EQ(get("$bar*GEOM*width"), "60");
  EXPECT_EQ(get("$bar*GEOM*height"), "100");
}

// "Counter/number" names a plug-in on the container and its parameter; the geometry stays
// untouched.
TEST_F(bar_test, param_mode_writes_a_parameter_of_a_named_function_on_the_container) {
  int c = container("$bar");
  h.set_geometry(c, "Rectangle");
  h.add_function(c, "Counter");
  add_bar("$bar", {{"ParamName", "Counter/number"}});
  h.render_fields(1);
  EXPECT_EQ(get("$bar*FUNCTION*Counter*number"), "60");
  EXPECT_EQ(get("$bar*GEOM*width"), "100");
}

TEST_F(bar_test, a_named_function_needs_no_geometry_on_the_container) {
  h.add_function(container("$bar"), "Counter");
  int id = add_bar("$bar", {{"ParamName", "Counter/number"}});
  h.render_fields(1);
  EXPECT_TRUE(state(id)->ready());
  EXPECT_EQ(get("$bar*FUNCTION*Counter*number"), "60");
}

TEST_F(bar_test, param_mode_without_a_usable_target_leaves_the_bar_not_ready) {
  // An empty name, an absent plug-in, a missing parameter of a present plug-in, and a parameter
  // the Rectangle does not have.
  const char* names[] = {"", "Nowhere/number", "Counter/nothing", "depth"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    h.reset();
    int c = container("$bar");
    h.set_geometry(c, "Rectangle");
    int id = add_bar("$bar", {{"ParamName", name}});
    calls();
    h.render_fields(3);
    EXPECT_FALSE(state(id)->ready());
    // Unbound over three fields: no redraw, and the width stays 100.
    EXPECT_EQ(redraws(), 0);
    EXPECT_EQ(get("$bar*GEOM*width"), "100");
  }
}

TEST_F(bar_test, the_initialize_button_binds_again) {
  int c = container("$bar");
  h.set_geometry(c, "Rectangle");
  // "widht" matches no parameter, so the first bind fails.
  int id = add_bar("$bar", {{"ParamName", "widht"}});
  h.render_fields(1);
  EXPECT_FALSE(state(id)->ready());
  set("$bar*FUNCTION*Bar*ParamName", "width");
  h.render_fields(1);
  EXPECT_FALSE(state(id)->ready());  // a new name alone does not bind
  // The Initialize INVOKE binds at once, before any field renders.
  send("0 $bar*FUNCTION*Bar*Initialize INVOKE");
  EXPECT_TRUE(state(id)->ready());
  h.render_fields(1);
  EXPECT_EQ(get("$bar*GEOM*width"), "60");
}

TEST_F(bar_test, a_geometry_parameter_on_a_container_without_geometry_is_sought_every_field) {
  int id = bar_without_geometry("width");
  h.render_fields(3);
  EXPECT_TRUE(state(id)->ready());
  // The first field initialises twice (pending, then for the unbound target); each field
  // initialises again (one redraw) and asks for its own redraw.
  EXPECT_EQ(redraws(), 7);
  EXPECT_EQ(width_once_the_geometry_comes(), "60");
}

TEST_F(bar_test, an_empty_name_on_a_container_without_geometry_waits_for_name_and_geometry) {
  int id = bar_without_geometry("");
  h.render_fields(2);
  // Ready, and initialising again every field until it can bind.
  EXPECT_TRUE(state(id)->ready());
  // Same count over two fields: 3 for the first and 2 for the second.
  EXPECT_EQ(redraws(), 5);
  set("$bar*FUNCTION*Bar*ParamName", "width");
  h.render_fields(1);
  EXPECT_TRUE(state(id)->ready());
  EXPECT_EQ(width_once_the_geometry_comes(), "60");
  set("$bar*FUNCTION*Bar*value", "30");
  calls();
  h.render_fields(1);
  EXPECT_EQ(get("$bar*GEOM*width"), "30");
  // Once bound, only the field's own redraw remains.
  EXPECT_EQ(redraws(), 1);  // bound now: no more initialising
}

// TextParam 0 truncates toward zero (-2.7 gives "-2"); TextParam 1 gives two decimals (-0.5 gives
// "-0.50").
TEST_F(bar_test, text_mode_shows_the_value_itself) {
  const struct {
    const char* kind;
    const char* value;
    const char* text;
  } table[] = {{"0", "-2.7", "-2"}, {"0", "60", "60"}, {"1", "3.14159", "3.14"},
               {"1", "-0.5", "-0.50"}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.value);
    h.reset();
    h.set_geometry(container("$bar"), "Text");
    add_bar("$bar", {{"ParamType", "5"}, {"TextParam", c.kind}, {"value", c.value}});
    h.render_fields(1);
    EXPECT_EQ(get("$bar*GEOM*TEXT"), c.text);
  }
}

// Formatted text is sent as "12.500000" to trombel's m_chTextIn; the Text geometry's TEXT stays
// empty.
TEST_F(bar_test, formatted_text_goes_to_the_formatter_on_the_container) {
  int c = container("$bar");
  h.set_geometry(c, "Text");
  h.add_function(c, "trombel");
  add_bar("$bar", {{"ParamType", "5"}, {"TextParam", "2"}, {"value", "12.5"}});
  h.render_fields(1);
  EXPECT_EQ(get("$bar*FUNCTION*trombel*m_chTextIn"), "12.500000");
  EXPECT_EQ(get("$bar*GEOM*TEXT"), "");
}

// A container without geometry in text mode still counts as ready but asks for no redraw.
TEST_F(bar_test, text_mode_without_a_geometry_ends_the_field_without_a_redraw) {
  int id = add_bar("$bar", {{"ParamType", "5"}});
  h.render_fields(1);
  EXPECT_TRUE(state(id)->ready());
  calls();
  h.render_fields(2);
  EXPECT_EQ(redraws(), 0);
}

// Each ParamType shows only its own choice; Alpha (4) shows none. Standalone then sends status 1
// for BarMin, BarMax and value.
TEST_F(bar_test, the_editor_shows_the_choice_of_the_chosen_target_kind) {
  const struct {
    const char* type;
    std::vector<std::string> shown;
  } table[] = {
      {"0", {"ParamName=1", "PosParam=0", "RotParam=0", "ScaleParam=0", "TextParam=0"}},
      {"1", {"ParamName=0", "PosParam=1", "RotParam=0", "ScaleParam=0", "TextParam=0"}},
      {"2", {"ParamName=0", "PosParam=0", "RotParam=1", "ScaleParam=0", "TextParam=0"}},
      {"3", {"ParamName=0", "PosParam=0", "RotParam=0", "ScaleParam=1", "TextParam=0"}},
      {"4", {"ParamName=0", "PosParam=0", "RotParam=0", "ScaleParam=0", "TextParam=0"}},
      {"5", {"ParamName=0", "PosParam=0", "RotParam=0", "ScaleParam=0", "TextParam=1"}},
  };
  int id = add_bar("$bar", {});
  for (const auto& c : table) {
    SCOPED_TRACE(c.type);
    set("$bar*FUNCTION*Bar*ParamType", c.type);
    h.gui_shown.clear();
    calls();
    h.call_entry(inst(id), "PLUGIN_GUI_STATUS");
    EXPECT_EQ(h.gui_shown, c.shown);
  }
  set("$bar*FUNCTION*Bar*standalone", "1");
  calls();
  h.call_entry(inst(id), "PLUGIN_GUI_STATUS");
  std::vector<std::string> status;
  for (const std::string& c : calls())
    if (c.rfind("tkSendGuiStatus", 0) == 0) status.push_back(c);
  EXPECT_EQ(status, (std::vector<std::string>{R"(tkSendGuiStatus("BarMin", 1))",
                                              R"(tkSendGuiStatus("BarMax", 1))",
                                              R"(tkSendGuiStatus("value", 1))"}));
}

// Deleting the container with a live instance, then rendering, must print nothing.
TEST_F(bar_test, an_instance_goes_with_its_container) {
  int c = container("$bar");
  h.add_function(c, "Counter");
  add_bar("$bar", {{"ParamName", "Counter/number"}});
  h.render_fields(1);
  h.delete_container(c);
  h.render_fields(1);
  EXPECT_EQ(log(), "");
}

}  // namespace
