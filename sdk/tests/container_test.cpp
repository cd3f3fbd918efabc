/*
 * Checks the CONTAINER handle against the fixture's recorded host: containers are built by path
 * with container(), plug-ins added with probe(), and the host's records read through
 * h.find_container. Each call of calls() returns the host calls made since the previous one, so a
 * test calls it once to drop setup calls and again to compare what the operation under test sent.
 * An unbound handle holds -1.
 */
#include "sdk/container.h"

#include "sdk_host_test.h"

#include <functional>

namespace {

using sdk_test::sdk_host_test;

class container_test : public sdk_host_test {};

struct forwarding_case {
  const char* expected;  // the recorded host call; {a}, {b} stand for the two containers' ids
  std::function<void(CONTAINER&, CONTAINER&)> call;
};

// Replaces every {a} and {b} with the two ids; both keys are three characters long, hence the
// fixed length. For a=5, b=6, "_api__container_move({a}, {b}, 2)" becomes "_api__container_move(5,
// 6, 2)".
std::string expand(std::string text, int a, int b) {
  for (auto [key, value] : {std::pair<const char*, int>{"{a}", a}, {"{b}", b}}) {
    for (size_t at; (at = text.find(key)) != std::string::npos;)
      text.replace(at, 3, std::to_string(value));
  }
  return text;
}

// The last three rows pass the handle's id by address, so the host can write the reached object
// back into the handle; each row therefore gets fresh containers.
TEST_F(container_test, walks_move_the_handle_itself) {
  const forwarding_case table[] = {
      {"_api__container_has_neighbour({a}, 3)", [](auto& c, auto&) { c.has_neighbour_3(); }},
      {"_api__container_move({a}, {b}, 2)", [](auto& c, auto& o) { c.move(o, 2); }},
      {"_api__container_copy({a}, {b}, 1)", [](auto& c, auto& o) { c.copy(o, 1); }},
      // moving: the host receives the address of the handle's own id
      {"_api__container_next(&{a})", [](auto& c, auto&) { c.next(); }},
      {"_api__container_level_up_2(&{a})", [](auto& c, auto&) { c.level_up_2(); }},
      {"_api__container_add(&{a}, 3)", [](auto& c, auto&) { c.add_mode_3(); }},
  };
  for (const auto& row : table) {
    const int a = container("$a"), b = container("$b");
    CONTAINER ca(a), cb(b);
    calls();
    row.call(ca, cb);
    EXPECT_EQ(calls(), std::vector<std::string>{expand(row.expected, a, b)});
  }
}

// Every binder asks for an empty type name with code 2. get_global takes the name without its
// leading "$", and get_by_object_id only confirms an existing id.
TEST_F(container_test, binders_use_the_empty_type_name_and_code_2) {
  const int a = container("$a$b");
  CONTAINER c;
  EXPECT_EQ(c.get_id(), -1);
  calls();
  EXPECT_EQ(c.get_by_name("$a$b"), a);
  EXPECT_EQ(c.get_global("a"), container("$a"));
  EXPECT_EQ(c.get_by_object_id(a), a);
  EXPECT_EQ(calls(), (std::vector<std::string>{"_api__get_objectid(\"$a$b\", \"\", 2)",
                                               "_api__get_objectid_global(\"a\", \"\", 2)",
                                               "_api__get_objectid_from_objectid(" +
                                                   std::to_string(a) + ")"}));
  EXPECT_TRUE(c.valid());
}

// A "#" name is read as an object number and skips the name lookup. With no number after "#", the
// handle is reset to -1 without any host call.
TEST_F(container_test, get_by_name_with_a_hash_binds_by_object_id) {
  const int a = container("$a");
  CONTAINER c;
  calls();
  c.get_by_name(ref(a).c_str());
  EXPECT_EQ(c.get_id(), a);
  EXPECT_EQ(calls(), std::vector<std::string>{"_api__get_objectid_from_objectid(" +
                                              std::to_string(a) + ")"});
  // Without a number there is no object: the handle is left invalid, not bound to object 0.
  for (const char* path : {"#", "#abc"}) {
    c.set_id(a);
    EXPECT_EQ(c.get_by_name(path), -1) << path;
    EXPECT_EQ(c.get_id(), -1) << path;
    EXPECT_TRUE(calls().empty()) << path;
  }
}

// level_down_2 enters the first child and next visits each sibling in creation order; past the
// last one the handle holds -1, which ends the loop.
TEST_F(container_test, walking_the_children_ends_in_an_invalid_handle) {
  const int top = container("$top");
  const int kids[] = {container("$top$a"), container("$top$b"), container("$top$c")};
  CONTAINER c(top);
  std::vector<int> seen;
  for (c.level_down_2(); c.valid(); c.next()) seen.push_back(c.get_id());
  EXPECT_EQ(seen, std::vector<int>(std::begin(kids), std::end(kids)));
  EXPECT_EQ(c.get_id(), -1);
  c.set_id(kids[1]);
  c.level_up();
  EXPECT_EQ(c.get_id(), top);
}

// The merged top is not among the holder's children: level_down enters the holder's own child,
// level_down_2 the merged object. Likewise level_up from the merged top finds nothing, while
// level_up_2 returns to the holder.
TEST_F(container_test, the_second_walks_enter_and_leave_merged_objects) {
  const int holder = container("$holder");
  const int own_child = container("$holder$child");
  const int top = h.add_container(-1, "object");
  h.find_container(top)->merged_top = true;
  h.find_container(top)->holder = holder;
  h.find_container(holder)->merged.push_back(top);  // the holder's list of its merged objects
  CONTAINER c(holder);
  c.level_down();
  EXPECT_EQ(c.get_id(), own_child);
  c.set_id(holder);
  c.level_down_2();
  EXPECT_EQ(c.get_id(), top);
  c.level_up();
  EXPECT_FALSE(c.valid());
  c.set_id(top);
  c.level_up_2();
  EXPECT_EQ(c.get_id(), holder);
}

// Modes 1, 2 and 3 add a new container after mid, before it, or as its last child, and rebind the
// handle to it. Traced: top holds before, mid, after; move with 2 gives after, before, mid; move
// with 3 makes mid hold below, before.
TEST_F(container_test, add_modes_place_after_before_and_below) {
  const int top = container("$top");
  const int mid = container("$top$mid");
  CONTAINER after(mid), before(mid), below(mid);
  after.add_mode_1();
  before.add_mode_2();
  below.add_mode_3();
  EXPECT_EQ(h.find_container(top)->children,
            (std::vector<int>{before.get_id(), mid, after.get_id()}));
  EXPECT_EQ(h.find_container(mid)->children, std::vector<int>{below.get_id()});
  // Moving: 2 before the other, 3 below it as its last child.
  CONTAINER(after.get_id()).move(CONTAINER(before.get_id()), 2);
  EXPECT_EQ(h.find_container(top)->children,
            (std::vector<int>{after.get_id(), before.get_id(), mid}));
  CONTAINER(before.get_id()).move(CONTAINER(mid), 3);
  EXPECT_EQ(h.find_container(mid)->children, (std::vector<int>{below.get_id(), before.get_id()}));
  // A container never moves below itself.
  EXPECT_EQ(CONTAINER(mid).move(CONTAINER(below.get_id()), 3), 0);
}

// Slots are prefilled with 12345 so untouched ones show: the result is 1, not a count; slots 0 to
// 2 are bound, slot 3 gets -1 as the end marker, slot 4 is untouched.
TEST_F(container_test, get_function_plugins_stops_after_the_first_none) {
  probe("$a");
  probe("$a");
  probe("$a");
  CONTAINER c(container("$a"));
  FUNCTION functions[16];
  for (auto& f : functions) f.set_id(12345);
  ASSERT_EQ(c.get_function_plugins(functions, 16), 1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(functions[i].valid()) << i;
  EXPECT_EQ(functions[3].get_id(), -1);
  EXPECT_EQ(functions[4].get_id(), 12345);  // untouched behind the end
}

// A 2000-slot buffer still asks the host for 999, passing the first slot's id by address; an
// unbound container returns 0.
TEST_F(container_test, get_function_plugins_never_asks_for_more_than_its_buffer) {
  probe("$a");
  CONTAINER c(container("$a"));
  std::vector<FUNCTION> functions(2000);
  calls();
  ASSERT_EQ(c.get_function_plugins(functions.data(), 2000), 1);
  EXPECT_EQ(calls(), std::vector<std::string>{"_api__container_get_function_plugins(" +
                                              std::to_string(c.get_id()) + ", &-1, 999)"});
  EXPECT_EQ(functions[1].get_id(), -1);
  EXPECT_EQ(CONTAINER(-1).get_function_plugins(functions.data(), 5), 0);
}

TEST_F(container_test, get_function_finds_a_plug_in_by_name) {
  const int f = probe("$a");
  CONTAINER c(container("$a"));
  FUNCTION found;
  EXPECT_NE(c.get_function(found, sdk_probe::name), 0);
  EXPECT_EQ(found.get_id(), f);
  EXPECT_EQ(c.get_function(found, "Missing"), 0);
  EXPECT_FALSE(found.valid());
  EXPECT_NE(c.create_function("BUILT_IN*FUNCTION*SdkProbe"), 0);
  EXPECT_EQ(h.find_container(c.get_id())->functions.size(), 2u);
  EXPECT_NE(c.delete_function(sdk_probe::name), 0);
  EXPECT_EQ(h.find_container(c.get_id())->functions.size(), 1u);
}

TEST_F(container_test, transformation_sub_objects_belong_to_their_container) {
  CONTAINER a(container("$a")), b(container("$b"));
  OBJECT position, again;
  ASSERT_NE(a.get_position(position), 0);
  a.get_position(again);
  EXPECT_EQ(position.get_id(), again.get_id());
  EXPECT_TRUE(position.valid());
  h.find_container(a.get_id())->position[0] = 7;
  EXPECT_NE(b.set_position(position), 0);  // b takes a's position values
  EXPECT_EQ(get("$b*TRANSFORMATION*POSITION"), "7 0 0");
}

// Without a stored box the children give it: text "abc" at x 5 yields 5, 0, 0 to 35, 20, 0. An
// inactive child drops out of the second variant, and a set box is returned as given.
TEST_F(container_test, bounding_box_comes_from_the_children_unless_set) {
  CONTAINER a(container("$a"));
  h.set_geometry(container("$a$t"), "Text");
  set("$a$t*GEOM*TEXT", "abc");
  h.find_container(container("$a$t"))->position[0] = 5;
  float b[6] = {};
  ASSERT_EQ(a.get_bounding_box(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]), 1);
  EXPECT_EQ(std::vector<float>(b, b + 6), (std::vector<float>{5, 0, 0, 35, 20, 0}));
  CONTAINER(container("$a$t")).set_active(0);
  a.get_bounding_box_no_inactive_nodes(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
  EXPECT_EQ(std::vector<float>(b, b + 6), (std::vector<float>(6, 0)));
  a.set_bounding_box(-1, -2, -3, 1, 2, 3);
  a.get_bounding_box(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
  EXPECT_EQ(std::vector<float>(b, b + 6), (std::vector<float>{-1, -2, -3, 1, 2, 3}));
}

// A projector handle takes its container's id. take_projector returns 0 for a container without a
// projector and leaves p alone; into b it rebinds p and keeps mask and fovy. An unbound projector
// makes no host call.
TEST_F(container_test, take_projector_moves_mask_and_field_of_view) {
  CONTAINER a(container("$a")), b(container("$b")), plain(container("$c"));
  a.create_projector();
  b.create_projector();
  PROJECTOR p;
  EXPECT_EQ(p.set_mask(3), 0);  // no projector yet: nothing reaches the host
  ASSERT_EQ(p.get_from_container(a), 1);
  p.set_mask(5);
  p.set_fovy(30);
  EXPECT_EQ(plain.take_projector(p), 0);
  EXPECT_EQ(p.get_id(), a.get_id());
  ASSERT_EQ(b.take_projector(p), 1);
  EXPECT_EQ(p.get_id(), b.get_id());
  int mask = 0;
  float fovy = 0;
  p.get_mask(&mask);
  p.get_fovy(&fovy);
  EXPECT_EQ(mask, 5);
  EXPECT_EQ(fovy, 30);
  PROJECTOR none;
  calls();
  EXPECT_EQ(b.take_projector(none), 0);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(none.get_from_container(plain), 0);
  EXPECT_EQ(none.get_id(), -1);
  PROJECTION_TARGET t;
  EXPECT_EQ(a.get_projection_target(t), 0);
  a.create_projection_target();
  EXPECT_EQ(a.get_projection_target(t), 1);
  EXPECT_EQ(t.set_mask(9), 1);
}

TEST_F(container_test, local_binders_see_the_running_instance) {
  const int own = container("$x$own");
  const int instance = probe("$x$own");
  CONTAINER c;
  PROJECTOR p;
  inside(instance, [&] {
    c.get_local();
    p.get_local();
  });
  EXPECT_EQ(c.get_id(), own);
  EXPECT_EQ(p.get_id(), -1);
}

}  // namespace
