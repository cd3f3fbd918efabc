/*
 * Runs the stop control inside a simulated host. A hub container holds the control, which points
 * at the director "Intro" with stop points a at 1, a at 2 and b at 3. Each test sets parameters or
 * sends hub requests, then inspects the host's command log, event times and editor errors. SetUp
 * clears both logs after building the scene, so tests see only the commands and errors of their
 * own steps.
 */
#include "hub_fixture.h"

#include "zelhost/stage.h"

#include <string>
#include <vector>

namespace {

using zelhost::reg_kind;

// $show carries the hub; $show$stop the stop control with the field id "stop", exposing the
// stop point "a" of the director "Intro", which has the stop points a (1), a (2) and b (3).
class jorunn_test : public elmora_testing::hub_test {
 protected:
  void SetUp() override {
    hub_test::SetUp();
    show = hub("$show");
    control = function("$show$stop", "Jorunn");
    set_param(control, "field_id", "stop");
    set_param(control, "description", "Stop one");
    send("0 " + scene() + "*STAGE ADD Intro");
    first_a = event("1", "a");
    second_a = event("2", "a");
    b = event("3", "b");
    set_param(control, "director", "Intro");
    set_param(control, "stoppoint", "a");
    h.command_log.clear();
    h.gui_errors.clear();
    log();
  }
  std::string scene() const { return ref(h.current_scene); }
  std::string event(const std::string& time, const std::string& name) {
    // The "1 " query answers the new event's reference, which the following command names.
    std::string e = send("1 " + scene() + "*STAGE*DIRECTOR*Intro*EVENT ADD " + time + " STOP").answer;
    send("0 " + e + "*NAME SET " + name);
    return e;
  }
  std::string time_of(const std::string& e) { return get(e + "*TIME"); }
  // The commands sent to the host that move events.
  std::vector<std::string> moves() {
    std::vector<std::string> out;
    for (const auto& c : h.command_log)
      if (c.find("*TIME SET") != std::string::npos) out.push_back(c);
    return out;
  }

  int show = -1, control = -1;
  std::string first_a, second_a, b;
};

TEST_F(jorunn_test, registers_as_plunkard_with_its_three_parameters_after_the_common_ones) {
  zelhost::plugin_file* p = h.plugin("Jorunn");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->name, "Plunkard");
  EXPECT_EQ(p->folder, "Control");
  // Index 0 is unnamed and the three common control parameters come first, so stoppoint, director
  // and time sit at 4, 5 and 6.
  const char* names[] = {"", "field_id", "description", "expert_mode", "stoppoint", "director", "time"};
  ASSERT_EQ(p->regs.size(), std::size(names));
  for (size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(p->regs[i].name, names[i]);
    EXPECT_EQ(p->regs[i].index, static_cast<int>(i));
  }
  const auto* stoppoint = p->find_param("stoppoint");
  EXPECT_EQ(stoppoint->label, "Stoppoint");
  EXPECT_EQ(stoppoint->size1, 32);
  EXPECT_EQ(stoppoint->size2, 256);
  EXPECT_EQ(p->find_param("director")->label, "Director");
  const auto* time = p->find_param("time");
  EXPECT_EQ(time->label, "Stop time");
  EXPECT_EQ(time->float_min, 0);
  // The largest finite float, matching the FLT_MAX given in register_plugin.
  EXPECT_EQ(time->float_max, 3.4028235e38f);
  ASSERT_EQ(p->info_texts.size(), 1u);
  // Only the start is compared: name and version, short text and long text; whatever follows "$Id:
  // " is not checked.
  EXPECT_EQ(p->info_texts[0].second.rfind("Plunkard 0.1\nControl stoppoint values\n\n"
                                          "Given director and stoppoint name, adjust stop point time.\n\n$Id: ",
                                          0),
            0u);
}

TEST_F(jorunn_test, exposes_its_time_as_a_float_field) {
  request(show, "LIST");
  // A LIST line holds field id, location, type, min, max, an empty field and the description,
  // joined by ":".
  EXPECT_EQ(result(show), "stop:" + ref(h.find_path("$show$stop")) +
                              "*FUNCTION*Plunkard*time:float:0:1000000::Stop one\n");
}

TEST_F(jorunn_test, a_new_time_moves_the_first_stop_point_of_the_name) {
  request(show, "ON stop SET 12.5");
  // Only the first of the two events named "a" moves; the second keeps its time 2.
  EXPECT_EQ(moves(), std::vector<std::string>{"0 " + first_a + "*TIME SET 12.5"});
  EXPECT_EQ(time_of(first_a), "12.5");
  EXPECT_EQ(time_of(second_a), "2");
  EXPECT_EQ(time_of(b), "3");
  EXPECT_TRUE(h.gui_errors.empty());
  EXPECT_EQ(error(show), "");
}

TEST_F(jorunn_test, names_are_matched_exactly) {
  const struct {
    const char* stoppoint;
    bool moves;
  } table[] = {{"b", true}, {"B", false}, {"c", false}, {"", false}, {"a ", false}};
  for (const auto& row : table) {
    set_param(control, "stoppoint", row.stoppoint);
    h.command_log.clear();
    set_param(control, "time", "7");
    EXPECT_EQ(moves().size(), row.moves ? 1u : 0u) << row.stoppoint;
  }
  // Only the "b" row moved an event, so b now stands at 7.
  EXPECT_EQ(time_of(b), "7");
  EXPECT_TRUE(h.gui_errors.empty());
}

TEST_F(jorunn_test, a_time_that_is_no_finite_number_is_shown_in_the_editor_and_moves_nothing) {
  for (const char* time : {"nan", "inf", "-inf"}) {
    SCOPED_TRACE(time);
    h.command_log.clear();
    h.gui_errors.clear();
    // From a control application the hub refuses it before it reaches the control.
    request(show, std::string("ON stop SET ") + time);
    // Only the start of the hub's error text is checked.
    EXPECT_EQ(error(show).rfind(std::string("Elmora error. Value '") + time +
                                    "' refused: field id 'stop' takes a finite number",
                                0),
              0u)
        << error(show);
    EXPECT_TRUE(moves().empty());
    EXPECT_TRUE(h.gui_errors.empty());
    // Typed in the editor, the control says so itself.
    set_param(control, "time", time);
    EXPECT_TRUE(moves().empty());
    // Equality with one message shows the hub request raised no editor error and the editor SET
    // raised exactly one.
    EXPECT_EQ(h.gui_errors,
              std::vector<std::string>{"Jorunn: the stop time must be a finite number."});
  }
  // None of the six attempts moved the first "a" from 1.
  EXPECT_EQ(time_of(first_a), "1");
}

TEST_F(jorunn_test, an_unknown_director_is_shown_in_the_editor_and_moves_nothing) {
  set_param(control, "director", "Nobody");
  h.command_log.clear();
  set_param(control, "time", "5");
  EXPECT_TRUE(moves().empty());
  // The text is DirectorPoints' failure for an unknown director, passed on unchanged.
  EXPECT_EQ(h.gui_errors, std::vector<std::string>{"Director Nobody is not defined."});
}

TEST_F(jorunn_test, changing_the_names_rebinds_and_moves_nothing) {
  set_param(control, "stoppoint", "b");
  set_param(control, "director", "Default");
  EXPECT_TRUE(moves().empty());
  request(show, "LIST");
  // Renaming director and stop point leaves the field listed.
  EXPECT_NE(result(show).find("stop:"), std::string::npos) << "the field is registered again";
}

}  // namespace
