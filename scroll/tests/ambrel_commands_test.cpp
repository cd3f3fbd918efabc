#include "scroll/ambrel.h"

#include "ambrel_fixture.h"

#include "control/messages.h"

namespace ambrel_testing {
namespace {

// The two elements settled and standing, "a" with the ease point "stop" at its top, which
// stands at the top of the area when reached.
class commands_test : public two_elements_test {
 protected:
  void SetUp() override {
    two_elements_test::SetUp();
    const std::string stop = value("element_alignment", "1") + value("screen_alignment", "1") +
                             value("out_length", "30") + value("in_length", "40");
    roll({}, data_of(ease("stop", stop)));
    gui_errors();
  }
  std::string edited() { return get("#" + std::to_string(h.current_scene) + "*EDITED_OBJECT"); }
  std::string run(const std::string& text) {
    command(text);
    fields(1);
    const auto errors = gui_errors();
    return errors.empty() ? std::string() : errors.back();
  }
};

TEST_F(commands_test, locations_walk_the_elements_until_end) {
  const std::vector<std::pair<const char*, std::string>> steps = {
      {"GET_FIRST_LOCATION", ref(base("a")) + " NONE"},
      {"GET_NEXT_LOCATION", ref(base("b")) + " NONE"},
      {"GET_NEXT_LOCATION", "END"},
      {"GET_NEXT_LOCATION", "END"},
      {"GET_FIRST_LOCATION", ref(base("a")) + " NONE"},
  };
  for (const auto& [text, answer] : steps) {
    command(text);
    EXPECT_EQ(param("commandResult"), answer) << text;
  }
  // Every push of the button clears the result first.
  EXPECT_EQ(run("NO_SUCH_THING"), "Ambrel plugin: unknown command NO_SUCH_THING");
  EXPECT_EQ(param("commandResult"), "");
  EXPECT_EQ(run(""), "");
}

TEST_F(commands_test, moving_and_removing_elements_lays_the_scroll_out_again) {
  struct row {
    const char* command;
    const char* error;
  };
  const row errors[] = {
      {"MOVE_ELEMENT b 1x", "excpected non-negative integer, got 1x"},
      {"MOVE_ELEMENT b -1", "excpected non-negative integer, got -1"},
      {"MOVE_ELEMENT b 4294967296", "excpected non-negative integer, got 4294967296"},
      {"MOVE_ELEMENT b", "wrong number of arguments to MOVE_ELEMENT, expected 2"},
      {"MOVE_ELEMENT z 0", "element z not found (MOVE_ELEMENT)"},
      {"REMOVE_ELEMENT", "wrong number of arguments to REMOVE_ELEMENT, expected 1"},
      {"REMOVE_ELEMENT z", "element z not found (REMOVE_ELEMENT)"},
  };
  for (const row& r : errors) EXPECT_EQ(run(r.command), std::string("Ambrel plugin: ") + r.error);
  EXPECT_EQ(children(scroll + "$base_elements"), (std::vector<std::string>{"a", "b"}));

  const int copy_a = find(copy(0)), copy_b = find(copy(1));
  EXPECT_EQ(run("MOVE_ELEMENT b 0"), "");
  EXPECT_EQ(children(scroll + "$base_elements"), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(position(copy(0)).y, -50);   // b first
  EXPECT_EQ(position(copy(1)).y, -150);  // a behind it: 50 + 50 + 50
  // Each element keeps its copy: moved and renamed, not deleted and copied again.
  EXPECT_EQ(find(copy(0)), copy_b);
  EXPECT_EQ(find(copy(1)), copy_a);
  EXPECT_EQ(run("MOVE_ELEMENT b 0"), "");
  EXPECT_EQ(children(scroll + "$base_elements"), (std::vector<std::string>{"b", "a"}));

  EXPECT_EQ(run("REMOVE_ELEMENT b"), "");
  EXPECT_EQ(children(scroll + "$base_elements"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(children(scroll + "$active_elements"), std::vector<std::string>{"active_element_0"});
  EXPECT_EQ(position(copy(0)).y, -100);
}

TEST_F(commands_test, focus_centres_an_element_and_shows_its_copy_in_the_editor) {
  EXPECT_EQ(run("SET_FOCUS a"), "");
  EXPECT_EQ(current(), 237.5f);  // 187.5 + 0 + 50
  EXPECT_EQ(edited(), ref(copy(0)));
  EXPECT_EQ(run("SET_FOCUS  b"), "");
  EXPECT_EQ(current(), 312.5f);  // 187.5 + 100 + 25
  EXPECT_EQ(edited(), ref(copy(1)));
  // Moving the position by hand shifts the focused element; the shift stays.
  param("currentPos", "300");
  fields(3);
  EXPECT_EQ(current(), 300);
  // Leaving focus stops holding the element and keeps the scroll where it stands.
  EXPECT_EQ(run("SET_FOCUS"), "");
  EXPECT_EQ(edited(), "");
  fields(5);
  EXPECT_EQ(current(), 300);
  // A new start position leaves focus too.
  EXPECT_EQ(run("SET_FOCUS a"), "");
  param("startPos", "10");
  fields(1);
  EXPECT_EQ(current(), 10);

  EXPECT_EQ(run("SET_FOCUS zz"), "Ambrel plugin: SET_FOCUS: no scroll element named zz");
  EXPECT_EQ(run("SET_FOCUS a stop extra"), "Ambrel plugin: too many arguments to SET_FOCUS");
}

TEST_F(commands_test, focusing_an_ease_point_shows_the_scroll_where_the_point_is_reached) {
  EXPECT_EQ(run("SET_FOCUS a stop"), "");
  // The point's scroll position: its element's top at the area's top.
  EXPECT_EQ(current(), 375);
  const std::string marker = scroll + "$active_elements$edited_ease_point";
  EXPECT_EQ(children(marker),
            (std::vector<std::string>{"ease_point_marker", "ease_in_arrow", "ease_out_arrow"}));
  EXPECT_EQ(position(marker), (xyz{0, 0, 0.001f}));
  EXPECT_EQ(get(marker + "$ease_point_marker*GEOM*width"), "500");
  EXPECT_EQ(get(marker + "$ease_point_marker*GEOM*height"), "1");
  struct row {
    const char* arrow;
    const char* point1y;
    unsigned emission;
  };
  const row arrows[] = {{"ease_in_arrow", "-40", 0xFF0000u}, {"ease_out_arrow", "30", 0xFF000000u}};
  for (const row& r : arrows) {
    const std::string path = marker + "$" + r.arrow;
    EXPECT_EQ(get(path + "*GEOM*Point1X"), "0");
    EXPECT_EQ(get(path + "*GEOM*Point1Y"), r.point1y);
    EXPECT_EQ(get(path + "*GEOM*Point2Y"), "0");
    EXPECT_EQ(get(path + "*GEOM*ArrowLength"), "6");
    EXPECT_EQ(get(path + "*GEOM*ArrowWidth"), "12");
    EXPECT_EQ(get(path + "*GEOM*Width"), "6");
    unsigned emission = 0;
    EXPECT_TRUE(_api__get_material_emission(h.sub_object(find(path), 10), &emission));
    EXPECT_EQ(emission, r.emission);
  }

  // A preview value changes the point for this layout only.
  EXPECT_EQ(run("SET_TEMP_EASEPOINT_VALUE in_length 20"), "");
  EXPECT_EQ(get(marker + "$ease_in_arrow*GEOM*Point1Y"), "-20");
  EXPECT_EQ(run("SET_TEMP_EASEPOINT_VALUE element_alignment 0"), "");
  EXPECT_EQ(current(), 475);  // its bottom at the top of the area
  EXPECT_EQ(run("SET_TEMP_EASEPOINT_VALUE out_length far"),
            "Ambrel plugin: expected float, got far");
  EXPECT_EQ(run("SET_TEMP_EASEPOINT_VALUE in_length"),
            "Ambrel plugin: wrong number of arguments to SET_TEMP_EASEPOINT_VALUE, expected 2");
  EXPECT_EQ(element_param("a", "ease0_in_length"), "40");

  // An unknown point is reported, and its marker goes.
  EXPECT_EQ(run("SET_FOCUS a start"), "Ambrel plugin: SET_FOCUS: ease point not found a/start");
  EXPECT_FALSE(h.find_container(find(marker))->active);
  EXPECT_EQ(run("SET_TEMP_EASEPOINT_VALUE in_length 5"),
            "Ambrel plugin: SET_TEMP_EASEPOINT_VALUE: no ease point is edited");
}

TEST_F(commands_test, removing_the_focused_element_leaves_focus_with_one_line) {
  EXPECT_EQ(run("SET_FOCUS b"), "");
  EXPECT_EQ(edited(), ref(copy(1)));
  log();
  EXPECT_EQ(run("REMOVE_ELEMENT b"), "");
  fields(2);
  EXPECT_EQ(edited(), "");
  const std::string lines = log();
  EXPECT_NE(lines.find("focused scroll element b removed, focus left\n"), std::string::npos)
      << lines;
  // The other element can be focused as before.
  EXPECT_EQ(run("SET_FOCUS a"), "");
  EXPECT_EQ(edited(), ref(copy(0)));
}

TEST_F(commands_test, commands_wait_while_the_scroll_settles) {
  deliver(element("a", "tall") + element("b", "short"));
  fields(1);  // parsed and measured: settling now
  param("totalTime", "99");
  command("REMOVE_ELEMENT b");
  command("UPDATE_TOTAL_TIME");
  EXPECT_EQ(children(scroll + "$base_elements"), (std::vector<std::string>{"a", "b"}));
  fields(1);
  // The removal asked for a new layout, before which the total time is not known.
  EXPECT_EQ(children(scroll + "$base_elements"), std::vector<std::string>{"a"});
  EXPECT_EQ(param("totalTime"), "0");
  EXPECT_EQ(run("UPDATE_TOTAL_TIME"), "");
  EXPECT_EQ(param("totalTime"), "9.5");  // (100 + 375) / 50
}

TEST_F(commands_test, the_element_list_delivered_by_name_rebuilds_the_scroll) {
  set_named_value_record record;
  const std::string list = "<entry>" + element("c", "short") + "</entry>";
  record.name = "scroll_element_data";
  record.value = list.c_str();
  h.dispatch(scroll_id, 200402060, reinterpret_cast<zel_word>(&record), 0);
  fields(2);
  EXPECT_EQ(children(scroll + "$base_elements"), std::vector<std::string>{"c"});
  EXPECT_EQ(param("elementData"), "<entry></entry>");
}

}  // namespace
}  // namespace ambrel_testing
