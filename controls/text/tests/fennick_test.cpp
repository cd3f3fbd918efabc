/*
 * Tests of the Fennick text control plug-in against a host test harness. A hub (Elmora) sits on
 * $show and Fennick on $show$title, whose container carries the host's text geometry. Values reach
 * Fennick through hub requests written to the hub's `in` parameter, or through Fennick's own
 * parameters. The tests then check the hub's result and error, the geometry's text and
 * per-character properties, the commands the plug-ins sent and the log. Each test builds its scene
 * with `add` (or by hand) before its first request, and stub plug-ins declared in SetUp stand in
 * for the route and effect plug-ins.
 */
#include "controls/text/text_control.h"

#include "control/messages.h"
#include "host_test.h"
#include "sdk/zelapi.h"

#include <algorithm>

namespace {

using zelhost::param_kind;

// Both sizes are 512; the plain-text routing test relies on this, because a route plug-in's text
// parameter shows up there as a characters limit of 512.
zelhost::registration stub_param(param_kind type, const char* name) {
  zelhost::registration r;
  r.type = type;
  r.name = name;
  r.size1 = r.size2 = 512;
  return r;
}

// One character's properties as the text geometry keeps them.
struct character {
  // The fields follow the argument order of _api__get_text_property, which fills each one through
  // a pointer. The set_character call passes only the first two rows of `extra`, so extra[2],
  // extra[3] and extra_value are not handed to the setter.
  int transparency_mode = 0, color_mode = 0, position_mode = 0, rotation_mode = 0,
      scale_mode = 0, extra_mode = 0, extra_value = 0;
  // Every member starts at zero, including transparency and scale, which are not the text
  // defaults. A test that writes a character must set those itself, as the reading test does with
  // transparency 1 and scale 1.
  float letter_spacing = 0, transparency = 0, red = 0, green = 0, blue = 0;
  float position[3] = {}, rotation[3] = {}, scale[3] = {}, extra[4][3] = {};
  unsigned char flag = 0;
};

character character_of(int geometry, int index) {
  character c;
  _api__get_text_property(geometry, index, 1023, &c.flag, &c.letter_spacing,
                          &c.transparency_mode, &c.color_mode, &c.position_mode,
                          &c.rotation_mode, &c.scale_mode, &c.extra_mode, &c.transparency,
                          &c.red, &c.green, &c.blue, c.position, c.rotation, c.scale, c.extra[0],
                          c.extra[1], c.extra[2], c.extra[3], &c.extra_value);
  return c;
}

void set_character(int geometry, int index, const character& c) {
  _api__set_text_property(geometry, index, 1023, c.flag, c.letter_spacing, c.transparency_mode,
                          c.color_mode, c.position_mode, c.rotation_mode, c.scale_mode,
                          c.extra_mode, c.transparency, c.red, c.green, c.blue, c.position,
                          c.rotation, c.scale, c.extra[0], c.extra[1]);
}

class fennick_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    // Wendlark declares a lower-case "text" and ZubWrite an upper-case "Text". The routing test
    // expects each parameter under exactly that name.
    h.declare_stub("Wendlark", 2, {stub_param(param_kind::string, "text")});
    h.declare_stub("ZubWrite", 2,
                   {stub_param(param_kind::string, "Text"),
                    stub_param(param_kind::floating, "progress")});
    h.declare_stub("ZubFade", 2, {stub_param(param_kind::floating, "progress")});
  }

  // Fennick on $show$title, which carries the host's text geometry, below a hub on $show;
  // the functions named in `before` go on the container first.
  int add(const std::vector<std::string>& before = {}) {
    // The hub goes in first so that Fennick finds it. The geometry goes on the container before
    // any function, and the functions in `before` go in ahead of Fennick, which the routing tests
    // depend on.
    function("$show", "Elmora");
    h.set_geometry(container("$show$title"), "Text");
    for (const auto& name : before) function("$show$title", name);
    id_ = function("$show$title", "Fennick");
    // Reading the log here discards what setup produced, so a test's later log() checks see only
    // what that test caused.
    log();
    return id_;
  }
  // This is the container as the hub's listing names it: "#" followed by its path number.
  std::string ref() { return "#" + std::to_string(h.find_path("$show$title")); }
  int geometry() { return h.find_container(h.find_path("$show$title"))->geometry; }
  std::string param(const std::string& name) {
    std::string v;
    h.get_parameter(inst(id_), name, v);
    return v;
  }
  void set_param(const std::string& name, const std::string& value) {
    h.set_parameter(inst(id_), name, value, true);
  }
  // A request to the hub; its result.
  std::string request(const std::string& text) {
    set("$show*FUNCTION*Elmora*in", text);
    return get("$show*FUNCTION*Elmora*result");
  }
  std::string hub_error() { return get("$show*FUNCTION*Elmora*error"); }
  std::string text() { return get("$show$title*GEOM*TEXT"); }
  // A value delivered by name, as the hub does for fields with an extra text.
  void named_value(const char* name, const char* value) {
    set_named_value_record record{name, value};
    // The record lives on this stack frame and is passed by address as the message word. It is
    // valid only for the duration of the dispatch.
    h.dispatch(id_, control_message::set_named_value, reinterpret_cast<zel_word>(&record), 0);
  }
  // The commands sent since the last call that mention this text.
  std::vector<std::string> commands_with(const std::string& part) {
    std::vector<std::string> out;
    for (const auto& c : h.command_log)
      if (c.find(part) != std::string::npos) out.push_back(c);
    // This empties the whole command log, not only the matching commands. A second call therefore
    // sees only what was sent after the first.
    h.command_log.clear();
    return out;
  }

  int id_ = -1;
};

