/*
 * Tests the zelutil helpers against the simulated host of sdk_host_test. Each test builds
 * containers and probe function instances through the fixture, runs a helper, some of them inside
 * an instance so that "local" and "own" lookups have a context, and checks the result along with
 * the host's record of sent commands, API calls and log lines. In the command log a leading 0
 * marks a command sent without an answer and a leading 1 a query. The last group uses a second
 * fixture for directors and animation channels.
 */
#include "sdk/zelutil.h"

#include "sdk/animation.h"
#include "sdk/plugin_parameter.h"
#include "sdk/scene.h"
#include "sdk_host_test.h"

#include <stdexcept>

namespace {

using sdk_test::sdk_host_test;

class zelutil_test : public sdk_host_test {
 protected:
  // The command log since the last call.
  std::vector<std::string> commands() {
    std::vector<std::string> out;
    // Swapping with an empty vector returns the log and empties it, so each call sees only what
    // was sent since the last one.
    out.swap(h.command_log);
    return out;
  }
};

TEST_F(zelutil_test, the_command_channel_adds_its_prefixes) {
  container("$a");
  set("$a*NAME", "x");  // through the fixture
  h.command_log.clear();
  zelutil::send_command("$x*ACTIVE SET 0");
  EXPECT_EQ(zelutil::send_query("$x*ACTIVE GET"), "0");
  EXPECT_EQ(zelutil::get_value("MAIN*CONFIGURATION*VIDEO*OUTPUT"), "PAL");
  // send_command sends with 0, send_query with 1, and get_value adds GET to the path and asks with
  // 1.
  EXPECT_EQ(commands(), (std::vector<std::string>{"0 $x*ACTIVE SET 0", "1 $x*ACTIVE GET",
                                                  "1 MAIN*CONFIGURATION*VIDEO*OUTPUT GET"}));
}

TEST_F(zelutil_test, scene_objects_come_from_the_command_root) {
  const std::string scene = ref(h.current_scene);
  // Off air the commands go to EDITOR*1, on air to RENDERER.
  EXPECT_EQ(zelutil::command_root(), "EDITOR*1");
  EXPECT_EQ(zelutil::current_scene_object(), scene);
  EXPECT_EQ(zelutil::layer_scene_object(""), scene);
  h.on_air = true;
  EXPECT_EQ(zelutil::command_root(), "RENDERER");
  EXPECT_EQ(zelutil::layer_scene_object("MAIN"), scene);
  log();
  EXPECT_EQ(zelutil::layer_scene_object("FRONT"), "NOSCENE");  // nothing on that layer
  EXPECT_EQ(log(), "Couldn't get scene name\n");
  // The empty layer name still gets its star, giving EDITOR*1* GET_OBJECT.
  EXPECT_EQ(commands(), (std::vector<std::string>{"1 EDITOR*1 GET_OBJECT", "1 EDITOR*1* GET_OBJECT",
                                                  "1 RENDERER*MAIN GET_OBJECT",
                                                  "1 RENDERER*FRONT GET_OBJECT"}));
}

TEST_F(zelutil_test, references_name_objects_by_id) {
  const int a = container("$a");
  const int instance = probe("$a");
  const int geometry = h.set_geometry(container("$b"), "Text");
  EXPECT_EQ(zelutil::object_reference(CONTAINER(a)), ref(a));
  // Both an unset container and an unknown id give the same marker.
  EXPECT_EQ(zelutil::object_reference(CONTAINER()), "[INVALID_OBJECT]");
  EXPECT_EQ(zelutil::object_reference(CONTAINER(999999)), "[INVALID_OBJECT]");
  std::string own, scene, geom;
  inside(instance, [&] {
    own = zelutil::local_container_reference();
    scene = zelutil::local_scene_reference();
    geom = zelutil::local_geometry_reference();
  });
  EXPECT_EQ(own, ref(a));
  EXPECT_EQ(scene, ref(h.current_scene));
  // The own container $a has no geometry.
  EXPECT_EQ(geom, "LOCAL_GEOM_INVALID");
  const int on_b = probe("$b");
  inside(on_b, [&] { geom = zelutil::local_geometry_reference(); });
  EXPECT_EQ(geom, ref(geometry));
  EXPECT_EQ(zelutil::deny_browse_up_suffix(true), ":denybrowseup");
  EXPECT_EQ(zelutil::deny_browse_up_suffix(false), "");
}

TEST_F(zelutil_test, the_edited_object_is_set_on_the_own_scene) {
  const int instance = probe("$a");
  h.command_log.clear();
  inside(instance, [] { zelutil::set_edited_object("#12"); });
  // Sent with 0, so no answer is awaited.
  EXPECT_EQ(commands(), std::vector<std::string>{"0 " + ref(h.current_scene) +
                                                 "*EDITED_OBJECT SET #12"});
}

TEST_F(zelutil_test, container_part_ends_at_the_first_star_after_the_indicator) {
  const struct {
    const char* path;
    const char* part;
  } table[] = {{"$a$b*GEOM*TEXT", "$a$b"},
               {"#12*FUNCTION*Text", "#12"},
               {"$a$b", "$a$b"},
               {"SCENE*#7*FUNCTION*x", "SCENE*#7"},
               {"#3*TREE*$a*GEOM", "#3"}};
  for (const auto& row : table) EXPECT_EQ(zelutil::container_part(row.path), row.part) << row.path;
  log();
  EXPECT_EQ(zelutil::container_part("GEOM*TEXT"), "");
  // Without an indicator the result is empty and the path is logged.
  EXPECT_EQ(log(), "No container indicator ($ or #) in GEOM*TEXT\n");
}

TEST_F(zelutil_test, nth_word_needs_a_blank_behind_the_word) {
  const struct {
    const char* text;
    int n;
    const char* word;
  } table[] = {{"a b c ", 3, "c"}, {"a b c", 3, ""}, {"a b c ", 1, "a"}, {"a b c ", 4, ""},
               {"a b c ", 0, ""},  {"a b c ", -1, ""}, {"", 1, ""},       {"PAL 1 59.94 x", 3, "59.94"}};
  for (const auto& row : table)
    EXPECT_EQ(zelutil::nth_word(row.text, row.n), row.word) << "'" << row.text << "' " << row.n;
}

TEST_F(zelutil_test, container_paths_and_index_paths_climb_to_the_top) {
  container("$top$first");
  container("$top$second$x");
  container("$top$second$y");
  const int y = container("$top$second$y");
  const int z = container("$top$second$y$z");
  EXPECT_EQ(zelutil::get_container_name(CONTAINER(y)), "y");
  EXPECT_EQ(zelutil::prepend_container_path(CONTAINER(y), "*GEOM"), "$top$second$y*GEOM");
  // sibling_index is the 1-based position among siblings, as text: y is the second child of
  // $second; an unset container gives "0".
  EXPECT_EQ(zelutil::sibling_index(CONTAINER(y)), "2");
  EXPECT_EQ(zelutil::sibling_index(CONTAINER()), "0");
  // top is the first root, second the second child of top, y the second child of second, z the
  // first child of y.
  EXPECT_EQ(zelutil::container_index_path(CONTAINER(z)), "1/2/2/1");
  const int instance = probe("$top$second$y");
  std::string path, index_path;
  inside(instance, [&] {
    path = zelutil::local_container_path();
    index_path = zelutil::local_container_index_path();
  });
  EXPECT_EQ(path, "$top$second$y");
  EXPECT_EQ(index_path, "1/2/2");
  // An unknown id throws instead of returning an empty name.
  EXPECT_THROW(zelutil::get_container_name(CONTAINER(999999)), zelutil::name_lookup_failure);
}

TEST_F(zelutil_test, index_paths_and_parents_climb_out_of_merged_objects) {
  const int holder = container("$holder");
  container("$other");
  const int top = h.add_container(-1, "object");
  h.find_container(top)->merged_top = true;
  h.find_container(top)->holder = holder;
  // The merged object is linked both ways: it names its holder and the holder lists it.
  h.find_container(holder)->merged.push_back(top);  // the holder's list of its merged objects
  const int inner = h.add_container(top, "inner");
  // Climbing out of the merged top reaches its holder, the first root, so the path is 1/1/1.
  EXPECT_EQ(zelutil::container_index_path(CONTAINER(inner)), "1/1/1");
  // The name path stops at the top of the merged object.
  EXPECT_EQ(zelutil::prepend_container_path(CONTAINER(inner), ""), "$object$inner");
  CONTAINER c(top);
  zelutil::parent_container(c);
  // The parent of a merged top is its holder.
  EXPECT_EQ(c.get_id(), holder);
  c.set_id(inner);
  zelutil::parent_container(c);
  EXPECT_EQ(c.get_id(), top);
}

TEST_F(zelutil_test, searches_go_depth_first) {
  const int top = container("$top");
  container("$top$a$deep");
  container("$top$b");
  const int deep = container("$top$a$deep");
  probe("$top$a$deep");
  probe("$top$b");
  CONTAINER found;
  // $top$a is searched down to $top$a$deep before $top$b is reached, so deep is found although $b
  // also has a probe.
  ASSERT_TRUE(zelutil::find_container_with_function(sdk_probe::name, CONTAINER(top), found));
  EXPECT_EQ(found.get_id(), deep);
  EXPECT_FALSE(zelutil::find_container_with_function("Missing", CONTAINER(top), found));
  EXPECT_TRUE(zelutil::has_function(CONTAINER(deep), sdk_probe::name));
  // has_function looks only at the container itself, not at what lies below it.
  EXPECT_FALSE(zelutil::has_function(CONTAINER(top), sdk_probe::name));
}

TEST_F(zelutil_test, the_subtree_walk_goes_depth_first_and_keeps_out_of_merged_objects) {
  const int top = container("$top");
  const int a = container("$top$a");
  const int deep = container("$top$a$deep");
  const int b = container("$top$b");
  container("$beside");
  const int merged = h.add_container(-1, "object");
  h.find_container(merged)->merged_top = true;
  h.find_container(merged)->holder = a;
  h.find_container(a)->merged.push_back(merged);
  h.add_container(merged, "inner");
  const auto walk = [](int start) {
    std::vector<int> visited;
    zelutil::walk_subtree(CONTAINER(start),
                          [&](const CONTAINER& c) { visited.push_back(c.get_id()); });
    return visited;
  };
  // Pre-order: a and everything below it come before b; the merged object held by a and its child
  // are not entered, and $beside is not below top.
  EXPECT_EQ(walk(top), (std::vector<int>{top, a, deep, b}));
  EXPECT_EQ(walk(deep), (std::vector<int>{deep}));
}

TEST_F(zelutil_test, field_ids_are_requested_from_every_function_depth_first) {
  const int top = container("$top");
  const int a = container("$top$a");
  const int b = container("$top$b");
  probe("$top");
  probe("$top$a");
  probe("$top$b");
  h.command_log.clear();
  zelutil::request_field_ids(CONTAINER(top));
  const std::string tail = "*FUNCTION*SdkProbe*field_id GET";
  // One query per probe, in depth-first order, each sent with 0.
  EXPECT_EQ(commands(), (std::vector<std::string>{"0 " + ref(top) + tail, "0 " + ref(a) + tail,
                                                  "0 " + ref(b) + tail}));
}

TEST_F(zelutil_test, activation_reaches_the_first_child_only) {
  const int c = container("$c");
  const int first = container("$c$first");
  const int second = container("$c$second");
  for (int id : {c, first, second}) h.find_container(id)->active = false;
  zelutil::set_active_and_first_child(CONTAINER(c), true);
  EXPECT_TRUE(h.find_container(c)->active);
  EXPECT_TRUE(h.find_container(first)->active);
  EXPECT_FALSE(h.find_container(second)->active);
  zelutil::set_active_and_first_child(CONTAINER(c), false);
  EXPECT_FALSE(h.find_container(c)->active);
  // Deactivation clears only the container itself; the first child stays active.
  EXPECT_TRUE(h.find_container(first)->active);
  calls();
  zelutil::set_active_and_first_child(CONTAINER(), true);
  // An unset container stops after the validity check.
  EXPECT_EQ(calls(), std::vector<std::string>{"_api__object_valid(-1)"});
}

TEST_F(zelutil_test, geometry_rebuilds_walk_the_tree) {
  const int top = container("$top");
  const int g1 = h.set_geometry(top, "Text");
  container("$top$plain");
  const int g2 = h.set_geometry(container("$top$plain$t"), "Text");
  calls();
  zelutil::rebuild_geometry_tree(CONTAINER(top));
  std::vector<std::string> rebuilt;
  for (const std::string& c : calls())
    if (c.rfind("_api__rebuild_geom", 0) == 0) rebuilt.push_back(c);
  // Both geometries are rebuilt in tree order; $top$plain, which has none, adds nothing.
  EXPECT_EQ(rebuilt, (std::vector<std::string>{"_api__rebuild_geom(" + std::to_string(g1) + ")",
                                               "_api__rebuild_geom(" + std::to_string(g2) + ")"}));
}

TEST_F(zelutil_test, new_containers_and_materials_hang_below_the_own_container) {
  const int own = container("$own");
  const int instance = probe("$own");
  CONTAINER made;
  bool ok = false;
  inside(instance, [&] { ok = zelutil::create_named_container("group", made); });
  ASSERT_TRUE(ok);
  // The new container hangs under the probe's own container.
  EXPECT_EQ(h.find_container(own)->children, std::vector<int>{made.get_id()});
  EXPECT_EQ(h.find_container(made.get_id())->name, "group");
  OBJECT material;
  calls();
  zelutil::create_default_material(made, material);
  EXPECT_TRUE(material.valid());
  const std::string id = std::to_string(made.get_id());
  // The material is created under the container, fetched into the OBJECT and then checked for
  // validity.
  EXPECT_EQ(calls(), (std::vector<std::string>{"_api__container_create_material(" + id + ", \"MATERIAL*\")",
                                               "_api__container_get_material(" + id + ", &-1)",
                                               "_api__object_valid(" + std::to_string(material.get_id()) + ")"}));
}

TEST_F(zelutil_test, the_scene_tree_prints_from_the_topmost_container) {
  container("$top$a$a1");
  container("$top$b");
  const int instance = probe("$top$a$a1");
  log();
  inside(instance, [] { zelutil::dump_scene_tree(); });
  // The dump starts at the topmost ancestor, not at the own $top$a$a1, and indents two blanks per
  // level.
  EXPECT_EQ(log(), "top\n  a\n    a1\n  b\n");
}

TEST_F(zelutil_test, the_local_function_is_found_by_its_data_block) {
  probe("$own");
  const int second = probe("$own");
  FUNCTION found;
  void* block = inst(second).data();
  inside(second, [&] { zelutil::get_local_function(block, found); });
  // The instance is found by comparing data blocks.
  EXPECT_EQ(found.get_id(), second);
  int dummy = 0;
  inside(second, [&] { zelutil::get_local_function(&dummy, found); });
  EXPECT_FALSE(found.valid());
  EXPECT_EQ(log(), "");  // the list ended before 16 places
  for (int i = 0; i < 15; ++i) probe("$own");
  // Fifteen more probes make seventeen, past the 16 places, so the failed search now logs.
  inside(second, [&] { zelutil::get_local_function(&dummy, found); });
  EXPECT_EQ(log(), "get_local_function: not found\n");
}

TEST_F(zelutil_test, local_function_parameters_and_geometry_texts_are_written) {
  const int instance = probe("$own");
  PLUGIN_PARAMETER record(sdk_probe::name, "text");
  log();
  inside(instance, [&] {
    zelutil::set_local_function_parameter(record, sdk_probe::name, "from inside");
    zelutil::set_local_function_parameter(record, "Missing", "x");
  });
  EXPECT_EQ(get("$own*FUNCTION*SdkProbe*text"), "from inside");
  // An unknown function only logs; the parameter is not written.
  EXPECT_EQ(log(), "Missing function not valid!\n");  // no changed callback either
  // 0 means there was no geometry to write to; 1 below means the text was set.
  EXPECT_EQ(zelutil::set_geometry_text("no geometry", CONTAINER(container("$own"))), 0);
  h.set_geometry(container("$own"), "Text");
  EXPECT_EQ(zelutil::set_geometry_text("Hello", CONTAINER(container("$own"))), 1);
  EXPECT_EQ(get("$own*GEOM*TEXT"), "Hello");
}

TEST_F(zelutil_test, the_output_field_rate_follows_the_video_output) {
  const struct {
    const char* output;
    const char* user_defined;
    double rate;
  } table[] = {{"PAL", "", 50},
               {"NTSC", "", 60},
               {"1080i_NTSC_SD", "", 60},
               {"HD1080", "", 50},
               {"USER_DEFINED", "1920 1080 59.94 i", 59.94},
               {"USER_DEFINED", "1920 1080 59.94", 50},  // no blank behind the third word
               {"USER_DEFINED", "1920 1080 fast i", 50},
               {"USER_DEFINED", "1920 1080 30x i", 50},
               {"user_defined", "1920 1080 25 i", 50}};
  for (const auto& row : table) {
    h.config["MAIN*CONFIGURATION*VIDEO*OUTPUT"] = row.output;
    h.config["MAIN*CONFIGURATION*VIDEO*USER_DEFINED"] = row.user_defined;
    EXPECT_EQ(zelutil::output_field_rate(), row.rate) << row.output << " " << row.user_defined;
  }
}

TEST_F(zelutil_test, latin1_conversion_replaces_what_it_cannot_hold) {
  // One Latin-1 byte per character; 0x20AC has none and becomes '?'.
  EXPECT_EQ(zelutil::utf8_to_latin1("a\xC3\xA9\xE2\x82\xAC"), "a\xE9?");
  EXPECT_EQ(zelutil::latin1_to_utf8("a\xE9"), "a\xC3\xA9");
  EXPECT_EQ(zelutil::latin1_to_utf8(""), "");
}

TEST_F(zelutil_test, the_font_code_is_asked_once_and_chooses_the_text_coding) {
  h.config["MAIN*CONFIGURATION*FONT_CODE"] = "DEFAULT";
  h.command_log.clear();
  // The answer is kept after the first call, so a run where another test asked first cannot check
  // the query.
  if (zelutil::font_code() != "DEFAULT")
    GTEST_SKIP() << "an earlier test in this process asked for the font code first";
  h.config["MAIN*CONFIGURATION*FONT_CODE"] = "UTF_8";
  // The config now says UTF_8, but the answer kept from the first call is returned and no second
  // query is sent.
  EXPECT_EQ(zelutil::font_code(), "DEFAULT");
  EXPECT_EQ(commands(), std::vector<std::string>{"1 MAIN*CONFIGURATION*FONT_CODE GET"});
  // With DEFAULT the font text is Latin-1.
  EXPECT_EQ(zelutil::utf8_to_font_text("\xC3\xA9"), "\xE9");
  EXPECT_EQ(zelutil::font_text_to_utf8("\xE9"), "\xC3\xA9");
}

}  // namespace

