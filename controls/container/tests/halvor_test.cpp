/*
 * Drives Halvor through a test host: a hub Elmora on $show and Halvor on $show$box with field id
 * "box". Each test sets Halvor's parameters, then reads the hub's LIST answer, sends ON ... SET or
 * GET requests, and checks the container, the commands recorded since a mark and the log. The
 * listings show the triplet rules at work: axes that are not exposed are locked, a stop keyframe
 * moves the field, and names that are not recognized are only logged.
 */
#include "controls/container/container_control.h"

#include "control_plugin_test.h"
#include "zelhost/stage.h"
#include "zelhost/surface.h"

namespace {

using zelhost::param_kind;

// Halvor on $show$box, below a hub on $show, with field id "box".
class halvor_test : public zelhost::testing::control_plugin_test {
 protected:
  void SetUp() override {
    control_plugin_test::SetUp();
    hub = function("$show", "Elmora");
    box = h.ensure_path("$show$box");
    halvor = function("$show$box", "Halvor");
    set_param(halvor, "field_id", "box");
    // Reads the log once so that a test's later log() call shows only what the test itself caused.
    log();
  }
  zelhost::container& c() { return *h.find_container(box); }
  std::string own() { return ref(box); }
  // A key named name on the container's rotation animation, holding the values.
  zelhost::keyframe& rotation_key(const std::string& name, float x, float y, float z) {
    // Both lookups pass true to create the rotation animation and its ROTATION channel when
    // missing, so the key can be added on a fresh container.
    zelhost::stage_store& s = zelhost::stage_store::get();
    zelhost::animation* a = s.animation_of(h.sub_object(box, zelhost::code_rotation), true);
    zelhost::keyframe* key = s.add_key(*s.channel_named(*a, "ROTATION", true), 1.0);
    key->name = name;
    key->xyz[0] = x;
    key->xyz[1] = y;
    key->xyz[2] = z;
    // Returned by reference so a test can check the values the hub later writes into the key.
    return *key;
  }
  int hub = -1, box = -1, halvor = -1;
};

TEST_F(halvor_test, registers_the_features_parameters_in_list_order) {
  // The expected parameters in registration order: the two simple features, then for each triplet,
  // in turn, expose, minimum and maximum for each axis, followed by the feature's keyframe string.
  std::vector<expected_parameter> own = {{"active", "Expose Visibility", param_kind::boolean, "0"},
                                         {"geom", "Expose Object", param_kind::boolean, "0"}};
  const struct {
    const char* name;
    const char* label;
    const char* min;
    const char* max;
  } features[] = {{"position", "Position", "-1e+06", "1e+06"},
                  {"rotation", "Rotation", "-360", "360"},
                  {"scaling", "Scaling", "0", "1e+06"}};
  for (const auto& f : features) {
    for (const std::string axis : {"x", "y", "z"}) {
      const std::string n = f.name + ("_" + axis), words = axis + " " + f.name;
      own.push_back({n, "Expose " + words, param_kind::boolean, "0"});
      own.push_back({n + "_min", "Minimum " + words, param_kind::floating, f.min});
      own.push_back({n + "_max", "Maximum " + words, param_kind::floating, f.max});
    }
    // The keyframe string is width 32 and at most 256 long, and its label uses the capitalized
    // feature name.
    own.push_back({f.name + std::string("_kframe"), f.label + std::string(" Stop Keyframe"),
                   param_kind::string, "", 32, 256});
  }
  expect_control_registration(
      "Halvor",
      "Bind control of container properties such as transformation and\nvisibility to a Elmora.",
      "This plugin is typically used to give a Pova operator control\nover certain aspects of a "
      "container in the zel scene tree.\n\nThe following container properties can be exposed:\n"
      " - active: Whether the container is visible or not.\n - geom: The geometry shown by the "
      "container.  Expects string of\n    either GEOM*... or BUILTIN*GEOM*...\n - position "
      "(transformation X, Y, Z triplet)\n - rotation (transformation X, Y, Z triplet)\n - scaling "
      "(transformation X, Y, Z triplet)\n",
      own);
  // Whatever the feature's default, every minimum and maximum parameter accepts the full ±1000000
  // range. scaling_z_min defaults to 0, yet can still be set below it.
  for (const char* range : {"position_x_min", "rotation_y_max", "scaling_z_min"}) {
    SCOPED_TRACE(range);
    const auto* r = h.plugin("Halvor")->find_param(range);
    EXPECT_EQ(r->float_min, -1000000.0f);
    EXPECT_EQ(r->float_max, 1000000.0f);
  }
}

TEST_F(halvor_test, exposes_nothing_until_a_property_is_exposed) {
  EXPECT_EQ(request(hub, "LIST"), "");
  // add_fields returns before adding a field while no axis is exposed, whatever the keyframe.
  set_param(halvor, "position_kframe", "k1");  // keyframe mode alone exposes no axis either
  EXPECT_EQ(request(hub, "LIST"), "");
}

TEST_F(halvor_test, visibility_arrives_by_name_and_takes_only_0_and_1) {
  set_param(halvor, "description", "Box: main");
  set_param(halvor, "active", "1");
  // The colon in the description is listed as "&#58;" because colons separate the parts of a
  // listing line.
  EXPECT_EQ(request(hub, "LIST"), "box.active:" + own() + "*ACTIVE:bool::::Box&#58; main\n");
  const size_t from = mark();
  request(hub, "ON box.active SET 0");
  // mark() and commands_since() show that setting the field sent no host command; the container
  // changed through set_named_value alone.
  EXPECT_TRUE(commands_since(from).empty());  // delivered as a named value, not a command
  EXPECT_FALSE(c().active);
  EXPECT_EQ(request(hub, "ON box.active GET"), "0");
  request(hub, "ON box.active SET 1");
  EXPECT_TRUE(c().active);
  // The hub holds the field to what it lists, 0 or 1: nothing else reaches the control.
  for (const char* bad : {"true", "01", "1 ", "", "2"}) {
    SCOPED_TRACE(bad);
    c().active = false;
    request(hub, std::string("ON box.active SET ") + bad);
    EXPECT_FALSE(c().active);
    EXPECT_EQ(param(hub, "error"), std::string("Elmora error. Value '") + bad +
                                       "' refused: field id 'box.active' takes 0 or 1.\n");
  }
}

TEST_F(halvor_test, the_geometry_field_is_written_by_the_hub) {
  set_param(halvor, "geom", "1");
  set_param(halvor, "active", "1");
  // With no description set, the last part of each listing line shows the field id. The geometry
  // field has no extra text, so the hub writes it itself.
  EXPECT_EQ(request(hub, "LIST"), "box.active:" + own() + "*ACTIVE:bool::::box\n" +
                                      "box.geom:" + own() + "*GEOM:geom::::box\n");
  // The written value names a built-in geometry; the check follows the container's geometry to an
  // instance of the Rectangle plug-in.
  request(hub, "ON box.geom SET BUILT_IN*GEOM*Rectangle");
  ASSERT_NE(h.find_instance(c().geometry), nullptr);
  EXPECT_EQ(h.find_instance(c().geometry)->plugin->name, "Rectangle");
}

TEST_F(halvor_test, an_axis_not_exposed_is_locked_at_its_current_value) {
  c().position[0] = 1.5f;
  c().position[2] = -2;
  set_param(halvor, "position_y", "1");
  set_param(halvor, "position_y_min", "-10");
  set_param(halvor, "position_y_max", "10");
  c().scaling[1] = 2.5f;
  set_param(halvor, "scaling_x", "1");
  set_param(halvor, "scaling_z", "1");
  // Worked case: x is locked at 1.5 and z at -2, while y takes its own range -10..10, so the
  // minima read "1.5 -10 -2" and the maxima "1.5 10 -2". For scaling, the exposed x and z show
  // their defaults 0..1000000, and y is locked at 2.5.
  EXPECT_EQ(request(hub, "LIST"),
            "box.position:" + own() +
                "*TRANSFORMATION*POSITION:triplet:1.5 -10 -2:1.5 10 -2::box\n" + "box.scaling:" +
                own() + "*TRANSFORMATION*SCALING:triplet:0 2.5 0:1000000 2.5 1000000::box\n");
}

TEST_F(halvor_test, triplet_values_arrive_by_name_and_need_three_numbers) {
  set_param(halvor, "position_x", "1");
  const size_t from = mark();
  // Runs of blanks and tabs separate the three numbers, and the GET reads back the clean form.
  request(hub, "ON box.position SET   1\t0 \t 0 ");
  EXPECT_TRUE(commands_since(from).empty());
  EXPECT_EQ(request(hub, "ON box.position GET"), "1 0 0");
  // The hub refuses what the control could not read, an axis moved off its lock and a word
  // after the numbers alike.
  for (const char* bad : {"4 5", "4,5,6", "4 x 6", "4 0 1", "4 0 0 and more"}) {
    SCOPED_TRACE(bad);
    request(hub, std::string("ON box.position SET ") + bad);
    EXPECT_EQ(param(hub, "error"), std::string("Elmora error. Value '") + bad +
                                       "' refused: field id 'box.position' takes three numbers "
                                       "separated by blanks, from -1000000 0 0 to 1000000 0 0.\n");
    EXPECT_EQ(c().position[0], 1.0f);
  }
}

TEST_F(halvor_test, a_stop_keyframe_moves_the_field_onto_the_keyframe_value) {
  zelhost::keyframe& key = rotation_key("k1", 10, 20, 30);
  set_param(halvor, "rotation_z", "1");
  set_param(halvor, "rotation_kframe", "k1");
  const std::string key_value = own() + "*TRANSFORMATION*ROTATION*ANIMATION*KEY*$k1*VALUE";
  // In keyframe mode, x and y are locked at the key's 10 and 20, z offers -360..360, and the field
  // path ends at the key's value.
  EXPECT_EQ(request(hub, "LIST"),
            "box.rotation:" + key_value + ":triplet:10 20 -360:10 20 360::box\n");
  const size_t from = mark();
  request(hub, "ON box.rotation SET 10 20 3");
  // The keyframe field has no extra text, so the hub sends its own SET command to the key. The
  // key's z becomes 3, while the container's rotation stays 0.
  EXPECT_EQ(commands_since(from), (std::vector<std::string>{"1 " + key_value + " SET 10 20 3"}));
  EXPECT_EQ(key.xyz[2], 3.0f);
  EXPECT_EQ(c().rotation[2], 0.0f);

  // With the keyframe cleared, the field goes back to the transformation and arrives by name
  // again, so the container moves and the key keeps 3.
  set_param(halvor, "rotation_kframe", "");
  request(hub, "ON box.rotation SET 0 0 6");
  EXPECT_EQ(c().rotation[2], 6.0f);
  EXPECT_EQ(key.xyz[2], 3.0f);
}

TEST_F(halvor_test, a_keyframe_the_host_does_not_know_reads_as_zero) {
  c().rotation[0] = 45;
  set_param(halvor, "rotation_y", "1");
  set_param(halvor, "rotation_kframe", "missing");
  // The query for an unknown key answers with something that reads as no number, so leading_number
  // gives 0 on every axis. The container's own 45 is not used.
  EXPECT_EQ(
      request(hub, "LIST"),
      "box.rotation:" + own() +
          "*TRANSFORMATION*ROTATION*ANIMATION*KEY*$missing*VALUE:triplet:0 -360 0:0 360 0::box\n");
}

TEST_F(halvor_test, unknown_names_are_logged) {
  struct record {
    const char* name;
    const char* value;
  } r{"active", "1"};
  c().active = false;
  // The record carries the bare name "active" without the container_ prefix, so no feature
  // matches, the container stays hidden and only the log changes.
  h.dispatch(halvor, 200402060, reinterpret_cast<zel_word>(&r), 0);
  EXPECT_FALSE(c().active);
  EXPECT_EQ(log(), "set_field: unknown field id active\n");
}

TEST_F(halvor_test, the_editor_shows_the_ranges_of_exposed_axes_only) {
  set_param(halvor, "rotation_y", "1");
  h.gui_shown.clear();
  h.call_entry(inst(halvor), "PLUGIN_GUI_STATUS");
  // Three triplets with three axes and two ranges each give 18 entries. The order is position x,
  // y, z (0–5), then rotation x (6, 7) and rotation y (8, 9), so only rotation_y shows 1.
  ASSERT_EQ(h.gui_shown.size(), 18u);
  EXPECT_EQ(h.gui_shown[0], "position_x_min=0");
  EXPECT_EQ(h.gui_shown[1], "position_x_max=0");
  EXPECT_EQ(h.gui_shown[8], "rotation_y_min=1");
  EXPECT_EQ(h.gui_shown[9], "rotation_y_max=1");
  EXPECT_EQ(h.gui_shown[10], "rotation_z_min=0");
}

}  // namespace