TEST_F(fennick_test, registers_its_parameters_and_the_refresh_button) {
  zelhost::plugin_file* p = load("Fennick");
  ASSERT_NE(p, nullptr);
  struct row {
    const char* name;
    const char* label;
    param_kind kind;
    float def, min, max;
  };
  // The rows follow registration order. The parameter at row i is expected at index 4 + i, so
  // inserting a parameter shifts every later row.
  const row table[] = {
      {"maxchar", "Maximal characters", param_kind::integer, -1, -1, 65536},
      {"upper_case", "Upper Case", param_kind::boolean, 0, 0, 0},
      {"expose_kerning", "Expose kerning", param_kind::boolean, 0, 0, 0},
      {"kerning_min", "Minimum kerning", param_kind::floating, -25, -1000, 1000},
      {"kerning_max", "Maximum kerning", param_kind::floating, 25, -1000, 1000},
      {"expose_line_spacing", "Expose line spacing", param_kind::boolean, 0, 0, 0},
      {"line_spacing_min", "Minimum line spacing", param_kind::floating, -25, -1000, 1000},
      {"line_spacing_max", "Maximum line spacing", param_kind::floating, 25, -1000, 1000},
      {"expose_font", "Expose Font", param_kind::boolean, 0, 0, 0},
      {"expose_justification", "Expose justification", param_kind::boolean, 0, 0, 0},
      {"single_line", "Single line", param_kind::boolean, 1, 0, 0},
      {"richtext", "Use formatted text", param_kind::boolean, 0, 0, 0},
  };
  for (size_t i = 0; i < std::size(table); ++i) {
    SCOPED_TRACE(table[i].name);
    const zelhost::registration* r = p->find_param(table[i].name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->index, static_cast<int>(4 + i));
    EXPECT_EQ(r->label, table[i].label);
    EXPECT_EQ(r->type, table[i].kind);
    EXPECT_FALSE(r->hidden);
    // Only floating parameters carry float bounds. Booleans are checked for their default alone,
    // and integers for their default and their bounds.
    if (r->type == param_kind::floating) {
      EXPECT_EQ(r->float_default, table[i].def);
      EXPECT_EQ(r->float_min, table[i].min);
      EXPECT_EQ(r->float_max, table[i].max);
    } else {
      EXPECT_EQ(r->int_default, static_cast<int>(table[i].def));
      if (r->type == param_kind::integer) {
        EXPECT_EQ(r->int_min, static_cast<int>(table[i].min));
        EXPECT_EQ(r->int_max, static_cast<int>(table[i].max));
      }
    }
  }
  const zelhost::registration* input = p->find_param("input");
  EXPECT_EQ(input->index, 16);
  EXPECT_EQ(input->label, "Input value");
  EXPECT_EQ(input->size1, 64);
  EXPECT_EQ(input->size2, 65536);
  EXPECT_EQ(input->text_default, "");
  const auto& last = p->regs.back();
  EXPECT_EQ(last.kind, zelhost::reg_kind::push_button);
  EXPECT_EQ(last.name, "refresh");
  EXPECT_EQ(last.label, "Refresh");
  EXPECT_EQ(last.button_id, 1);
  ASSERT_EQ(p->info_texts.size(), 1u);
  // rfind starting at position 0 can only match at the start, so this is a prefix test on the info
  // text.
  EXPECT_EQ(p->info_texts[0].second.rfind(
                "Fennick 0.1\nBinds control of text to a Elmora.\n\nMaximal characters: The "
                "maximal number of characters allowed.\n    -1 means unlimited.\n\n",
                0),
            0u);
  EXPECT_NE(p->info_texts[0].second.find(
                "and route text through it if present.\n\n\n$Id: "),
            std::string::npos);
}

