/*
 * Tests of saved objects merged below a holder container, partial path search, scene tree
 * references, animation keys, directors and the video board's channel values. The fixture loads
 * Probe. design_logo builds an object in a scene of its own and saves it in object_pool under
 * "MyDir/MyLogo". A "GEOM SET GEOM*MyDir/MyLogo" command then copies that object below a
 * container, where the plain tree walks skip it and the _2 walks reach it. Later tests use the
 * stage_store and video_board singletons, both directly and through commands, and compare the
 * answers.
 */
#include "zelhost/objects.h"

#include "host_test.h"
#include "zelhost/stage.h"

#include <string>
#include <vector>

namespace {

using zelhost::object_pool;
using zelhost::stage_store;
using zelhost::video_board;

class objects_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    load("Probe");
  }
  // "#" plus an id is the reference form that commands accept as a path.
  std::string ref(int id) const { return "#" + std::to_string(id); }
  std::string scene() const { return ref(h.current_scene); }
  // An object designed in a scene of its own: "object" with a Probe on it and a child "label".
  int design_logo() {
    int designer = h.new_scene("Logo");
    int top = h.add_container(-1, "object", designer);
    h.add_container(top, "label", designer);
    int probe = h.add_function(top, "Probe");
    // The saved object carries count 9 and label "logo", so every copy inits with 9.
    h.set_parameter(inst(probe), "count", "9", false);
    h.set_parameter(inst(probe), "label", "logo", false);
    object_pool::get().save("MyDir/MyLogo", top);
    return top;
  }
  // Applies one container step to a copy of id and returns where it lands, which is -1 when there
  // is nothing there.
  int walk(int id, int (*step)(int*)) {
    step(&id);
    return id;
  }
};

TEST_F(objects_test, geom_set_merges_a_copy_of_the_saved_object_below_the_container) {
  design_logo();
  int slot = container("$show$slot");
  log();
  // The location is "GEOM*" followed by the name the object was saved under.
  EXPECT_TRUE(send("0 " + ref(slot) + "*GEOM SET GEOM*MyDir/MyLogo").ok);
  EXPECT_EQ(log(), "probe: init 9\n") << "the copy starts with the saved values";

  std::vector<int> tops = h.merged_below(slot);
  ASSERT_EQ(tops.size(), 1u);
  int top = tops[0];
  EXPECT_EQ(h.find_container(top)->name, "object");
  // Only the _2 walks cross between holder and merged top; the plain ones stop at the boundary.
  EXPECT_EQ(walk(slot, _api__container_level_down_2), top);
  EXPECT_EQ(walk(slot, _api__container_level_down), -1) << "the object is no child of its own";
  EXPECT_EQ(walk(top, _api__container_level_up), -1);
  EXPECT_EQ(walk(top, _api__container_level_up_2), slot);
  // A path through the holder still reaches into the merged copy.
  EXPECT_EQ(h.find_path("$show$slot$object$label"), h.find_container(top)->children.at(0));
  EXPECT_EQ(get("$show$slot$object*FUNCTION*Probe*label"), "logo");
  int geometry = -1;
  // The holder's geometry is a valid object.
  EXPECT_EQ(_api__container_get_geometry(slot, &geometry), 1);
  EXPECT_EQ(_api__object_valid(geometry), 1);
  EXPECT_EQ(h.find_scene(h.current_scene)->tops.size(), 1u) << "a merged top is no top of the scene";
}

TEST_F(objects_test, a_new_object_replaces_the_merged_one_and_deleting_the_holder_deletes_it) {
  design_logo();
  int slot = container("$slot");
  send("0 " + ref(slot) + "*GEOM SET GEOM*MyDir/MyLogo");
  int first = h.merged_below(slot).at(0);
  log();
  send("0 " + ref(slot) + "*GEOM SET GEOM*MyDir/MyLogo");
  // A second merge cleans up the first copy's Probe before the new copy's init runs.
  EXPECT_EQ(log(), "probe: cleanup\nprobe: init 9\n");
  EXPECT_EQ(h.find_container(first), nullptr);
  ASSERT_EQ(h.merged_below(slot).size(), 1u);
  int second = h.merged_below(slot).at(0);
  h.delete_container(slot);
  // Deleting the holder also deletes the merged copy.
  EXPECT_EQ(h.find_container(second), nullptr);
  EXPECT_EQ(log(), "probe: cleanup\n");
}

