/*
 * Runs Abrant beside a stub Nimbrow with an integer ignore and a string FieldName on $show$act,
 * below a hub on $show, with field id "act". The tests check the registered parameters, the
 * commands sent after a new input and their order, and that other parameter changes send nothing.
 */
#include "controls/dataaction/data_action_control.h"

#include "control_plugin_test.h"

namespace {

using zelhost::param_kind;

// Abrant beside the data action Nimbrow (a stub) on $show$act, below a hub on $show.
class abrant_test : public zelhost::testing::control_plugin_test {
 protected:
  void SetUp() override {
    control_plugin_test::SetUp();
    h.declare_stub("Nimbrow", 2,
                   {stub_parameter(param_kind::integer, "ignore"),
                    stub_parameter(param_kind::string, "FieldName")});
    hub = function("$show", "Elmora");
    function("$show$act", "Nimbrow");
    abrant = function("$show$act", "Abrant");
    set_param(abrant, "field_id", "act");
  }
  int hub = -1, abrant = -1;
};

TEST_F(abrant_test, registers_input_prefix_and_postfix) {
  expect_control_registration("Abrant", "Binds control of a control parameter to a Nimbrow.", "",
                              {{"input", "Input value", param_kind::string, "1.0", 32, 256},
                               {"prefix", "Prefix", param_kind::string, "", 32, 256},
                               {"postfix", "Postfix", param_kind::string, "", 32, 256}});
}

TEST_F(abrant_test, a_new_input_is_trimmed_framed_and_set_between_the_ignore_flags) {
  EXPECT_EQ(request(hub, "LIST"),
            "act:" + ref("$show$act") + "*FUNCTION*Abrant*input:text:::256:act\n");
  set_param(abrant, "prefix", "a");
  set_param(abrant, "postfix", "b");
  const size_t from = mark();
  // The hub writes the input with tabs and blanks around 5. Trimming leaves "5", and prefix and
  // postfix make "a5b".
  request(hub, "ON act SET \t 5 \t");
  const std::string nimbrow = "0 " + ref("$show$act") + "*FUNCTION*Nimbrow*";
  const std::vector<std::string> sent = commands_since(from);
  // Four commands: the hub's write of the input first, then the three commands from apply_input in
  // order.
  ASSERT_EQ(sent.size(), 4u);  // the hub's own SET first
  EXPECT_EQ(std::vector<std::string>(sent.begin() + 1, sent.end()),
            (std::vector<std::string>{nimbrow + "ignore SET 1", nimbrow + "FieldName SET a5b",
                                      nimbrow + "ignore SET 0"}));
  EXPECT_EQ(get("$show$act*FUNCTION*Nimbrow*FieldName"), "a5b");
  // The ignore flag ends at 0 because the lowering command is sent last.
  EXPECT_EQ(get("$show$act*FUNCTION*Nimbrow*ignore"), "0");
  set_param(abrant, "input", "\r\n7\r\n");  // line breaks come from the editor, not the hub
  // An input set in the editor goes the same way, so the line breaks are trimmed and FieldName
  // becomes "a7b".
  EXPECT_EQ(get("$show$act*FUNCTION*Nimbrow*FieldName"), "a7b");
}

TEST_F(abrant_test, other_parameters_rebind_without_sending) {
  const size_t from = mark();
  set_param(abrant, "field_id", "renamed");
  // A field id change reaches changed with an index other than the input, so apply_input never
  // runs and nothing is sent.
  EXPECT_TRUE(commands_since(from).empty());
  EXPECT_EQ(request(hub, "LIST"),
            "renamed:" + ref("$show$act") + "*FUNCTION*Abrant*input:text:::256:act\n");
}

}  // namespace