TEST_F(fennick_test, a_new_instance_exposes_rich_text_on_its_input_with_the_refresh_command) {
  add();
  // A new instance turns rich text on, takes field id 1 and takes its description from the
  // container's last path part, "title".
  EXPECT_EQ(param("richtext"), "1");
  EXPECT_EQ(param("field_id"), "1");
  EXPECT_EQ(param("description"), "title");
  EXPECT_EQ(request("LIST"), "1:" + ref() +
                                 "*FUNCTION*Fennick*input:richtext:::-1:title:single_line, "
                                 "location_id=" + ref() + ", location=1/1\n");
}

TEST_F(fennick_test, rich_text_from_the_hub_styles_each_character_of_the_geometry) {
  add();
  // Trace: "#00FF00" gives red 0, green 255 / 255 = 1 and blue 0, for "A" only. "&lt;" becomes the
  // single character "<". The pos-y wrapper covers both "<" and "y", while scale-x covers only
  // "<".
  request(R"(ON 1 SET <fo:wrapper color="#00FF00">A</fo:wrapper><fo:wrapper pos-y="5">)"
          R"(<fo:wrapper scale-x="2">&lt;</fo:wrapper>y</fo:wrapper>)");
  EXPECT_EQ(hub_error(), "");
  EXPECT_EQ(text(), "A<y");
  const character a = character_of(geometry(), 0), lt = character_of(geometry(), 1),
                  y = character_of(geometry(), 2);
  EXPECT_EQ(a.color_mode, 2);
  EXPECT_EQ(a.red, 0);
  EXPECT_EQ(a.green, 1);
  EXPECT_EQ(a.blue, 0);
  // These mode values are expected on every parsed character, whether or not a wrapper changed
  // that property.
  for (const character* c : {&a, &lt, &y}) {
    EXPECT_EQ(c->transparency_mode, 2);
    EXPECT_EQ(c->scale_mode, 1);
    EXPECT_EQ(c->position_mode, 2);
    EXPECT_EQ(c->rotation_mode, 2);
  }
  EXPECT_EQ(lt.color_mode, 0);
  EXPECT_EQ(lt.position[1], 5);
  EXPECT_EQ(lt.scale[0], 2);
  EXPECT_EQ(y.position[1], 5);
  EXPECT_EQ(y.scale[0], 1);
  EXPECT_EQ(y.color_mode, 0);
  EXPECT_EQ(log(), "");
}

TEST_F(fennick_test, a_utf8_character_takes_one_property_record) {
  add();
  // The two-byte "é" is one character: index 0 holds its properties, index 1 is "z", and index 2
  // exists in no record.
  set_param("input", "<fo:wrapper pos-x=\"1\">\xC3\xA9</fo:wrapper>z");
  EXPECT_EQ(text(), "\xC3\xA9z");
  EXPECT_EQ(character_of(geometry(), 0).position[0], 1);
  EXPECT_EQ(character_of(geometry(), 1).position[0], 0);
  EXPECT_EQ(character_of(geometry(), 1).position_mode, 2);
  EXPECT_EQ(character_of(geometry(), 2).position_mode, 0);  // no third character
}

