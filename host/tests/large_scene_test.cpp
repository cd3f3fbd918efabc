// Large scenes: the work of path lookups, sibling steps, deletions and merges stays in
// proportion to the scene, counted in siblings looked at (never timed), and the name index of
// a long level stays in step with every change to it.
#include "zelhost/host.h"

#include "host_test.h"
#include "zelhost/objects.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class large_scene_test : public zelhost::testing::host_test {
 protected:
  static constexpr int wide = 5000;
  // A generous bound: a few siblings looked at for each container handled.
  static constexpr size_t per_container = 8;

  static int walk(int id, int (*step)(int*)) {
    step(&id);
    return id;
  }
  static std::string line(int i) { return "$list$line" + std::to_string(i); }
  // $list with `wide` children line0, line1, ... made as script lines name them.
  int make_list() {
    for (int i = 0; i < wide; ++i) container(line(i));
    return h.find_path("$list");
  }
  size_t steps_of(const std::function<void()>& work) {
    const size_t before = h.sibling_steps;
    work();
    return h.sibling_steps - before;
  }
};

TEST_F(large_scene_test, script_paths_into_a_long_level_cost_no_walk_along_it) {
  size_t steps = steps_of([&] { make_list(); });
  EXPECT_LT(steps, per_container * wide);
  steps = steps_of([&] {
    for (int i = 0; i < wide; ++i) {
      EXPECT_GE(h.find_path(line(i)), 0);
      EXPECT_TRUE(send("0 " + line(i) + "*ACTIVE SET 1").ok);
    }
  });
  EXPECT_LT(steps, per_container * wide);
  EXPECT_EQ(h.find_path("$list$line" + std::to_string(wide)), -1);
}

// Each change to a long level, and the container the index of its level must find after it.
TEST_F(large_scene_test, the_name_index_of_a_long_level_follows_every_change) {
  const int list = make_list();
  const int first = h.find_path(line(0));
  const int last = h.find_path(line(wide - 1));
  const int twin = h.add_container(list, "line0");  // a second line0, after the first
  struct step {
    const char* what;
    std::function<void()> change;
    std::string path;
    std::function<int()> expected;
  };
  const std::vector<step> steps = {
      {"appended", [&] { h.add_container(list, "extra"); }, "$list$extra",
       [&] { return h.find_container(list)->children.back(); }},
      {"renamed by a plug-in", [&] { _api__container_set_name(last, "renamed"); }, "$list$renamed",
       [&] { return last; }},
      {"old name gone", [] {}, line(wide - 1), [] { return -1; }},
      {"renamed by command", [&] { send("0 $list$renamed*NAME SET again"); }, "$list$again",
       [&] { return last; }},
      {"the first of two names deleted", [&] { h.delete_container(first); }, line(0),
       [&] { return twin; }},
      {"moved in front of the first", [&] {
         const int mover = h.add_container(list, "line0");
         _api__container_move(mover, h.find_container(list)->children.front(), 2);
       }, line(0), [&] { return h.find_container(list)->children.front(); }},
      {"moved out of the level", [&] {
         _api__container_move(h.find_path("$list$again"), h.ensure_path("$elsewhere"), 3);
       }, "$list$again", [] { return -1; }},
      {"found in its new level", [] {}, "$elsewhere$again", [&] { return last; }},
      {"the level emptied", [&] { _api__container_delete_under(list); }, line(1),
       [] { return -1; }},
  };
  for (const auto& s : steps) {
    s.change();
    EXPECT_EQ(h.find_path(s.path), s.expected()) << s.what;
  }
}

TEST_F(large_scene_test, walks_and_deletions_along_a_long_level_take_each_step_at_once) {
  const int list = make_list();
  const std::vector<int> children = h.find_container(list)->children;
  std::vector<int> forward, backward;
  size_t steps = steps_of([&] {
    for (int id = walk(list, _api__container_level_down); id >= 0;
         id = walk(id, _api__container_next))
      forward.push_back(id);
    for (int id = children.back(); id >= 0; id = walk(id, _api__container_prev))
      backward.insert(backward.begin(), id);
  });
  EXPECT_EQ(forward, children);
  EXPECT_EQ(backward, children);
  EXPECT_LT(steps, 2 * per_container * wide);

  // The first line moved to the end until the order comes round again, as a scroll moves
  // its first element behind the last; then half the lines deleted last to first and the
  // rest first to last, as a list is emptied.
  steps = steps_of([&] {
    for (int i = 0; i < wide; ++i)
      _api__container_move(h.find_container(list)->children.front(), list, 3);
  });
  EXPECT_LT(steps, per_container * wide);
  EXPECT_EQ(h.find_container(list)->children, children);
  steps = steps_of([&] {
    for (int i = wide - 1; i >= wide / 2; --i) _api__container_delete(children[i]);
    _api__container_delete_under(list);
  });
  EXPECT_LT(steps, per_container * wide);
  EXPECT_TRUE(h.find_container(list)->children.empty());
}

TEST_F(large_scene_test, merging_a_wide_pool_object_again_costs_in_proportion_to_it) {
  const int pool = h.new_scene("Pool");
  const int top = h.add_container(-1, "list", pool);
  for (int i = 0; i < wide; ++i) {
    const int l = h.add_container(top, "line" + std::to_string(i), pool);
    h.set_geometry(l, "Text", {{"text", "line " + std::to_string(i)}});
  }
  zelhost::object_pool::get().save("credits", top);
  const int holder = container("$holder");
  // Each merge replaces the copy merged before: a whole wide level is deleted and made again.
  const size_t steps = steps_of([&] {
    for (int round = 0; round < 3; ++round)
      ASSERT_TRUE(send("0 $holder*GEOM SET GEOM*credits").ok);
  });
  EXPECT_LT(steps, 3 * per_container * wide);
  const int copy = h.merged_below(holder).at(0);
  ASSERT_EQ(h.find_container(copy)->children.size(), static_cast<size_t>(wide));
  EXPECT_EQ(get("$holder$list$line4999*GEOM*TEXT"), "line 4999");
}

}  // namespace
