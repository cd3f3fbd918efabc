/*
 * Tests the action table control Quillon on $show$q below a hub Elmora on $show. Setup gives it
 * ten rows, each pairing value_i = "vi" with an action that writes "#0*ROW SET i". The tests send
 * "ON q SET x" requests to the hub and find which rows ran by scanning the host's command log.
 * ran() keeps a cursor into that log, so each call reports only the commands issued since the
 * previous call. Tests call it once after changing parameters, to drop the entries those changes
 * left.
 */
#include "controls/actiontable/action_table_control.h"

#include "host_test.h"

namespace {

class quillon_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    function("$show", "Elmora");
    quillon = function("$show$q", "Quillon");
    set_param("field_id", "q");
    for (int i = 1; i <= 10; ++i) {
      set_param("value_" + std::to_string(i), "v" + std::to_string(i));
      set_param("action_" + std::to_string(i), "#0*ROW SET " + std::to_string(i));
    }
    set_param("default_action", "#0*ROW SET default");
    log();
  }
  void set_param(const std::string& name, const std::string& value) {
    h.set_parameter(inst(quillon), name, value, true);
  }
  void request(const std::string& text) { set("$show*FUNCTION*Elmora*in", text); }
  // The rows whose actions ran on the input.
  std::string ran_on(const std::string& input) {
    request("ON q SET " + input);
    return ran();
  }
  // The rows whose actions ran since the last call.
  std::string ran() {
    std::string out;
    // A logged command such as "0 #0*ROW SET 5" keeps only what follows its 13-character prefix,
    // here "5". Rows are joined by commas, as in "2,5".
    for (size_t i = seen; i < h.command_log.size(); ++i)
      if (h.command_log[i].rfind("0 #0*ROW SET ", 0) == 0)
        out += (out.empty() ? "" : ",") + h.command_log[i].substr(13);
    // Moving the cursor to the end of the log lets the next call see only newer commands.
    seen = h.command_log.size();
    return out;
  }

  int quillon = -1;
  size_t seen = 0;
};

TEST_F(quillon_test, registers_ten_rows_of_a_value_and_an_action) {
  const zelhost::plugin_file* p = inst(quillon).plugin;
  // The count is 4 common registrations, 1 user_data, 3 settings (input, on_value_change,
  // action_method), 20 for the ten value/action pairs and 1 default_action, which makes 29.
  ASSERT_EQ(p->regs.size(), 4u + 1 + 3 + 20 + 1);
  EXPECT_EQ(p->regs[4].kind, zelhost::reg_kind::user_data);
  EXPECT_EQ(p->regs[5].name, "input");
  EXPECT_EQ(p->regs[6].name, "on_value_change");
  EXPECT_EQ(p->regs[7].name, "action_method");
  for (int i = 1; i <= 10; ++i) {
    // For i = 1 the value sits at 8 and the action at 9, right after action_method at 7. For i =
    // 10 they sit at 26 and 27, which leaves default_action at 28, the last index.
    const auto& value = p->regs[6 + 2 * i];
    const auto& action = p->regs[7 + 2 * i];
    EXPECT_EQ(value.name, "value_" + std::to_string(i));
    EXPECT_EQ(value.label, "Value " + std::to_string(i));
    EXPECT_EQ(value.size2, 256);
    EXPECT_EQ(action.name, "action_" + std::to_string(i));
    EXPECT_EQ(action.label, "Action " + std::to_string(i));
    EXPECT_EQ(action.size2, 65536);
  }
  EXPECT_EQ(p->regs.back().name, "default_action");
  EXPECT_EQ(p->regs.back().label, "Default Action");
}

TEST_F(quillon_test, runs_every_matching_row_in_order_or_else_the_default) {
  set_param("value_5", "v2");
  // Drops whatever the parameter change logged, so the next result holds only this request's rows.
  ran();
  // value_5 is now also "v2", so rows 2 and 5 both match and run in row order.
  EXPECT_EQ(ran_on("v2"), "2,5");
  EXPECT_EQ(ran_on("v10"), "10");
  EXPECT_EQ(ran_on("V10"), "default");  // values compare exactly
}

TEST_F(quillon_test, with_on_value_change_a_repeated_input_runs_once) {
  set_param("on_value_change", "1");
  ran();
  for (const char* input : {"none", "none", "v3", "v3", "none"})
    request(std::string("ON q SET ") + input);
  // Five inputs give three runs. The first "none" runs the default and its repeat is skipped. "v3"
  // runs row 3 and its repeat is skipped. The final "none" is a change again, so the default runs.
  EXPECT_EQ(ran(), "default,3,default");
}

TEST_F(quillon_test, runs_hub_commands_through_the_hub) {
  h.set_geometry(container("$show$n"), "Text");
  h.set_parameter(inst(function("$show$n", "Wexley")), "field_id", "n", true);
  set_param("action_method", "1");
  // With action_method set to 1, this action text goes to the hub as a request, which reaches
  // Wexley's field n.
  set_param("action_4", "ON n SET 4");
  request("ON q SET v4");
  EXPECT_EQ(get("$show$n*GEOM*TEXT"), "4.00");
}

TEST_F(quillon_test, a_row_that_sets_its_own_input_runs_once_and_the_host_survives) {
  // The action writes Quillon's own input before logging its row, and that change would trigger
  // Quillon again.
  set_param("action_1", "$show$q*FUNCTION*Quillon*input SET v1;#0*ROW SET 1");
  set_param("default_action", "$show$q*FUNCTION*Quillon*input SET v1;#0*ROW SET default");
  ran();
  EXPECT_EQ(ran_on("v1"), "1");
  EXPECT_EQ(ran_on("none"), "default");
  // One stop message comes from each request: the run of row 1 and the run of the default.
  EXPECT_EQ(log(), "Quillon: loop stopped: a change it made would run it again\n"
                   "Quillon: loop stopped: a change it made would run it again\n");
}

}  // namespace
