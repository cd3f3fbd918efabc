/*
 * Tests the control registered as Jessop. Jessop clears the active flag of the container it sits
 * on when its hidden input is empty, or, with treat_input_as_numerical on, when the input reads as
 * zero. The fixture puts the hub Elmora on $show and Jessop on $show$name. The tests check the
 * registration and info text, the field the hub lists, a table of inputs against the container's
 * state, and that a changed numerical setting waits for the next input.
 */
#include "controls/empty_visibility/empty_visibility.h"

#include "host_test.h"

#include <algorithm>

namespace {

class jessop_test : public zelhost::testing::host_test {
 protected:
  // Jessop on $show$name below a hub on $show.
  int add() {
    function("$show", "Elmora");
    id_ = function("$show$name", "Jessop");
    // Takes the log output of the set-up here, so a test's own check of log() sees only what came
    // after it.
    log();
    return id_;
  }
  void set_param(const std::string& name, const std::string& value) {
    h.set_parameter(inst(id_), name, value, true);
  }
  // True while Jessop leaves $show$name shown.
  bool active() { return h.find_container(h.find_path("$show$name"))->active; }

  int id_ = -1;
};

TEST_F(jessop_test, registers_a_hidden_input_and_one_field_of_no_type) {
  zelhost::plugin_file* p = load("Jessop");
  ASSERT_NE(p, nullptr);
  // Hidden right after its registration, with no editor call out of place.
  EXPECT_TRUE(h.gui_shown.empty());
  ASSERT_EQ(p->regs.size(), 6u);
  EXPECT_EQ(p->find_param("input")->index, 4);
  EXPECT_TRUE(p->find_param("input")->hidden);
  EXPECT_EQ(p->find_param("input")->label, "Input value");
  const auto* numerical = p->find_param("treat_input_as_numerical");
  EXPECT_EQ(numerical->index, 5);
  EXPECT_EQ(numerical->label, "Treat input as numerical (hide on zero)");
  EXPECT_EQ(numerical->int_default, 1);
  // rfind from position 0 is a prefix test: the info text must begin with exactly this, whatever
  // follows the $Id: marker.
  EXPECT_EQ(p->info_texts.at(0).second.rfind(
                "Jessop 0.1\nWill hide the container it sits on if the input value is empty\n"
                "\n\n\n\n$Id: ",
                0),
            0u);
  add();
  set("$show*FUNCTION*Elmora*in", "LIST");
  EXPECT_EQ(get("$show*FUNCTION*Elmora*result"),
            "1:#" + std::to_string(h.find_path("$show$name")) +
                "*FUNCTION*Jessop*input::::256:name\n");
}

TEST_F(jessop_test, hides_on_an_empty_input_and_on_zero_written_as_0_or_0_0) {
  add();
  struct row {
    const char* numerical;
    const char* input;
    bool active;
  };
  // With numerical on, an all-blank input and the spellings 0, 0.0 or " 0\n" hide, while 00, -0
  // and 0.00 stay shown; with it off, only the empty input in this table hides.
  const row table[] = {
      {"1", "0", false},    {"1", "x", true},     {"1", "0.0", false}, {"1", "0.00", true},
      {"1", " \t\n", false}, {"1", "00", true},   {"1", "-0", true},   {"1", " 0\n", false},
      {"1", "", false},     {"0", "0", true},     {"0", "", false},    {"0", "0.0", true},
  };
  // Each row writes the setting before the input, because a new setting only counts at the next
  // input.
  for (const auto& r : table) {
    SCOPED_TRACE(std::string(r.numerical) + " '" + r.input + "'");
    set_param("treat_input_as_numerical", r.numerical);
    set_param("input", r.input);
    EXPECT_EQ(active(), r.active);
  }
  EXPECT_EQ(log(), "");
}

TEST_F(jessop_test, the_numerical_setting_takes_effect_at_the_next_input) {
  add();
  set_param("input", "0");
  EXPECT_FALSE(active());
  set_param("treat_input_as_numerical", "0");
  EXPECT_FALSE(active());
  set_param("input", "0");
  EXPECT_TRUE(active());
}

}  // namespace