TEST_F(fennick_test, reading_the_rich_field_refreshes_the_input_from_the_scene) {
  add();
  set("$show$title*GEOM*TEXT", "Hi<");
  character h_props;
  h_props.letter_spacing = 2;
  h_props.transparency = 1;
  h_props.color_mode = 2;
  h_props.red = 1;
  h_props.scale[0] = h_props.scale[1] = h_props.scale[2] = 1;
  // Only "H" gets properties. "i" and "<" keep whatever the geometry holds after the text was set.
  set_character(geometry(), 0, h_props);
  h.command_log.clear();
  // Trace: letter-spacing 2 is the outer wrapper and the colour the inner one. Red 1 scales to
  // 255, written "FF", while green and blue 0 give "00". "i" carries no wrapper, and "<" is
  // escaped as "&lt;".
  const std::string markup =
      R"(<fo:wrapper letter-spacing="2"><fo:wrapper color="#FF0000">H</fo:wrapper>)"
      R"(</fo:wrapper>i&lt;)";
  EXPECT_EQ(request("ON 1 GET"), markup);
  EXPECT_EQ(param("input"), markup);
  // A GET makes Fennick refresh its input from the scene, and the refresh goes out as an INVOKE of
  // its own button.
  EXPECT_EQ(commands_with("refresh"),
            std::vector<std::string>{"0 " + ref() + "*FUNCTION*Fennick*refresh INVOKE"});

  // The text as read goes back in unchanged.
  request("ON 1 SET " + markup);
  EXPECT_EQ(text(), "Hi<");
  EXPECT_EQ(character_of(geometry(), 0).letter_spacing, 2);
  EXPECT_EQ(character_of(geometry(), 0).red, 1);
  EXPECT_EQ(character_of(geometry(), 1).color_mode, 0);
}

TEST_F(fennick_test, the_writer_stops_before_an_incomplete_character) {
  add();
  set("$show$title*GEOM*TEXT", "ab\xC3");
  h.invoke(inst(id_), "refresh");
  EXPECT_EQ(param("input"), "ab");
  EXPECT_EQ(log(), "Fennick: Incomplete character detected.\n");
}

TEST_F(fennick_test, every_rich_text_update_makes_the_zub_effects_take_up_the_text) {
  add({"Wendlark", "ZubWrite", "ZubFade"});
  set("$show$title*FUNCTION*ZubWrite*progress", "0.5");
  h.command_log.clear();
  // Setting the input makes each effect on the container take up the text. ZubWrite gets its
  // current progress of 0.5 and ZubFade gets 0, while Wendlark receives nothing.
  set_param("input", "new");
  EXPECT_EQ(text(), "new");
  const std::string base = "0 " + ref() + "*FUNCTION*";
  EXPECT_EQ(commands_with(" SET "),
            (std::vector<std::string>{base + "ZubWrite*progress SET 0.5",
                                      base + "ZubFade*progress SET 0"}));
  EXPECT_EQ(commands_with("Wendlark"), std::vector<std::string>{});
}

TEST_F(fennick_test, plain_text_goes_through_the_first_route_plugin_on_the_container) {
  struct row {
    std::vector<std::string> functions;
    // This is the listing's field path behind ref(), and it differs from where the value lands
    // when a plug-in passes the text on.
    const char* location;  // behind the container reference
    const char* parameter;  // where the text lands, behind "$show$title*"
    const char* landed;
    // The characters column: the size of the text the value ends in (a route plug-in's text
    // parameter, or the host's text), which the hub holds the value to.
    const char* maxchar;
  };
  const row table[] = {
      {{}, "*GEOM*TEXT", "GEOM*TEXT", "Hello", "65535"},
      {{"ZubWrite", "Wendlark"}, "*FUNCTION*Wendlark*text", "FUNCTION*Wendlark*text", "Hello",
       "512"},
      {{"ZubWrite"}, "*FUNCTION*ZubWrite*Text", "FUNCTION*ZubWrite*Text", "Hello", "512"},
      // The case conversion passes the text on to the geometry in upper case.
      {{"Wendlark", "Ormond"}, "*FUNCTION*Ormond*text", "GEOM*TEXT", "HELLO", "512"},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(r.location);
    // The host is reset for each row, since `add` places the hub, the geometry and the functions
    // anew.
    h.reset();
    add(r.functions);
    // Rich text must be off here, because only plain text is routed through another plug-in.
    set_param("richtext", "0");
    EXPECT_EQ(request("LIST"), "1:" + ref() + r.location + ":text:::" + r.maxchar +
                                   ":title:single_line, location_id=" + ref() +
                                   ", location=1/1\n");
    request("ON 1 SET Hello");
    EXPECT_EQ(hub_error(), "");
    EXPECT_EQ(get(std::string("$show$title*") + r.parameter), r.landed);
  }
}

