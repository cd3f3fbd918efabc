/*
 * Checks the scene model behind the host's container API: optional sub-objects that exist only
 * between create and delete, walks past merged objects, and animations removed with the containers
 * that carry them. Each test builds containers through the host_test helpers after SetUp loads
 * Probe, then calls the _api__ functions directly or sends commands.
 */
#include "zelhost/host.h"

#include "host_test.h"
#include "zelhost/objects.h"
#include "zelhost/stage.h"

#include <string>
#include <vector>

namespace {

using zelhost::stage_store;

class scene_model_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    // The base SetUp runs first so the host exists before Probe is loaded; the tests attach Probe
    // functions by that name.
    load("Probe");
  }
  // The step overwrites id in place and its return code is ignored, so a step that finds nothing
  // shows only through the -1 it writes.
  static int walk(int id, int (*step)(int*)) {
    step(&id);
    return id;
  }
  // Every container a walk with level_down_2 and next reaches below start, depth first.
  static void reach(int start, std::vector<int>& out) {
    // Pre-order: each container is pushed before its subtree, so a merged object and its children
    // come out ahead of the holder's next child.
    for (int id = walk(start, _api__container_level_down_2); id >= 0;
         id = walk(id, _api__container_next)) {
      out.push_back(id);
      reach(id, out);
    }
  }
  // An animation of owner with one channel of two keys.
  static void animate(int owner, const char* channel) {
    stage_store& s = stage_store::get();
    // Passing true creates what a fresh owner lacks, so each call adds one animation with one
    // channel of two keys, which the last test's counts rely on.
    zelhost::animation* a = s.animation_of(owner, true);
    ASSERT_NE(a, nullptr);
    zelhost::channel* c = s.channel_named(*a, channel, true);
    ASSERT_NE(c, nullptr);
    s.add_key(*c, 0);
    s.add_key(*c, 1);
  }
};

TEST_F(scene_model_test, optional_sub_objects_exist_only_between_create_and_delete) {
  int a = container("$a");
  h.ensure_path("$a$b");
  function("$a$b", "Probe");
  struct kind {
    const char* name;
    int code;
    int (*get)(int, int*);
    int (*create)(int);
    int (*remove)(int);
  };
  const kind kinds[] = {
      {"ALPHA", 45, _api__container_get_alpha, _api__container_create_alpha,
       _api__container_delete_alpha},
      {"KEY", 47, _api__container_get_key, _api__container_create_key,
       _api__container_delete_key},
      {"EXPERT", 11, _api__container_get_expert, _api__container_create_expert,
       _api__container_delete_expert},
      {"MASK_SOURCE", 8, _api__container_get_mask, _api__container_create_mask,
       _api__container_delete_mask},
      {"WINDOW_MASK", 104, _api__container_get_window_mask, _api__container_create_window_mask,
       _api__container_delete_window_mask},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    int id = 0;
    // Before create, the getter fails and writes -1, both lookups fail, and a delete has nothing
    // to remove.
    EXPECT_EQ(k.get(a, &id), 0);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(_api__get_objectid("$a", k.name, k.code), -1);
    EXPECT_EQ(_api__get_objectid_from_id(a, k.name, k.code), -1);
    EXPECT_EQ(k.remove(a), 0);

    EXPECT_EQ(k.create(a), 1);
    EXPECT_EQ(k.get(a, &id), 1);
    EXPECT_EQ(_api__object_valid(id), 1);
    EXPECT_EQ(_api__get_objectid("$a", k.name, k.code), id);
    EXPECT_EQ(k.remove(a), 1);
    // Deleting invalidates the id that create handed out, not just the container's link to it.
    EXPECT_EQ(_api__object_valid(id), 0);
    EXPECT_EQ(k.get(a, &id), 0);
  }
  int material = 0;
  EXPECT_EQ(_api__container_get_material(a, &material), 0);
  EXPECT_EQ(_api__container_create_material(a, "MATERIAL*"), 1);
  EXPECT_EQ(_api__container_get_material(a, &material), 1);
  EXPECT_EQ(_api__container_delete_material(a), 1);
  EXPECT_EQ(_api__container_get_material(a, &material), 0);
  // The transformation is always there.
  int position = -1;
  EXPECT_EQ(_api__container_get_position(a, &position), 1);
  EXPECT_EQ(_api__object_valid(position), 1);
  // An alpha property on a container without alpha is refused until the alpha is set up.
  EXPECT_FALSE(send("1 $a*ALPHA*ALPHA GET").ok);
  // Setting the ALPHA object to the Alpha kind creates it, after which its ALPHA property reads
  // back what is set.
  EXPECT_TRUE(send("0 $a*ALPHA SET ALPHA*Alpha").ok);
  EXPECT_TRUE(send("0 $a*ALPHA*ALPHA SET 40").ok);
  EXPECT_EQ(get("$a*ALPHA*ALPHA"), "40");
}

