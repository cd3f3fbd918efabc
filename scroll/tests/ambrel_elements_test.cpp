/*
 * Drives the scroll geometry Ambrel through the fixture's host. Each test builds the scroll on
 * $show$scroll and hands it an element list through the $show hub or its elementData parameter. It
 * then renders fields and reads the host's container tree, the command log, the element function's
 * parameters and the GUI error list. The cases cover one base element and one shown copy per
 * element built from shared prototypes, and per-element data routed to each element's own hub.
 * They also cover update, insert and reload rebuilds, refusals of malformed or oversized lists,
 * the ease-point limit, importing hand-made containers and a bound on host calls. gui_errors and
 * commands_sent both drain what they return, so each check sees only what happened since the
 * previous drain.
 */
#include "scroll/ambrel.h"

#include "ambrel_fixture.h"

#include <algorithm>

namespace ambrel_testing {
namespace {

class elements_test : public ambrel_test {
 protected:
  void SetUp() override {
    ambrel_test::SetUp();
    // Per pool_block, a block's text is width / 10 characters: 20 x's for the title and 10 for the
    // line, both scaled to the given height.
    pool_block("credits/title", 200, 40);
    pool_block("credits/line", 100, 20);
  }
  // Compares whole commands, so a prefix or partial match does not count.
  bool sent(const std::vector<std::string>& log, const std::string& command) {
    return std::find(log.begin(), log.end(), command) != log.end();
  }
};

TEST_F(elements_test, element_data_builds_one_container_per_element_from_shared_prototypes) {
  make_scroll();
  deliver(element("title", "credits/title") + element("a", "credits/line") +
          element("b", "credits/line", data_of(scroll_data(value("space_before", "4")))));
  // Clearing here keeps only the commands sent while the next field builds the elements.
  h.command_log.clear();
  fields(1);
  // a and b share one prototype, so $prototypes names each pool location once: credits/line
  // becomes geom_credits_line, with '/' turned to '_' and the prefix added.
  EXPECT_EQ(children(scroll + "$base_elements"), (std::vector<std::string>{"title", "a", "b"}));
  EXPECT_EQ(children(scroll + "$prototypes"),
            (std::vector<std::string>{"geom_credits_title", "geom_credits_line"}));
  const auto log = commands_sent("");
  // The shared prototype takes its geometry from the pool in a command of tag 0, while each base
  // element's pool location is deactivated in a command of tag 1; ref gives the '#id' form the
  // commands use.
  EXPECT_TRUE(sent(log, "0 " + ref(scroll + "$prototypes$geom_credits_line") +
                            "*GEOM SET GEOM*credits/line"));
  EXPECT_TRUE(sent(log, "1 " + ref(base("a")) + "*GEOM*POOL_LOCATION DEACTIVATE"));
  // Each element carries the pool object and its settings in the element function.
  EXPECT_EQ(get(base("b") + "$block$shape*GEOM*TEXT"), "xxxxxxxxxx");
  EXPECT_EQ(element_param("b", "prototype"), "credits/line");
  // The scroll_data entry's space_before arrives as the function's spaceBefore; with no ease
  // points given, slot 0 stays disabled.
  EXPECT_EQ(element_param("b", "spaceBefore"), "4");
  EXPECT_EQ(element_param("b", "ease0_enabled"), "0");
  // ... and is shown by a copy of its own.
  EXPECT_EQ(children(scroll + "$active_elements"),
            (std::vector<std::string>{"active_element_0", "active_element_1",
                                      "active_element_2"}));
  // The third copy shows b, so it carries b's block text.
  EXPECT_EQ(get(copy(2) + "$block$shape*GEOM*TEXT"), "xxxxxxxxxx");
  EXPECT_TRUE(gui_errors().empty());
}

TEST_F(elements_test, hub_data_goes_to_the_elements_hub_as_one_on_request) {
  pool_number_line("credits/number", "n1");
  make_scroll();
  deliver(element("x", "credits/number", data_of(value("n1", "5"))) +
          // The hub's request language takes the doubled backslash as one.
          element("y", "credits/number", data_of(value("a", "x\\\\y") + value("b", "z"))));
  h.command_log.clear();
  fields(1);
  // Keeps only tag-1 commands addressed to an object id, which here are the requests to the
  // elements' hubs.
  const auto log = commands_sent("1 #");
  const std::string x_hub = ref(base("x") + "$line"), y_hub = ref(base("y") + "$line");
  // Each element's data goes as one request to the Elmora hub on its own $line container.
  EXPECT_TRUE(sent(log, "1 " + x_hub + "*FUNCTION*Elmora*in SET ON n1 SET 5"));
  // For y, both entries follow a single 'ON' and are separated by a backslash and a zero. The
  // value's doubled backslash passes through unchanged.
  EXPECT_TRUE(sent(log, "1 " + y_hub + "*FUNCTION*Elmora*in SET ON a SET x\\\\y\\0b SET z"));
  // The element's number control took the value, and the shown copy carries it.
  EXPECT_EQ(get(base("x") + "$line$number*GEOM*TEXT"), "5.00");
  EXPECT_EQ(get(copy(0) + "$line$number*GEOM*TEXT"), "5.00");
  // Location answers name the element's hub.
  command("GET_FIRST_LOCATION");
  fields(1);  // commands wait while the scroll settles
  // The first location answer pairs the base element's id with its hub's id.
  EXPECT_EQ(param("commandResult"), ref(base("x")) + " " + x_hub);
}

// What an element's own hub refuses of its data is named, with the element, in the error of the
// hub that took the document, where the control application looks.
TEST_F(elements_test, a_refusal_of_an_elements_hub_reaches_the_top_hubs_error) {
  pool_number_line("credits/number", "n1");
  make_scroll();
  const struct {
    const char* key;
    const char* value;
    const char* refusal;
  } table[] = {
      {"n1", "1e999",
       "Elmora error. Value '1e999' refused: field id 'n1' takes a finite number from 0 to 100."},
      {"n1", "12345678901234567890123456789012345678901234567890123456789012345678901234567890"
             "12345678901234567890123456789012345678901234567890123456789012345678901234567890"
             "12345678901234567890123456789012345678901234567890123456789012345678901234567890"
             "1234567890123456789012",
       "Elmora error. Value of 262 bytes refused: field id 'n1' takes at most 256 bytes of "
       "UTF-8 text."},
      {"nofield", "1",
       "Elmora error. Invoking command on invalid field id.  No plugin with field id: 'nofield' "
       "registered with Elmora. Command: 'ON nofield SET 1'"},
  };
  // Each row delivers one bad value to x. The long row is 3 x 80 + 22 = 262 bytes, past the
  // 256-byte limit. The $show hub accepts the document at once, and the refusal appears only after
  // the field in which x's own hub gets the request.
  for (const auto& r : table) {
    SCOPED_TRACE(r.key);
    deliver(element("x", "credits/number", data_of(value(r.key, r.value))));
    EXPECT_EQ(get("$show*FUNCTION*Elmora*error"), "");  // the document itself is taken
    fields(1);
    // The top hub's error wraps the inner refusal: the delivery's field id '1', then the plugin
    // and element name, then the inner hub's text, ending in a newline.
    EXPECT_EQ(get("$show*FUNCTION*Elmora*error"),
              std::string("Elmora error. Field id '1' refused the value: Ambrel plugin: element "
                          "'x': ") +
                  r.refusal + "\n");
    // The control keeps showing 1.00 through all three rows, so none of the refused values reaches
    // it.
    EXPECT_EQ(get(base("x") + "$line$number*GEOM*TEXT"), "1.00");
  }
  // A valid value afterwards clears the top hub's error and reaches the control, so the error does
  // not stick.
  deliver(element("x", "credits/number", data_of(value("n1", "5"))));
  fields(1);
  EXPECT_EQ(get("$show*FUNCTION*Elmora*error"), "");
  EXPECT_EQ(get(base("x") + "$line$number*GEOM*TEXT"), "5.00");
}

TEST_F(elements_test, data_for_an_element_without_a_hub_is_reported) {
  make_scroll();
  deliver(element("a", "credits/line", data_of(value("text1", "hello"))));
  fields(1);
  // credits/line has no Elmora hub, so the data has nowhere to go and one GUI error is raised.
  EXPECT_EQ(gui_errors(),
            std::vector<std::string>{"Ambrel plugin: element has data, but no Elmora found"});
  fields(1);
  command("GET_FIRST_LOCATION");
  // The location answer names NONE where a hub id would stand.
  EXPECT_EQ(param("commandResult"), ref(base("a")) + " NONE");
}

TEST_F(elements_test, an_update_rebuilds_only_the_elements_it_names) {
  make_scroll();
  deliver(element("a", "credits/line") + element("b", "credits/line") +
          element("c", "credits/line"));
  fields(2);
  const int a = find(base("a")), b = find(base("b")), c = find(base("c"));
  // An update root rebuilds only the elements it names. b is rebuilt from credits/title, zz is
  // absent and reported, and a and c keep their containers and ids.
  deliver(element("b", "credits/title") + element("zz", "credits/title"), "update");
  fields(1);
  EXPECT_EQ(gui_errors(), std::vector<std::string>{
                              "Ambrel plugin: scroll element 'zz' not found, cannot update"});
  EXPECT_EQ(children(scroll + "$base_elements"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(find(base("a")), a);
  EXPECT_EQ(find(base("c")), c);
  // b's new id shows it was built again, not edited in place.
  EXPECT_NE(find(base("b")), b);
  EXPECT_EQ(element_param("b", "prototype"), "credits/title");
}

TEST_F(elements_test, an_insert_puts_its_elements_at_its_index) {
  make_scroll();
  deliver(element("a", "credits/line") + element("b", "credits/line") +
          element("c", "credits/line"));
  fields(2);
  const int a = find(base("a"));
  // deliver keeps the root's attributes on the opening tag and cuts them at the first space for
  // the closing tag, so this closes as insert.
  deliver(element("x", "credits/line") + element("y", "credits/line"), "insert index=\"0\"");
  fields(1);
  // x and y go in before a, in their given order, and a keeps its container.
  EXPECT_EQ(children(scroll + "$base_elements"),
            (std::vector<std::string>{"x", "y", "a", "b", "c"}));
  EXPECT_EQ(find(base("a")), a);
  // An index past the end (99 with five elements) appends.
  deliver(element("z", "credits/line"), "insert index=\"99\"");
  fields(1);
  EXPECT_EQ(children(scroll + "$base_elements").back(), "z");
}

TEST_F(elements_test, malformed_data_is_reported_and_the_scroll_keeps_its_elements) {
  make_scroll();
  deliver(element("a", "credits/line") + element("b", "credits/line"));
  fields(2);
  const int a = find(base("a"));
  set(hub_in, "ON 1 SET <entry><element name=\"c\"></entry>");
  fields(1);
  EXPECT_EQ(gui_errors(), std::vector<std::string>{"Ambrel plugin: XML parsing failed"});
  // A failed parse leaves the previous elements and their ids untouched.
  EXPECT_EQ(children(scroll + "$base_elements"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(find(base("a")), a);
  // The element list arrived by name: the parameter itself still holds the default.
  EXPECT_EQ(param("elementData"), "<entry></entry>");
}

TEST_F(elements_test, a_request_of_too_many_elements_is_refused_and_the_scroll_keeps_its_own) {
  make_scroll();
  deliver(element("a", "credits/line") + element("b", "credits/line"));
  fields(2);
  const int a = find(base("a"));
  // 9,000 empty elements in one request of about 63 KB: refused before anything is built.
  std::string many;
  for (int i = 0; i < 9000; ++i) many += "<entry name=\"n" + std::to_string(i) + "\"/>";
  deliver(many);
  fields(1);
  // The list is refused as a whole, not cut down to the first 1000.
  EXPECT_EQ(gui_errors(), std::vector<std::string>{
                              "Ambrel plugin: element data holds more than 1000 elements, refused"});
  EXPECT_EQ(children(scroll + "$base_elements"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(find(base("a")), a);
}

TEST_F(elements_test, element_data_in_the_parameter_and_the_default_empty_list) {
  make_scroll();
  // The parameter carries its own entry root around the list.
  param("elementData", "<entry>" + element("a", "credits/line") + "</entry>");
  fields(1);
  EXPECT_EQ(children(scroll + "$base_elements"), std::vector<std::string>{"a"});
  // The empty list removes every base element and every copy.
  param("elementData", "<entry></entry>");
  fields(1);
  EXPECT_TRUE(children(scroll + "$base_elements").empty());
  EXPECT_TRUE(children(scroll + "$active_elements").empty());
}

TEST_F(elements_test, elements_without_a_usable_prototype_are_built_empty) {
  make_scroll();
  // bare has no zel/front/scene, and odd names a pool path holding a '*' part. Each gets its own
  // error plus the no-prototype error, in element order.
  deliver("<element name=\"bare\"/>" + element("odd", "credits/x*FUNCTION*Elmora"));
  h.command_log.clear();
  fields(1);
  EXPECT_EQ(gui_errors(),
            (std::vector<std::string>{
                "Ambrel plugin: Missing zel/front/scene for scroll element bare",
                "Ambrel plugin: no prototype or valid group found for element bare",
                "Ambrel plugin: invalid prototype path credits/x*FUNCTION*Elmora for element odd",
                "Ambrel plugin: no prototype or valid group found for element odd"}));
  // Both are still built, as empty containers.
  EXPECT_EQ(children(scroll + "$base_elements"), (std::vector<std::string>{"bare", "odd"}));
  // No tag-0 command after the clear, so neither element asked the pool for geometry.
  EXPECT_TRUE(commands_sent("0 #").empty());  // no geometry was asked for
}

TEST_F(elements_test, more_than_five_ease_points_are_kept_but_five_are_stored) {
  make_scroll();
  std::string points;
  for (int i = 0; i < 7; ++i)
    points += ease("p" + std::to_string(i), value("out_length", std::to_string(10 + i)));
  deliver(element("e", "credits/title", data_of(points)));
  fields(1);
  EXPECT_EQ(gui_errors(), std::vector<std::string>{
                              "Ambrel plugin: More than 5 easepoints for element e, only the "
                              "first 5 will be stored."});
  // Slot 4 holds p4 with out_length 10 + 4 = 14. pause_time and element_alignment, not given, show
  // -1 and 0.5.
  EXPECT_EQ(element_param("e", "ease4_enabled"), "1");
  EXPECT_EQ(element_param("e", "ease4_id"), "p4");
  EXPECT_EQ(element_param("e", "ease4_out_length"), "14");
  EXPECT_EQ(element_param("e", "ease4_pause_time"), "-1");
  EXPECT_EQ(element_param("e", "ease4_element_alignment"), "0.5");
  // The scroll itself knows all seven until the elements are imported again.
  fields(1);
  // p6 is beyond the five stored slots but still takes focus.
  command("SET_FOCUS e p6");
  EXPECT_TRUE(gui_errors().empty());
  // init imports the elements again from the element function, which holds five ease points, so
  // afterwards p6 is unknown while p4 still works.
  press("init");
  fields(2);
  command("SET_FOCUS e p6");
  EXPECT_EQ(gui_errors(),
            std::vector<std::string>{"Ambrel plugin: SET_FOCUS: ease point not found e/p6"});
  command("SET_FOCUS e p4");
  EXPECT_TRUE(gui_errors().empty());
}

TEST_F(elements_test, designer_made_elements_are_imported_with_unique_names) {
  make_scroll();
  fields(1);
  // Containers added by hand under $base_elements, each given credits/line geometry through a
  // tag-0 command.
  for (const char* name : {"base_element_x", "x"}) {
    int c = h.add_container(find(scroll + "$base_elements"), name);
    send("0 #" + std::to_string(c) + "*GEOM SET GEOM*credits/line");
  }
  press("init");
  fields(1);
  // The import yields x for both names, and the duplicate gets the suffix (1).
  EXPECT_EQ(children(scroll + "$base_elements"), (std::vector<std::string>{"x", "x(1)"}));
  // The prototype is read from the geometry the container already had.
  EXPECT_EQ(element_param("x(1)", "prototype"), "credits/line");
  EXPECT_EQ(children(scroll + "$active_elements"),
            (std::vector<std::string>{"active_element_0", "active_element_1"}));
  EXPECT_TRUE(gui_errors().empty());
}

TEST_F(elements_test, imported_elements_are_shown_by_their_own_copies_after_moves) {
  make_scroll();
  fields(1);
  for (const char* name : {"x", "y"}) {
    int c = h.add_container(find(scroll + "$base_elements"), name);
    send("0 #" + std::to_string(c) + "*GEOM SET GEOM*" +
         (name == std::string("x") ? "credits/title" : "credits/line"));
  }
  press("init");
  fields(2);
  // Title text is 200 / 10 = 20 x's and line text is 100 / 10 = 10.
  const std::string title(20, 'x'), line(10, 'x');
  auto text = [&](int i) { return get(copy(i) + "$block$shape*GEOM*TEXT"); };
  ASSERT_EQ(text(0), title);
  // Moving y to index 0 changes what the copies show: copy 0 now carries the line.
  command("MOVE_ELEMENT y 0");
  fields(1);
  EXPECT_EQ(text(0), line);
  EXPECT_EQ(text(1), title);
  // Removing y leaves one copy, which shows x's title.
  command("REMOVE_ELEMENT y");
  fields(1);
  EXPECT_EQ(children(scroll + "$active_elements"), std::vector<std::string>{"active_element_0"});
  EXPECT_EQ(text(0), title);
  EXPECT_TRUE(gui_errors().empty());
}

TEST_F(elements_test, building_and_moving_elements_asks_the_host_linearly_often) {
  // The sibling steps and validity checks of building n elements and of moving the first one
  // last: about proportional to n, where stepping from the first sibling per element costs n².
  auto walk_calls = [&](int n) {
    // Each run starts from a fresh host and fixture, so counts do not carry over between runs.
    h.reset();
    SetUp();
    make_scroll();
    fields(1);
    std::string list;
    for (int i = 0; i < n; ++i) list += element("e" + std::to_string(i), "credits/line");
    h.calls.clear();
    deliver(list);
    fields(2);
    command("MOVE_ELEMENT e0 " + std::to_string(n));
    fields(1);
    size_t walked = 0;
    // Only sibling steps and validity checks are counted.
    for (const auto& c : h.calls)
      if (c.name == "_api__container_next" || c.name == "_api__object_valid") ++walked;
    h.calls.clear();
    EXPECT_EQ(children(scroll + "$base_elements").back(), "e0");
    return walked;
  };
  const size_t small = walk_calls(20), large = walk_calls(80);
  // Four times the elements may cost up to six times the calls; a walk from the first sibling
  // would cost about 4² = 16 times.
  EXPECT_LT(large, 6 * small) << small << " and " << large;
}

TEST_F(elements_test, reload_builds_every_element_again_from_its_prototype) {
  make_scroll();
  deliver(element("a", "credits/line") + element("b", "credits/title"));
  fields(2);
  const int a = find(base("a"));
  // A container under $prototypes that no element uses.
  h.ensure_path(scroll + "$prototypes$stray");
  press("reload");
  // Right after reload only the three top groups remain; the elements come back on the next field.
  EXPECT_EQ(children(scroll),
            (std::vector<std::string>{"prototypes", "base_elements", "active_elements"}));
  fields(1);
  EXPECT_EQ(children(scroll + "$base_elements"), (std::vector<std::string>{"a", "b"}));
  // a has a new id, so it was built again, and $prototypes holds only the two in use, without
  // stray.
  EXPECT_NE(find(base("a")), a);
  EXPECT_EQ(children(scroll + "$prototypes"),
            (std::vector<std::string>{"geom_credits_line", "geom_credits_title"}));
}

}  // namespace
}  // namespace ambrel_testing