// The host's text takes 65,535 bytes: a longer plain text is refused whole with an error naming
// the field and its size, so that the host never cuts it (inside a character or not).
TEST_F(fennick_test, a_plain_text_is_held_to_what_the_hosts_text_takes) {
  add();
  set_param("richtext", "0");
  // In two chunks, as a request longer than the hub's `in` goes.
  auto send = [this](const std::string& value) {
    const std::string request_text = "ON 1 SET " + value;
    // Half of an odd length rounds down, so the second chunk takes the extra byte. The hub joins
    // the FIRST and LAST parts under the key "k".
    const size_t half = request_text.size() / 2;
    request("FIRST k " + request_text.substr(0, half));
    request("LAST k " + request_text.substr(half));
  };
  const std::string e_acute = "\xc3\xa9";
  auto e_acutes = [&e_acute](size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += e_acute;
    return s;
  };
  // Every refused row below is exactly 65,536 bytes long, so one message fits all of them.
  const std::string refused =
      "Elmora error. Value of 65536 bytes refused: field id '1' takes at most 65535 bytes of "
      "UTF-8 text.\n";
  const struct {
    std::string value;
    bool taken;
  } table[] = {
      {std::string(65535, 'a'), true},
      {std::string(65536, 'b'), false},
      {std::string(65533, 'c') + e_acute, true},   // the last character ends at the size
      {std::string(65534, 'd') + e_acute, false},  // the last character straddles it
      {e_acutes(65536 / 2), false},                // all two-byte characters
  };
  // This holds the last accepted text. A refused row must leave it in place, so each later row
  // compares against it.
  std::string shown = text();
  for (const auto& r : table) {
    SCOPED_TRACE(r.value.substr(0, 1) + " " + std::to_string(r.value.size()));
    send(r.value);
    if (r.taken) {
      EXPECT_EQ(hub_error(), "");
      shown = r.value;
    } else {
      EXPECT_EQ(hub_error(), refused);
    }
    // A refused value leaves the text as it was (compared whole, reported by size).
    const std::string now = text();
    // The comparison is a plain boolean, so a failure reports only sizes instead of printing texts
    // of 64 KiB.
    EXPECT_TRUE(now == shown) << now.size() << " bytes shown, " << shown.size() << " expected";
    EXPECT_EQ(log(), "");  // nothing cut
  }
}

TEST_F(fennick_test, a_single_line_field_turns_inner_line_feeds_into_blanks) {
  add();
  set_param("richtext", "0");
  // Under single_line the inner line feed becomes a blank and the final "\r\n" ends up as a single
  // "\n". With single_line off, both pass unchanged.
  set_param("input", "a\nb\r\n");
  EXPECT_EQ(text(), "a b\n");
  set_param("single_line", "0");
  set_param("input", "c\nd\r\n");
  EXPECT_EQ(text(), "c\nd\r\n");
}

TEST_F(fennick_test, values_by_name_are_checked_before_they_reach_the_geometry) {
  add();
  struct row {
    const char* name;
    const char* value;
    const char* parameter;  // of the geometry
    const char* expected;
    const char* logged;
  };
  // The rows run in order on one instance, and each refused value keeps the previous one. " 3" and
  // "3mm" leave kerning at 3.5, an empty value leaves line spacing at -12, the lower-case "left"
  // is logged and the orientation is still LEFT, and "font" leaves the text from the first row.
  const row table[] = {
      {"plain", "x\ny", "TEXT", "x y", ""},
      {"kerning", "3.5", "KERNING", "3.5", ""},
      {"kerning", " 3", "KERNING", "3.5", "Invalid kerning value:  3\n"},
      {"kerning", "3mm", "KERNING", "3.5", "Invalid kerning value: 3mm\n"},
      {"line_spacing", "-12", "LINE_SPACING", "-12", ""},
      {"line_spacing", "", "LINE_SPACING", "-12", "Invalid line spacing value: \n"},
      {"justification", "left", "ORIENTATION", "LEFT", "Invalid justification value: left\n"},
      {"justification", "CENTER", "ORIENTATION", "CENTER", ""},
      {"justification", "LEFT", "ORIENTATION", "LEFT", ""},
      {"font", "Arial", "TEXT", "x y", "Unknown field_id: font\n"},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(std::string(r.name) + "=" + r.value);
    named_value(r.name, r.value);
    EXPECT_EQ(get(std::string("$show$title*GEOM*") + r.parameter), r.expected);
    EXPECT_EQ(log(), r.logged);
  }
}

