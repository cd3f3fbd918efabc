/*
 * Drives Marrek through the host harness. SetUp builds a show with an Elmora hub at the top, a
 * Wexley whose field is score, and a Marrek whose field is act. Each test then sets parameters or
 * sends hub requests and checks the commands the host logged, the values it holds and the log
 * stream. sent reads command_log from where its previous call stopped, so calling it once with a
 * prefix discards older commands.
 */
#include "controls/action/action_control.h"

#include "host_test.h"

namespace {

using zelhost::param_kind;

class marrek_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    // The hub sits at $show, so act at $show$act reaches it by climbing the containers.
    hub = function("$show", "Elmora");
    h.set_geometry(container("$show$score"), "Text");
    h.set_parameter(inst(function("$show$score", "Wexley")), "field_id", "score", true);
    marrek = function("$show$act", "Marrek");
    set_param("field_id", "act");
    // Drains the setup output, so later log checks see only what the test caused.
    log();
  }
  void set_param(const std::string& name, const std::string& value) {
    h.set_parameter(inst(marrek), name, value, true);
  }
  // A request goes to the hub through its in parameter, as a hub command.
  void request(const std::string& text) { set("$show*FUNCTION*Elmora*in", text); }
  std::string score() { return get("$show$score*GEOM*TEXT"); }
  // The commands sent since the last call that begin with the text.
  std::vector<std::string> sent(const std::string& start) {
    std::vector<std::string> out;
    for (size_t i = seen; i < h.command_log.size(); ++i)
      if (h.command_log[i].rfind(start, 0) == 0) out.push_back(h.command_log[i]);
    // seen moves past non-matching commands too, so every command is looked at only once.
    seen = h.command_log.size();
    return out;
  }

  int hub = -1, marrek = -1;
  size_t seen = 0;
};

TEST_F(marrek_test, registers_the_last_input_before_its_parameters) {
  const zelhost::plugin_file* p = inst(marrek).plugin;
  // Nine registrations: the user data at 4, then the four parameters of the table at 5 to 8.
  ASSERT_EQ(p->regs.size(), 9u);
  EXPECT_EQ(p->regs[4].kind, zelhost::reg_kind::user_data);
  EXPECT_EQ(p->regs[4].index, 4);
  struct row {
    const char* name;
    const char* label;
    param_kind kind;
    int size2;
  };
  const row table[] = {
      {"input", "Input value", param_kind::string, 256},
      {"on_value_change", "Notify Only When Value Change", param_kind::boolean, 0},
      {"action_method", "Action Type", param_kind::radio, 0},
      {"action", "Action", param_kind::string, 65536},
  };
  for (size_t i = 0; i < std::size(table); ++i) {
    const auto& r = p->regs[i + 5];
    EXPECT_EQ(r.name, table[i].name);
    EXPECT_EQ(r.label, table[i].label);
    EXPECT_EQ(r.type, table[i].kind);
    EXPECT_EQ(r.index, static_cast<int>(i + 5));
    if (table[i].size2) {
      EXPECT_EQ(r.size2, table[i].size2);
    }
  }
  EXPECT_EQ(p->find_param("input")->text_default, "0");
  EXPECT_EQ(p->find_param("action_method")->choices,
            (std::vector<std::string>{"Zel Command", "Elmora Command"}));
  EXPECT_EQ(p->info_texts.at(0).second.rfind("Marrek 0.1\n\n\n\n\n$Id: ", 0), 0u);
  set("$show*FUNCTION*Elmora*in", "LIST");
  EXPECT_NE(get("$show*FUNCTION*Elmora*result")
                .find("act:#" + std::to_string(h.find_path("$show$act")) +
                      "*FUNCTION*Marrek*input::::256:act\n"),
            std::string::npos);
}

TEST_F(marrek_test, runs_its_host_commands_on_every_input) {
  set_param("action", "$show$score*FUNCTION*Wexley*input SET 5;THIS_SCENE*MARK SET THIS_SCENE");
  // Discards the commands sent while the parameters were set.
  sent("0 ");
  request("ON act SET 1");
  const std::string scene = "#" + std::to_string(h.current_scene);
  // The first command goes to the host as written; the THIS_SCENE command begins with the scene
  // reference and is checked below.
  EXPECT_EQ(sent("0 $show$score"),
            std::vector<std::string>{"0 $show$score*FUNCTION*Wexley*input SET 5"});
  // The Text geometry shows the value Wexley received.
  EXPECT_EQ(score(), "5.00");
  set_param("action", "THIS_SCENE*MARK SET THIS_SCENE");
  request("ON act SET 1");
  // Without on_value_change, the same input twice runs the action twice.
  request("ON act SET 1");
  EXPECT_EQ(sent("0 " + scene),
            (std::vector<std::string>{"0 " + scene + "*MARK SET " + scene,
                                      "0 " + scene + "*MARK SET " + scene}));
}