TEST_F(objects_test, an_unknown_location_is_refused_and_changes_nothing) {
  design_logo();
  int slot = container("$slot");
  // Three locations: an unknown saved name, a name without the "GEOM*" prefix, and an empty one.
  for (const char* location : {"GEOM*Nothing", "MyDir/MyLogo", ""}) {
    auto r = send("1 " + ref(slot) + "*GEOM SET " + location);
    EXPECT_FALSE(r.ok) << location;
    EXPECT_EQ(r.answer.rfind("ERROR ", 0), 0u) << r.answer;
  }
  EXPECT_TRUE(h.merged_below(slot).empty());
  // A refused SET leaves the geometry at -1.
  EXPECT_EQ(h.find_container(slot)->geometry, -1);
  // A holder id that does not exist is refused as well.
  EXPECT_FALSE(send("1 #999999*GEOM SET GEOM*MyDir/MyLogo").ok);
}

TEST_F(objects_test, names_are_searched_below_the_running_instance_then_in_the_scene) {
  design_logo();
  int current = container("$show$toggle$holder$current");
  container("$elsewhere$current");
  send("0 " + ref(current) + "*GEOM SET GEOM*MyDir/MyLogo");
  int top = h.merged_below(current).at(0);
  // Both containers named "current" match the partial path, but only the one holding the merge has
  // an "object" below it.
  EXPECT_EQ(send("1 $current$object GET_OBJECT").answer, ref(top));
  // "$holder$current" finds $show$toggle$holder$current even though $holder is not at the root.
  EXPECT_EQ(send("1 $holder$current GET_OBJECT").answer, ref(current));
  EXPECT_FALSE(send("1 $current$nothing GET_OBJECT").ok);
  EXPECT_EQ(h.search_path("$object$label"), h.find_container(top)->children.at(0));
  EXPECT_EQ(_api__get_objectid("$current$object", "", 2), top);
}

TEST_F(objects_test, a_scene_tree_path_may_name_its_container_by_reference) {
  int probe = function("$a", "Probe");
  int a = h.find_path("$a");
  // A path of scene reference, then TREE, then container reference reaches the Probe's count,
  // which is still the default 7.
  EXPECT_EQ(send("1 " + scene() + "*TREE*" + ref(a) + "*FUNCTION*Probe*count GET").answer, "7");
  EXPECT_EQ(send("1 " + scene() + "*TREE*" + ref(a) + " GET_OBJECT").answer, ref(a));
  int other = h.new_scene("Other");
  // The reference must belong to the scene that is named; an instance id does not name a
  // container.
  EXPECT_FALSE(send("1 " + ref(other) + "*TREE*" + ref(a) + " GET_OBJECT").ok);
  EXPECT_FALSE(send("1 " + scene() + "*TREE*" + ref(probe) + " GET_OBJECT").ok);
}

TEST_F(objects_test, key_update_keys_the_property_set_last_and_properties_show_the_animation) {
  int c = container("$c");
  const std::string at = ref(c);
  // A fresh container lists only TRANSFORMATION.
  EXPECT_EQ(send("1 " + at + "*PROPERTIES GET").answer, "TRANSFORMATION");
  EXPECT_FALSE(send("1 " + at + "*ANIMATION*KEY UPDATE 0").ok) << "nothing set yet";
  send("0 " + at + "*TRANSFORMATION*POSITION SET 0 0 1");
  // Keys at 0 and at 1 are made; then UPDATE at 0 overwrites the first key with z 0, so both keys
  // end with z 0.
  send("0 " + at + "*ANIMATION*KEY UPDATE 0");
  send("0 " + at + "*TRANSFORMATION*POSITION SET 0 0 0");
  send("0 " + at + "*ANIMATION*KEY UPDATE 1");
  send("0 " + at + "*ANIMATION*KEY UPDATE 0");
  stage_store& s = stage_store::get();
  zelhost::animation* a = s.animation_of(h.sub_object(c, 3), false);
  ASSERT_NE(a, nullptr);
  zelhost::channel* ch = s.channel_named(*a, "POSITION", false);
  ASSERT_NE(ch, nullptr);
  ASSERT_EQ(ch->keys.size(), 2u) << "a key at the same time is updated, not added";
  for (int k : ch->keys) EXPECT_EQ(s.keys[k].xyz[2], 0.0f);

  // After alpha is attached, set and keyed, PROPERTIES lists ALPHA and then ANIMATION.
  send("0 " + at + "*ALPHA SET ALPHA*Alpha");
  send("0 " + at + "*ALPHA*ALPHA SET 0");
  send("0 " + at + "*ANIMATION*KEY UPDATE 0");
  EXPECT_EQ(get(at + "*ALPHA*ALPHA"), "0");
  EXPECT_EQ(send("1 " + at + "*PROPERTIES GET").answer, "TRANSFORMATION ALPHA ANIMATION");
  EXPECT_FALSE(send("1 " + at + "*ALPHA SET ALPHA*Other").ok);

  // The answer is a "#" reference to the animation; deleting it empties ANIMATION and drops it
  // from PROPERTIES.
  std::string animation = send("1 " + at + "*ANIMATION GET").answer;
  ASSERT_EQ(animation.rfind("#", 0), 0u);
  EXPECT_TRUE(send("0 " + animation + " DELETE").ok);
  EXPECT_EQ(send("1 " + at + "*ANIMATION GET").answer, "");
  EXPECT_EQ(send("1 " + at + "*PROPERTIES GET").answer, "TRANSFORMATION ALPHA");
}