namespace {

using sdk_test::sdk_host_test;

class zelutil_scene_test : public sdk_host_test {};

TEST_F(zelutil_scene_test, directors_are_found_on_the_own_stage) {
  const int instance = probe("$own");
  DIRECTOR director;
  // missing starts true so that the false result must come from find_director.
  bool found = false, missing = true;
  inside(instance, [&] {
    found = zelutil::find_director("Default", director);
    DIRECTOR other;
    missing = zelutil::find_director("Nowhere", other);
  });
  EXPECT_TRUE(found);
  EXPECT_TRUE(director.valid());
  EXPECT_FALSE(missing);
}

TEST_F(zelutil_scene_test, function_channels_are_made_once) {
  const FUNCTION function(probe("$own"));
  // A function's channels animate its parameters.
  EXPECT_FALSE(zelutil::get_function_channel(function, "count").valid());
  const CHANNEL made = zelutil::create_function_channel(function, "count");
  EXPECT_TRUE(made.valid());
  EXPECT_EQ(zelutil::get_function_channel(function, "count").get_id(), made.get_id());
  // get_or_create returns the existing channel rather than a second one.
  EXPECT_EQ(zelutil::get_or_create_function_channel(function, "count").get_id(), made.get_id());
  const CHANNEL other = zelutil::get_or_create_function_channel(function, "ratio");
  EXPECT_TRUE(other.valid());
  EXPECT_NE(other.get_id(), made.get_id());
  const struct {
    FUNCTION function;
    const char* name;
    const char* error;
  } failures[] = {{FUNCTION(), "count", "create_animation error"},
                  {function, "no_such_parameter", "get_channel error"}};
  for (const auto& row : failures) {
    try {
      zelutil::create_function_channel(row.function, row.name);
      ADD_FAILURE() << "no exception for " << row.name;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), row.error);
    }
  }
}

}  // namespace
