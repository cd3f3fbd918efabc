/*
 * Tests the plug-in base through the probe plug-in loaded in the test host. It covers the order of
 * registration, that each forwarding entry point reaches its operation, that exceptions become
 * editor errors while the instance survives, and that cleanup deletes the object once. The fixture
 * adds one probe and checks that it was created, and run_all calls the per-field, action, status
 * and change entry points in that order.
 */
#include "plugins/base/plugin.h"

#include "host_test.h"

namespace {

using zelhost::reg_kind;

class plugin_base_test : public zelhost::testing::host_test {
 protected:
  static constexpr const char* path = "$top$probe";
  static constexpr const char* failure = "$top$probe*FUNCTION*BaseProbe*failure";

  void SetUp() override {
    host_test::SetUp();
    id = function(path, "BaseProbe");
    ASSERT_GE(id, 0);
    ASSERT_EQ(log(), "created\n");
  }
  // Runs every forwarding entry point once; returns what the operations logged.
  std::string run_all() {
    h.render_fields(1);
    send(std::string("0 ") + path + "*FUNCTION*BaseProbe*press INVOKE");
    h.call_entry(inst(id), "PLUGIN_GUI_STATUS");
    h.call_entry(inst(id), "PLUGIN_CHANGED_CALLBACK", 1);
    // log() gives only what was written since it was last read, so each run_all result starts
    // empty.
    return log();
  }
  int id = -1;
};

TEST_F(plugin_base_test, registers_the_instance_pointer_first_and_no_folder_when_none_is_given) {
  zelhost::plugin_file* p = h.plugin("BaseProbe");
  EXPECT_EQ(p->type, 2);
  EXPECT_FALSE(p->folder_registered);
  ASSERT_EQ(p->regs.size(), 3u);
  EXPECT_EQ(p->regs[0].kind, reg_kind::user_data);
  EXPECT_EQ(p->regs[0].index, 0);
  // The instance pointer takes the first slot at offset 0, and failure follows at index 1.
  EXPECT_EQ(p->regs[0].offset, 0);
  EXPECT_EQ(p->user_data_size, zel_slot_size);
  EXPECT_EQ(p->regs[1].name, "failure");
  EXPECT_EQ(p->regs[1].index, 1);
  EXPECT_NE(zel::stored_instance(inst(id).data()), nullptr);
}

TEST_F(plugin_base_test, every_entry_point_reaches_its_operation) {
  EXPECT_EQ(run_all(), "field\naction 3\ngui\nchanged 1\n");
  EXPECT_TRUE(h.gui_errors.empty());
}

TEST_F(plugin_base_test, exceptions_reach_the_editor_and_the_instance_stays) {
  const struct {
    const char* failure;
    const char* message;
  } cases[] = {{"1", "data relay slots exausted"}, {"2", "Unknown error"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure);
    set(failure, c.failure);  // the change itself already fails
    EXPECT_EQ(run_all(), "changed 1\nfield\naction 3\ngui\nchanged 1\n");
    // Setting failure already calls changed 1, which fails too, so five operations run and five
    // errors are reported.
    EXPECT_EQ(h.gui_errors, std::vector<std::string>(5, c.message));
    h.gui_errors.clear();
  }
  EXPECT_EQ(h.log.find("exception escaped"), std::string::npos);
}

TEST_F(plugin_base_test, cleanup_deletes_once_and_later_calls_do_nothing) {
  h.call_entry(inst(id), "PLUGIN_CLEANUP_FUNCTION");
  EXPECT_EQ(zel::stored_instance(inst(id).data()), nullptr);
  // The second cleanup finds the null pointer, so only one "deleted" is logged.
  h.call_entry(inst(id), "PLUGIN_CLEANUP_FUNCTION");
  EXPECT_EQ(log(), "deleted\n");
  EXPECT_EQ(run_all(), "");
  h.delete_instance(id);
  // Deleting the instance afterwards logs nothing more, because the object is already gone.
  EXPECT_EQ(log(), "");
}

}  // namespace