TEST_F(objects_test, the_visibility_keys_answer_their_times) {
  int c = container("$c");
  stage_store& s = stage_store::get();
  // Keys are added through the store directly, at times 0 and 2.5.
  zelhost::channel* ch = s.channel_named(*s.animation_of(c, true), "VISIBLE", true);
  s.add_key(*ch, 0);
  s.add_key(*ch, 2.5);
  // Keys are numbered from 1: key 2 is at 2.5 and key 3 does not exist. $d has no animation at
  // all.
  EXPECT_EQ(get(ref(c) + "*ANIMATION*VISIBLE*KEY*2*TIME"), "2.5");
  EXPECT_EQ(get(ref(c) + "*ANIMATION*VISIBLE*KEY*3*TIME").rfind("ERROR", 0), 0u);
  EXPECT_EQ(get(ref(container("$d")) + "*ANIMATION*VISIBLE*KEY*1*TIME").rfind("ERROR", 0), 0u);
}

TEST_F(objects_test, directors_start_in_reverse_show_a_named_event_and_name_what_is_missing) {
  const std::string dir = scene() + "*STAGE*DIRECTOR*Default";
  // EVENT ADD answers a reference to the new event, which is then named so that SHOW can find it
  // by name.
  std::string stop = send("1 " + dir + "*EVENT ADD 2 STOP").answer;
  send("0 " + stop + "*NAME SET kestle1");
  send("0 " + dir + " SHOW $kestle1");
  // SHOW moves the director's time to the event's time of 2.
  EXPECT_EQ(get(dir + "*TIME"), "2");
  EXPECT_FALSE(send("0 " + dir + " SHOW $nothing").ok);
  send("0 " + dir + " START REVERSE");
  stage_store::get().advance(0.5);
  // Running in reverse, an advance of 0.5 takes the time from 2 to 1.5.
  EXPECT_EQ(get(dir + "*TIME"), "1.5");
  send("0 " + dir + " CONTINUE REVERSE");
  auto unknown = send("1 " + scene() + "*STAGE*DIRECTOR*Nobody*EVENT GET");
  // The error names the director it could not find.
  EXPECT_EQ(unknown.answer, "ERROR no director Nobody");
}

TEST_F(objects_test, the_video_board_keeps_channel_commands_and_previews) {
  EXPECT_TRUE(send("0 RENDERER*TARGA3200*CHANNEL*3*CLIP_CONTROL STOP").ok);
  // The board keeps each channel's values by property name; the channel index must be a number.
  EXPECT_EQ(video_board::get().channels[3].values["CLIP_CONTROL"], "STOP");
  EXPECT_EQ(get("RENDERER*TARGA3200*CHANNEL*3*CLIP_CONTROL"), "STOP");
  send("0 RENDERER*TARGA3200*CHANNEL*4*CLIP_NAME SET clip1");
  EXPECT_EQ(get("RENDERER*TARGA3200*CHANNEL*4*CLIP_NAME"), "clip1");
  EXPECT_FALSE(send("0 RENDERER*TARGA3200*CHANNEL*x*CLIP_CONTROL STOP").ok);
  EXPECT_TRUE(send("0 RENDERER PREVIEW " + scene() + " TARGA").ok);
  // The preview is recorded with its scene reference and target.
  EXPECT_EQ(video_board::get().previews, std::vector<std::string>{scene() + " TARGA"});
}

}  // namespace
