/*
 * Tests of the host, driven through the Probe test plug-in. They cover what Probe's registration
 * records, the defaults in a new instance's data block, parameters set by command, button INVOKEs,
 * messages between instances, and answers that must outlive nested calls. Further cases cover a
 * plug-in file loaded from inside an entry point, field rendering, deletion, escaped exceptions,
 * malformed commands and tree walks. Most tests create instances, call log() once to drain earlier
 * output, act, and then compare the next log() text line for line, so each expectation sees only
 * what that action printed.
 */
#include "host_test.h"

#include <cstring>

using zelhost::reg_kind;

namespace {

// Loads Probe before every test; `probe` stays null if loading failed, which is why tests that
// read it assert on it first.
class probe_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    probe = load("Probe");
  }
  zelhost::plugin_file* probe = nullptr;
};

TEST_F(probe_test, registration_is_recorded_in_order_with_slots) {
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->name, "Probe");
  EXPECT_EQ(probe->type, 2);
  EXPECT_EQ(probe->folder, "Tools");
  ASSERT_EQ(probe->info_texts.size(), 1u);
  EXPECT_EQ(probe->info_texts[0].first, "info");

  struct expected { const char* name; reg_kind kind; int index; bool hidden; };
  // Expected registrations in call order. Push buttons take no data slot (index -1, offset -1);
  // the others take consecutive slots from 0. For example, "ratio" at index 3 must sit at offset 3
  // * zel_slot_size.
  const expected table[] = {
      {"", reg_kind::user_data, 0, false},        {"flag", reg_kind::plugin_param, 1, false},
      {"count", reg_kind::plugin_param, 2, false}, {"ping", reg_kind::push_button, -1, false},
      {"ratio", reg_kind::plugin_param, 3, false}, {"mode", reg_kind::plugin_param, 4, false},
      {"label", reg_kind::plugin_param, 5, false}, {"notes", reg_kind::plugin_param, 6, false},
      {"picture", reg_kind::plugin_param, 7, false}, {"file", reg_kind::plugin_param, 8, false},
      {"secret", reg_kind::plugin_param, 9, true},  {"send", reg_kind::push_button, -1, false},
      {"ask", reg_kind::push_button, -1, false},   {"create", reg_kind::push_button, -1, false},
  };
  ASSERT_EQ(probe->regs.size(), std::size(table));
  for (size_t i = 0; i < std::size(table); ++i) {
    const auto& r = probe->regs[i];
    SCOPED_TRACE(table[i].name);
    EXPECT_EQ(r.name, table[i].name);
    EXPECT_EQ(r.kind, table[i].kind);
    EXPECT_EQ(r.index, table[i].index);
    EXPECT_EQ(r.offset, table[i].index < 0 ? -1 : table[i].index * zel_slot_size);
    EXPECT_EQ(r.hidden, table[i].hidden);
  }
  EXPECT_EQ(probe->user_data_size, 8);
  // regs[5] is "mode" and regs[3] is "ping", following the table's order.
  ASSERT_EQ(probe->regs[5].choices.size(), 3u);
  EXPECT_EQ(probe->regs[5].choices[1], "");
  EXPECT_EQ(probe->regs[3].button_id, 1);
}

TEST_F(probe_test, defaults_are_in_the_data_block) {
  int id = function("$top$probe", "Probe");
  ASSERT_GE(id, 0);
  // Creating the instance runs its init, which logs the default count of 7.
  EXPECT_EQ(log(), "probe: init 7\n");
  const struct { const char* param; const char* value; } table[] = {
      {"flag", "1"}, {"count", "7"}, {"ratio", "0.5"}, {"mode", "2"}, {"label", "hello"},
      {"notes", "first notes"}, {"picture", "IMAGE*none"}, {"file", "a.txt"}, {"secret", "0"}};
  for (const auto& row : table)
    EXPECT_EQ(get("$top$probe*FUNCTION*Probe*" + std::string(row.param)), row.value) << row.param;
  // The user data slot starts zeroed; string slots point at host buffers.
  void* user = nullptr;
  // The first bytes of the instance's data block hold the user data pointer of slot 0.
  std::memcpy(&user, inst(id).data(), sizeof user);
  EXPECT_EQ(user, nullptr);
}

TEST_F(probe_test, set_by_command_calls_the_changed_callback_with_the_index) {
  function("$a", "Probe");
  log();
  set("$a*FUNCTION*Probe*count", "42");
  set("$a*FUNCTION*Probe*label", "a longer label than sixteen");
  // The callback gets the slot index: 2 for count and 5 for label. The logged label shows only its
  // first 16 characters, "a longer label t".
  EXPECT_EQ(log(), "probe: changed 2 42\nprobe: changed 5 a longer label t\n");
  EXPECT_EQ(get("$a*FUNCTION*Probe*count"), "42");
  // The get() above sends a GET command, which ends up last in command_log.
  EXPECT_EQ(h.command_log.back(), "1 $a*FUNCTION*Probe*count GET");
}

TEST_F(probe_test, invoke_reaches_exec_action_with_the_button_id) {
  function("$a", "Probe");
  log();
  // The button id of 1 matches regs[3].button_id.
  EXPECT_TRUE(send("0 $a*FUNCTION*Probe*ping INVOKE").ok);
  EXPECT_EQ(log(), "probe: action 1\n");
}