TEST_F(marrek_test, hands_hub_commands_to_the_nearest_hub_which_runs_them_after_the_request) {
  set_param("action_method", "1");
  set_param("action", "ON score SET 7;ON score GET");
  request("ON act SET 1");
  EXPECT_EQ(score(), "7.00");
  // The result is that of the last queued command, "ON score GET", after score was set to 7.
  EXPECT_EQ(get("$show*FUNCTION*Elmora*result"), "7");  // the last queued command's result
  EXPECT_EQ(get("$show*FUNCTION*Elmora*error"), "");
}

TEST_F(marrek_test, with_on_value_change_runs_only_for_a_new_input) {
  set_param("on_value_change", "1");
  set_param("action", "#0*RUN SET x");
  sent("0 #0");
  // Of a, a, b, a, only the second a repeats the last input, so three runs.
  for (const char* input : {"a", "a", "b", "a"}) request(std::string("ON act SET ") + input);
  EXPECT_EQ(sent("0 #0").size(), 3u);
  // The last input starts empty: a first empty input runs nothing.
  int fresh = function("$show$other", "Marrek");
  h.set_parameter(inst(fresh), "on_value_change", "1", true);
  h.set_parameter(inst(fresh), "action", "#0*RUN SET y", true);
  h.set_parameter(inst(fresh), "input", "", true);
  EXPECT_TRUE(sent("0 #0").empty());
  h.set_parameter(inst(fresh), "input", "z", true);
  EXPECT_EQ(sent("0 #0").size(), 1u);
}

TEST_F(marrek_test, without_a_hub_each_hub_command_is_reported) {
  int lone = function("$lone", "Marrek");
  // Set without telling the plug-in: a rebind would make a hub again.
  h.set_parameter(inst(lone), "action_method", "1", false);
  h.set_parameter(inst(lone), "action", "ON a SET 1;ON b SET 2", false);
  // The list of functions is copied, because deleting an instance changes it.
  for (int f : std::vector<int>(h.find_container(h.find_path("$lone"))->functions))
    if (h.find_instance(f)->plugin->name == "Elmora") h.delete_instance(f);
  log();
  h.set_parameter(inst(lone), "input", "1", true);
  // Both hub commands are reported, each one on its own line.
  EXPECT_EQ(log(), "ERROR: cannot find parent container with Elmora.\n"
                   "ERROR: cannot find parent container with Elmora.\n");
}

TEST_F(marrek_test, an_action_that_sets_its_own_input_runs_once_and_the_host_survives) {
  const std::string loop = "Marrek: loop stopped: a change it made would run it again\n";
  set_param("action", "$show$act*FUNCTION*Marrek*input SET again;#0*RAN SET 1");
  sent("0 ");
  request("ON act SET 1");
  // The action ran once, although it set its own input.
  EXPECT_EQ(sent("0 #0*RAN").size(), 1u);
  EXPECT_EQ(log(), loop);
  // The guard is released: the next input runs the action again.
  request("ON act SET 2");
  EXPECT_EQ(sent("0 #0*RAN").size(), 1u);

  // Two action controls that set each other's input: each runs once per input.
  int other = function("$show$other", "Marrek");
  h.set_parameter(inst(other), "action", "$show$act*FUNCTION*Marrek*input SET back;#0*B SET 1",
                  true);
  set_param("action", "$show$other*FUNCTION*Marrek*input SET on;#0*A SET 1");
  log();
  sent("0 ");
  request("ON act SET 3");
  // Each control runs once per input, and the guard reports the stopped loop once.
  EXPECT_EQ(sent("0 #0*A").size(), 1u);
  EXPECT_EQ(log(), loop);
  h.set_parameter(inst(other), "input", "4", true);
  EXPECT_EQ(sent("0 #0*B").size(), 1u);
  EXPECT_EQ(log(), loop);
}

TEST_F(marrek_test, shows_the_input_only_for_host_commands) {
  for (const char* method : {"0", "1"}) {
    set_param("action_method", method);
    h.gui_shown.clear();
    h.call_entry(inst(marrek), "PLUGIN_GUI_STATUS");
    // Method "0" sends host commands, so input is shown ("1"); method "1" hides it.
    const std::string shown = *method == '0' ? "1" : "0";
    EXPECT_EQ(h.gui_shown, std::vector<std::string>{"input=" + shown});
  }
}

}  // namespace
