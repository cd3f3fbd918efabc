/*
 * Checks the POOL item store against the host simulator. It covers items created, copied, read and
 * deleted by name, item calls refused by a pool-less instance, typed reads tied to the pool's
 * kind, and moves that transfer the held object. The fixture's calls() returns the host calls made
 * since it was last read, so tests drain it just before the calls they inspect.
 */
#include "sdk/pool.h"

#include "sdk_host_test.h"

#include <utility>

namespace {

using sdk_test::sdk_host_test;

class pool_test : public sdk_host_test {};

TEST_F(pool_test, items_are_made_saved_read_copied_and_deleted) {
  POOL pool(2);
  ASSERT_EQ(pool.pool_id(), 2);
  ASSERT_EQ(pool.create_item("a"), 1);
  const int made = pool.object();
  EXPECT_NE(made, -1);
  EXPECT_EQ(pool.item_exist("a"), 1);
  EXPECT_EQ(pool.copy_item("a", "b"), 1);
  EXPECT_EQ(pool.item_exist("b"), 1);
  POOL reader(2);
  // A second POOL on the same id sees item b, so items belong to the pool id rather than to one
  // instance.
  EXPECT_EQ(reader.get_item("b"), 1);
  EXPECT_EQ(reader.object(), made);
  EXPECT_EQ(pool.delete_item("a"), 1);
  EXPECT_EQ(pool.delete_item("a"), 0);
  EXPECT_EQ(pool.item_exist("a"), 0);
  EXPECT_EQ(POOL::pool_exist(9), 0);
}

TEST_F(pool_test, item_operations_need_a_pool) {
  // Default-built, it holds no pool; each call below returns 0 without reaching the host and
  // leaves object at 5.
  POOL none;
  int object = 5;
  calls();
  EXPECT_EQ(none.item_exist("a"), 0);
  EXPECT_EQ(none.create_item("a"), 0);
  EXPECT_EQ(none.get_item("a"), 0);
  EXPECT_EQ(none.copy_item("a", "b"), 0);
  EXPECT_EQ(none.delete_item("a"), 0);
  EXPECT_EQ(none.get_object(1, "a", object), 0);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(object, 5);
}

TEST_F(pool_test, typed_reads_apply_to_the_pool_of_their_kind) {
  POOL four(4);
  four.create_item("clip");
  const int made = four.object();
  int object = -1;
  EXPECT_EQ(four.get_object(1, "clip", object), 0);  // not the pool of kind 1
  EXPECT_EQ(four.get_object(4, "none", object), 0);
  EXPECT_EQ(object, -1);
  EXPECT_EQ(four.get_object(4, "clip", object), 1);
  EXPECT_EQ(object, made);
  calls();
  // done_object makes one host call tagged with kind 4 and the object, then resets the caller's
  // variable to -1.
  EXPECT_EQ(four.done_object(object), 1);
  EXPECT_EQ(object, -1);
  EXPECT_EQ(calls(), std::vector<std::string>{"_api__pool_done_object(4, " + std::to_string(made) + ")"});
  POOL two(2);
  object = made;
  EXPECT_EQ(two.done_object(object), 0);  // only kind 4 finishes objects
  EXPECT_EQ(object, made);
}

TEST_F(pool_test, moving_hands_the_object_on_once) {
  POOL first(4);
  first.create_item("x");
  const int made = first.object();
  POOL second(std::move(first));
  EXPECT_EQ(second.object(), made);
  EXPECT_EQ(second.pool_id(), 4);
  EXPECT_EQ(first.object(), -1);
  POOL third;
  third = std::move(second);
  EXPECT_EQ(third.object(), made);
  EXPECT_EQ(second.object(), -1);
  POOL& same = third;
  third = std::move(same);  // moving onto itself keeps the object
  EXPECT_EQ(third.object(), made);
}

}  // namespace
