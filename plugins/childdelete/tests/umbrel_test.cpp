/*
 * Tests Umbrel on $list, which has the sub-containers a to d (b with a child of its own), next to
 * a sibling $after. The tests check the registration, that the button deletes the sub-containers
 * after the first pre_skip ones, and that fields and parameter changes delete nothing.
 */
#include "plugins/childdelete/umbrel.h"

#include "host_test.h"

namespace {

using zelhost::param_kind;
using zelhost::reg_kind;

class umbrel_test : public zelhost::testing::host_test {
 protected:
  // $list with four sub-containers, the second with a child of its own, and Umbrel on $list.
  void SetUp() override {
    host_test::SetUp();
    for (const char* name : {"a", "b", "c", "d"}) container(std::string("$list$") + name);
    container("$list$b$inner");
    container("$after");
    ASSERT_GE(function("$list", "Umbrel"), 0);
  }
  // The names of the direct children of path, in their order.
  std::vector<std::string> children(const std::string& path) {
    std::vector<std::string> names;
    for (int id : h.find_container(h.find_path(path))->children)
      names.push_back(h.find_container(id)->name);
    return names;
  }
};

TEST_F(umbrel_test, registers_the_instance_pointer_pre_skip_and_the_button) {
  zelhost::plugin_file* p = h.plugin("Umbrel");
  EXPECT_EQ(p->type, 2);
  EXPECT_EQ(p->folder, "Container");
  EXPECT_TRUE(p->info_texts.empty());
  std::vector<std::string> exported;
  for (const auto& e : p->entries) exported.push_back(e.first);
  EXPECT_EQ(exported,
            (std::vector<std::string>{"PLUGIN_CHANGED_CALLBACK", "PLUGIN_CLEANUP_FUNCTION",
                                      "PLUGIN_EXEC_ACTION", "PLUGIN_EXEC_PER_FIELD",
                                      "PLUGIN_GUI_STATUS", "PLUGIN_INIT", "PLUGIN_INIT_FUNCTION"}));
  // The user-data slot, the pre_skip integer one slot further on (default 1, range 0 to 65536),
  // and the push button with id 1.
  ASSERT_EQ(p->regs.size(), 3u);
  EXPECT_EQ(p->regs[0].kind, reg_kind::user_data);
  const auto& skip = p->regs[1];
  EXPECT_EQ(skip.name, "pre_skip");
  EXPECT_EQ(skip.label, "Pre Skip");
  EXPECT_EQ(skip.type, param_kind::integer);
  EXPECT_EQ(skip.index, 1);
  EXPECT_EQ(skip.offset, zel_slot_size);
  EXPECT_EQ(skip.int_default, 1);
  EXPECT_EQ(skip.int_min, 0);
  EXPECT_EQ(skip.int_max, 65536);
  const auto& button = p->regs[2];
  EXPECT_EQ(button.kind, reg_kind::push_button);
  EXPECT_EQ(button.name, "delete_containers");
  EXPECT_EQ(button.label, "Delete Containers");
  EXPECT_EQ(button.button_id, 1);
}

// Every case first makes a to d again. The case "5" keeps exactly a to d, so container() reuses
// existing paths rather than adding duplicates. A pre_skip larger than the number of children
// deletes nothing.
TEST_F(umbrel_test, the_button_deletes_every_sub_container_after_the_skipped_ones) {
  const struct {
    const char* pre_skip;
    std::vector<std::string> kept;
  } cases[] = {
      {"1", {"a"}},
      {"0", {}},
      {"3", {"a", "b", "c"}},
      {"5", {"a", "b", "c", "d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pre_skip);
    for (const char* name : {"a", "b", "c", "d"}) container(std::string("$list$") + name);
    set("$list*FUNCTION*Umbrel*pre_skip", c.pre_skip);
    // INVOKE presses the button, which reaches Umbrel's exec_action.
    send("0 $list*FUNCTION*Umbrel*delete_containers INVOKE");
    EXPECT_EQ(children("$list"), c.kept);
  }
  // Deleted containers took their own children with them; the siblings of $list stay.
  EXPECT_EQ(h.find_path("$list$b$inner"), -1);
  EXPECT_NE(h.find_path("$after"), -1);
  EXPECT_TRUE(h.gui_errors.empty());
}

// pre_skip 0 would delete every child if anything deleted, yet all four stay.
TEST_F(umbrel_test, fields_and_parameter_changes_delete_nothing) {
  set("$list*FUNCTION*Umbrel*pre_skip", "0");
  h.render_fields(2);
  EXPECT_EQ(children("$list"), (std::vector<std::string>{"a", "b", "c", "d"}));
}

}  // namespace