TEST_F(probe_test, a_dispatched_message_runs_before_the_call_returns) {
  function("$a", "Probe");
  function("$a", "Probe");
  log();
  // The first Probe on $a receives the INVOKE and messages the second.
  send("0 $a*FUNCTION*Probe*send INVOKE");
  // The second instance's message handler and the sender's answer line are both already in the log
  // when send returns.
  EXPECT_EQ(log(), "probe: action 2\nprobe: message 200402060 41\nprobe: sent, answer 42\n");
}

TEST_F(probe_test, answers_live_until_the_outermost_entry_point_returns) {
  function("$a", "Probe");
  set("$a*FUNCTION*Probe*label", "kept until outer");
  log();
  send("0 $a*FUNCTION*Probe*ask INVOKE");
  // The label read in action 3 is still printed correctly after the nested action 1 has run.
  EXPECT_EQ(log(), "probe: action 3\nprobe: action 1\nprobe: asked kept until outer\n");
}

TEST_F(probe_test, a_file_loaded_inside_an_entry_point_has_no_local_instance_in_its_init) {
  int a = container("$a");
  function("$a", "Probe");
  set("$a*FUNCTION*Probe*label", "LateProbe");
  log();
  send("0 $a*FUNCTION*Probe*create INVOKE");
  // While the nested load runs PLUGIN_INIT, no local container is seen (-1); the new instance's
  // own init then reports $a.
  EXPECT_EQ(log(), "probe: action 4\nlate: loaded, local container -1\nlate: init on " +
                       std::to_string(a) + "\n");
}

TEST_F(probe_test, fields_run_per_instance_and_deletion_cleans_up) {
  int a = container("$a");
  function("$a", "Probe");
  function("$a$b", "Probe");
  log();
  h.render_fields(3);
  std::string fields = log();
  size_t n = 0;
  for (size_t at = 0; (at = fields.find("probe: field", at)) != std::string::npos; ++at) ++n;
  // Two instances for three fields gives six field lines.
  EXPECT_EQ(n, 6u);
  h.delete_container(a);
  // Deleting $a also removes the Probe on $a$b, so there is one cleanup for each instance.
  EXPECT_EQ(log(), "probe: cleanup\nprobe: cleanup\n");
  EXPECT_TRUE(h.instances.empty());
}

TEST_F(probe_test, an_exception_escaping_an_entry_point_is_reported_not_fatal) {
  function("$a", "Probe");
  log();
  set("$a*FUNCTION*Probe*label", "throw");
  EXPECT_NE(log().find("host: exception escaped PLUGIN_CHANGED_CALLBACK of Probe"),
            std::string::npos);
  ASSERT_EQ(h.faults.texts().size(), 1u);
  h.faults.clear();
}

TEST_F(probe_test, unknown_and_malformed_commands_answer_an_error) {
  function("$a", "Probe");
  // Each command fails in its own way: no leading number, empty path, unknown container,
  // parameter, plug-in, verb, id or property.
  const char* table[] = {"$a*FUNCTION*Probe*count SET 1", "0 ", "0 $nowhere GET",
                         "1 $a*FUNCTION*Probe*nothing GET", "1 $a*FUNCTION*Missing*x GET",
                         "1 $a*FUNCTION*Probe*count FROB", "1 #999999 GET", "1 $a*WHAT GET"};
  for (const char* cmd : table) {
    auto r = send(cmd);
    EXPECT_FALSE(r.ok) << cmd;
    EXPECT_EQ(r.answer, "ERROR") << cmd;
  }
  // Every command is logged, including the refused ones.
  EXPECT_EQ(h.command_log.size(), std::size(table));
}

TEST_F(probe_test, lookups_and_walks_follow_the_tree) {
  int a = container("$a");
  int b = container("$a$b");
  int c = container("$a$c");
  EXPECT_EQ(_api__get_objectid("$a$c", "", 2), c);
  EXPECT_EQ(_api__get_objectid("$a$x", "", 2), -1);
  int id = b;
  // next returns 1 and moves to the following sibling; from the last sibling it gives -1.
  EXPECT_EQ(_api__container_next(&id), 1);
  EXPECT_EQ(id, c);
  _api__container_next(&id);
  EXPECT_EQ(id, -1);
  id = c;
  _api__container_level_up(&id);
  EXPECT_EQ(id, a);
  EXPECT_EQ(send("1 RENDERER*TREE*$a$b GET_OBJECT").answer, "#" + std::to_string(b));
  EXPECT_EQ(send("1 EDITOR*1*TREE*$a GET_OBJECT").answer, "#" + std::to_string(a));
}

TEST_F(probe_test, a_merged_object_top_stops_level_up_but_not_level_up_2) {
  int holder = container("$holder");
  int top = h.add_container(-1, "object");
  // The top has no parent (-1) and is linked to the holder in both directions.
  h.find_container(top)->merged_top = true;
  h.find_container(top)->holder = holder;
  h.find_container(holder)->merged.push_back(top);  // the holder's list of its merged objects
  int id = top;
  // level_up stops at a merged top, while level_up_2 crosses over to its holder.
  _api__container_level_up(&id);
  EXPECT_EQ(id, -1);
  id = top;
  _api__container_level_up_2(&id);
  EXPECT_EQ(id, holder);
}

}  // namespace
