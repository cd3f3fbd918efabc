/*
 * Tests Kestra through an Elmora hub on $show with the field id "k". The action and the else
 * action each write a marker to #0, so ran() reads from the host's command log which of them ran
 * since the last call. log() is called to set aside earlier console output before an expectation
 * reads it.
 */
#include "controls/condition/condition_control.h"

#include "host_test.h"

#include <algorithm>

namespace {

class kestra_test : public zelhost::testing::host_test {
 protected:
  // The then and else texts write different markers, so ran() can tell the two actions apart.
  void SetUp() override {
    host_test::SetUp();
    function("$show", "Elmora");
    kestra = function("$show$k", "Kestra");
    set_param("field_id", "k");
    set_param("action", "#0*RAN SET then");
    set_param("else_action", "#0*RAN SET else");
    log();
  }
  void set_param(const std::string& name, const std::string& value) {
    h.set_parameter(inst(kestra), name, value, true);
  }
  std::string request(const std::string& text) {
    set("$show*FUNCTION*Elmora*in", text);
    return get("$show*FUNCTION*Elmora*result");
  }
  // Which actions ran since the last call.
  std::string ran() {
    std::string out;
    // The prefix "0 #0*RAN SET " is 13 characters, so substr(13) leaves "then" or "else".
    for (size_t i = seen; i < h.command_log.size(); ++i)
      if (h.command_log[i].rfind("0 #0*RAN SET ", 0) == 0)
        out += (out.empty() ? "" : ",") + h.command_log[i].substr(13);
    // Moving seen forward makes each call report only the actions that ran after the previous
    // call.
    seen = h.command_log.size();
    return out;
  }
  // Which actions ran on the input.
  std::string ran_on(const std::string& input) {
    request("ON k SET " + input);
    return ran();
  }