TEST_F(fennick_test, exposes_the_geometry_properties_it_is_asked_to) {
  add();
  set_param("expose_line_spacing", "1");
  set_param("expose_font", "1");
  set_param("expose_justification", "1");
  set_param("expose_kerning", "1");
  set_param("kerning_min", "-7.5");
  set_param("description", "head: line");
  const std::string r = ref();
  // The listing is in key order; the text field comes first in the binding's own order.
  EXPECT_EQ(request("LIST"),
            "1:" + r + "*FUNCTION*Fennick*input:richtext:::-1:head&#58; line:single_line, " +
                "location_id=" + r + ", location=1/1\n" +
                "1.font:" + r + "*GEOM*FONT:font::::head&#58; line\n" +
                "1.justification:" + r + "*GEOM*ORIENTATION:justification::::head&#58; line\n" +
                "1.kerning:" + r + "*GEOM*KERNING:float:-7.5:25::head&#58; line\n" +
                "1.line_spacing:" + r + "*GEOM*LINE_SPACING:float:-25:25::Line Spacing\n");
  request("ON 1.kerning SET 4");
  request("ON 1.line_spacing SET 1.5");
  request("ON 1.justification SET RIGHT");
  request("ON 1.font SET Arial");
  EXPECT_EQ(hub_error(), "");
  EXPECT_EQ(get("$show$title*GEOM*KERNING"), "4");
  EXPECT_EQ(get("$show$title*GEOM*LINE_SPACING"), "1.5");
  EXPECT_EQ(get("$show$title*GEOM*ORIENTATION"), "RIGHT");
  EXPECT_EQ(get("$show$title*GEOM*FONT"), "Arial");
}

TEST_F(fennick_test, the_editor_shows_the_bounds_only_of_exposed_properties) {
  add();
  set_param("expose_kerning", "1");
  h.gui_shown.clear();
  h.call_entry(inst(id_), "PLUGIN_GUI_STATUS");
  // Only the kerning bounds are shown (=1), since kerning alone was exposed. The line-spacing
  // bounds are hidden (=0).
  EXPECT_EQ(h.gui_shown, (std::vector<std::string>{"kerning_min=1", "kerning_max=1",
                                                   "line_spacing_min=0",
                                                   "line_spacing_max=0"}));
}

TEST_F(fennick_test, the_options_tell_upper_case_and_a_wrapping_text_box) {
  add();
  const std::string g = "GEOM*#" + std::to_string(geometry());
  set(g + "*TBOX*STATE", "1");
  set_param("upper_case", "1");
  set_param("single_line", "0");
  EXPECT_EQ(request("LIST"), "1:" + ref() + "*FUNCTION*Fennick*input:richtext:::-1:title:upper, "
                                            "wrap, location_id=" + ref() + ", location=1/1\n");
  // A state that is no number: no wrapping, and the editor is told.
  set(g + "*TBOX*STATE", "on");
  set_param("upper_case", "0");
  EXPECT_EQ(request("LIST"), "1:" + ref() + "*FUNCTION*Fennick*input:richtext:::-1:title:"
                                            "location_id=" + ref() + ", location=1/1\n");
  EXPECT_NE(std::find(h.gui_errors.begin(), h.gui_errors.end(),
                      "Fennick: Error during zelcomm, wrapping will be ignored."),
            h.gui_errors.end());
}

TEST_F(fennick_test, without_a_geometry_nothing_is_written_and_nothing_fails) {
  function("$show", "Elmora");
  // $show$bare gets no geometry. A refresh leaves the input empty, and rich input is only logged,
  // while plain input is neither logged nor shown as an editor error.
  id_ = function("$show$bare", "Fennick");
  log();
  h.invoke(inst(id_), "refresh");
  EXPECT_EQ(param("input"), "");
  set_param("input", "<fo:wrapper pos-x=\"1\">a</fo:wrapper>");
  EXPECT_EQ(log(), "xslfo_to_textgeom: Invalid geometry.\n");
  set_param("richtext", "0");
  set_param("input", "plain");
  EXPECT_EQ(log(), "");
  EXPECT_TRUE(h.gui_errors.empty());
}

}  // namespace