TEST_F(scene_model_test, a_walk_from_a_holder_reaches_its_merged_object_and_its_own_children) {
  int designer = h.new_scene("Logo");
  int object = h.add_container(-1, "object", designer);
  h.add_container(object, "label", designer);
  zelhost::object_pool::get().save("Logo", object);
  int holder = container("$holder");
  int first = container("$holder$first");
  int second = container("$holder$second");
  ASSERT_TRUE(send("0 $holder*GEOM SET GEOM*Logo").ok);
  // The merged top is kept apart from the holder's own children, so the plain level_down below
  // still lands on first.
  int top = h.merged_below(holder).at(0);
  int label = h.find_container(top)->children.at(0);

  std::vector<int> reached;
  reach(holder, reached);
  EXPECT_EQ(reached, (std::vector<int>{top, label, first, second}));
  // The plain walk and the way back stay among the holder's own children.
  EXPECT_EQ(walk(holder, _api__container_level_down), first);
  EXPECT_EQ(walk(first, _api__container_prev), -1);
  EXPECT_EQ(walk(second, _api__container_next), -1);
  EXPECT_EQ(walk(top, _api__container_prev), -1);
  EXPECT_EQ(walk(first, _api__container_level_up), holder);
  EXPECT_EQ(walk(top, _api__container_level_up), -1);

  // Without children of its own, the merged object is all there is below the holder.
  int lone = container("$lone");
  ASSERT_TRUE(send("0 $lone*GEOM SET GEOM*Logo").ok);
  int lone_top = h.merged_below(lone).at(0);
  reached.clear();
  reach(lone, reached);
  // Two: lone_top and the label it carries from the saved object.
  EXPECT_EQ(reached.size(), 2u);
  EXPECT_EQ(reached.front(), lone_top);
}

TEST_F(scene_model_test, deleting_a_container_deletes_the_animations_of_all_it_carries) {
  stage_store& s = stage_store::get();
  // Baselines taken from the shared store; three rounds show each delete returns to them exactly.
  const size_t animations = s.animations.size(), channels = s.channels.size();
  const size_t keys = s.keys.size();
  for (int round = 0; round < 3; ++round) {
    int a = container("$a");
    int b = container("$a$b");
    int probe = function("$a$b", "Probe");
    _api__container_create_alpha(b);
    int position = -1, alpha = -1;
    _api__container_get_position(b, &position);
    _api__container_get_alpha(b, &alpha);
    animate(a, "POSITION");
    animate(position, "POSITION");
    animate(alpha, "ALPHA");
    animate(probe, "count");
    EXPECT_EQ(s.animations.size(), animations + 4);
    // An alpha deleted alone takes its animation along.
    _api__container_delete_alpha(b);
    // Three animations of two keys each remain, hence keys + 6.
    EXPECT_EQ(s.animations.size(), animations + 3);
    EXPECT_EQ(s.keys.size(), keys + 6);
    // This also removes the animations owned by b's position and by the Probe function on b, since
    // a carries b.
    h.delete_container(a);
    EXPECT_EQ(s.animations.size(), animations);
    EXPECT_EQ(s.channels.size(), channels);
    EXPECT_EQ(s.keys.size(), keys);
  }
}

}  // namespace