  int kestra = -1;
  size_t seen = 0;
};

TEST_F(kestra_test, registers_its_comparison_and_two_actions) {
  const zelhost::plugin_file* p = inst(kestra).plugin;
  const char* const names[] = {"input",         "format", "condition",       "arguments",
                               "action_method", "action", "use_else_action", "else_action"};
  // Four common registrations come first, then Kestra's eight in the order register_plugin makes
  // them.
  ASSERT_EQ(p->regs.size(), 4 + std::size(names));
  for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(p->regs[i + 4].name, names[i]);
  EXPECT_EQ(p->find_param("format")->choices, (std::vector<std::string>{"Number", "Text"}));
  // 1 is Text and 4 is "=", matching the enums.
  EXPECT_EQ(p->find_param("format")->int_default, 1);
  EXPECT_EQ(p->find_param("condition")->choices,
            (std::vector<std::string>{"<", ">", "<=", ">=", "="}));
  EXPECT_EQ(p->find_param("condition")->int_default, 4);
  EXPECT_EQ(p->find_param("use_else_action")->label, "Use else commands");
  EXPECT_EQ(p->find_param("else_action")->label, "Else Action");
  EXPECT_EQ(p->find_param("else_action")->size2, 65536);
}

TEST_F(kestra_test, types_its_field_by_the_format) {
  const std::string location = "#" + std::to_string(h.find_path("$show$k")) +
                               "*FUNCTION*Kestra*input:";
  // The default Text format gives a "text" field, and format 0 (Number) gives "float".
  EXPECT_EQ(request("LIST"), "k:" + location + "text:::256:k\n");
  set_param("format", "0");
  EXPECT_EQ(request("LIST"), "k:" + location + "float:::256:k\n");
}

TEST_F(kestra_test, runs_the_action_or_the_else_action_by_the_comparison) {
  struct row {
    const char* format;
    const char* condition;
    const char* input;
    const char* arguments;
    bool use_else;
    const char* ran;
  };
  // For example, row two compares 3.0 = 3 as numbers and holds, and row seven is text, so "<" is
  // ignored and "abc" equals "abc".
  const row table[] = {
      {"0", "0", "3", "10", false, "then"},
      {"0", "4", "3.0", "3", false, "then"},
      {"0", "1", "3", "10", true, "else"},
      {"0", "1", "3", "10", false, ""},
      {"0", "2", "10", "10", false, "then"},
      {"0", "3", "9.5", "10", true, "else"},
      {"1", "0", "abc", "abc", true, "then"},
      {"1", "4", "abc", "abd", true, "else"},
      {"1", "4", "abc", "ab", false, ""},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(std::string(r.input) + " " + r.arguments);
    set_param("format", r.format);
    set_param("condition", r.condition);
    set_param("arguments", r.arguments);
    set_param("use_else_action", r.use_else ? "1" : "0");
    // Each setting above already evaluated against the previous row's input, so those runs and
    // logs are cleared before the row's own request.
    ran();
    log();  // the settings above compared the input of the row before
    EXPECT_EQ(ran_on(r.input), r.ran);
    // A valid comparison writes nothing to the console.
    EXPECT_EQ(log(), "");
  }
  // Line breaks around a text input do not count; the arguments are taken as they are.
  set_param("format", "1");
  set_param("arguments", "abc");
  ran();
  // Setting the input directly evaluates it as well, and the line breaks around "abc" are trimmed
  // before the text comparison.
  set_param("input", "\r\nabc\n");
  EXPECT_EQ(ran(), "then");
}

TEST_F(kestra_test, every_part_of_the_comparison_evaluates_it_again) {
  set_param("input", "x");
  set_param("use_else_action", "1");
  ran();
  // Trace: x equals x gives then; y gives else; the text format compares x with y, else; the
  // condition change evaluates again, else; action_method adds nothing.
  set_param("arguments", "x");  // input x equals x
  set_param("arguments", "y");
  set_param("format", "1");     // a new format rebinds, then evaluates
  set_param("condition", "0");
  set_param("action_method", "0");  // not part of the comparison
  EXPECT_EQ(ran(), "then,else,else,else");
}

TEST_F(kestra_test, a_number_comparison_with_a_text_reports_and_runs_nothing) {
  set_param("format", "0");
  set_param("arguments", "10");
  set_param("use_else_action", "1");
  ran();
  log();
  h.gui_errors.clear();
  // Set in the editor: through the hub no such value reaches the control.
  for (const char* input : {"abc", " 3"}) set_param("input", input);
  EXPECT_EQ(ran(), "");
  EXPECT_EQ(log(),
            "Kestra: Invalid floating point data in input arguments:\n\t abc, 10\n"
            "Kestra: Invalid floating point data in input arguments:\n\t  3, 10\n");
  EXPECT_EQ(h.gui_errors, (std::vector<std::string>{"Kestra failed, check console log.",
                                                    "Kestra failed, check console log."}));
}

// "nan", "inf" and numbers beyond the float range read as floats but compare as nothing the
// designer meant: reported as data that is no number, and neither action runs.
TEST_F(kestra_test, a_number_that_is_not_finite_reports_and_runs_nothing) {
  set_param("format", "0");
  set_param("arguments", "10");
  set_param("use_else_action", "1");
  // 1 followed by 100 zeros is beyond the float range.
  const std::string huge = "1" + std::string(100, '0');
  for (const std::string& input : {std::string("nan"), std::string("Infinity"),
                                   std::string("-inf"), huge}) {
    SCOPED_TRACE(input);
    ran();
    log();
    set_param("input", input);
    EXPECT_EQ(ran(), "");
    EXPECT_EQ(log(), "Kestra: Invalid floating point data in input arguments:\n\t " + input +
                         ", 10\n");
  }
  set_param("input", "5");
  ran();
  log();
  // A non-finite argument is refused just as an input is.
  set_param("arguments", "nan");
  EXPECT_EQ(ran(), "");
  EXPECT_EQ(log(), "Kestra: Invalid floating point data in input arguments:\n\t 5, nan\n");
}

TEST_F(kestra_test, shows_what_the_settings_use) {
  struct row {
    const char* method;
    const char* use_else;
    const char* format;
    std::vector<std::string> shown;
  };
  const row table[] = {
      {"0", "0", "1", {"input=1", "else_action=0", "condition=0"}},
      {"1", "1", "0", {"input=0", "else_action=1", "condition=1"}},
  };
  for (const auto& r : table) {
    set_param("action_method", r.method);
    set_param("use_else_action", r.use_else);
    set_param("format", r.format);
    h.gui_shown.clear();
    h.call_entry(inst(kestra), "PLUGIN_GUI_STATUS");
    EXPECT_EQ(h.gui_shown, r.shown);
  }
}

TEST_F(kestra_test, an_action_that_sets_its_own_input_runs_once_and_the_host_survives) {
  set_param("arguments", "x");
  // Each action sets Kestra's own input again, which the guard stops after the first run.
  set_param("action", "$show$k*FUNCTION*Kestra*input SET x;#0*RAN SET then");
  set_param("use_else_action", "1");
  set_param("else_action", "$show$k*FUNCTION*Kestra*input SET y;#0*RAN SET else");
  ran();
  log();
  EXPECT_EQ(ran_on("x"), "then");
  EXPECT_EQ(ran_on("z"), "else");
  // One log line for each request: the then run and the else run were each stopped once.
  EXPECT_EQ(log(), "Kestra: loop stopped: a change it made would run it again\n"
                   "Kestra: loop stopped: a change it made would run it again\n");
}

TEST_F(kestra_test, a_field_id_with_a_colon_is_refused_and_registers_nothing) {
  // A text geometry holding "kept" shows whether a smuggled location could be written through the
  // field.
  h.set_geometry(container("$other"), "Text");
  set("$other*GEOM*TEXT", "kept");
  h.gui_errors.clear();
  // A colon would split the field line into extra parts such as a location and a type, so the id
  // is refused with a GUI error.
  set_param("field_id", "k:$other*GEOM*TEXT:text");
  EXPECT_NE(std::find(h.gui_errors.begin(), h.gui_errors.end(),
                      "Kestra: field id \"k:$other*GEOM*TEXT:text\" refused: a field id must not "
                      "hold \":\"."),
            h.gui_errors.end());
  // With the refused id no field is listed at all.
  EXPECT_EQ(request("LIST"), "");
  request("ON k SET x");
  EXPECT_EQ(get("$other*GEOM*TEXT"), "kept");
  // Any other id stands as it is.
  set_param("field_id", "k.1 <b>");
  // Dots, blanks and angle brackets are used as they are.
  EXPECT_EQ(request("LIST").rfind("k.1 <b>:#", 0), 0u);
}

}  // namespace
