/*
 * Drives Delmar through a host harness. add puts an Elmora hub on $show and Delmar on $show$badge.
 * set_param changes a parameter with notification, active reads the badge's state and list asks
 * the hub for its fields.
 */
#include "controls/range_visibility/range_visibility.h"

#include "host_test.h"

#include <cfloat>

namespace {

using zelhost::param_kind;

class delmar_test : public zelhost::testing::host_test {
 protected:
  // Delmar on $show$badge below a hub on $show.
  int add() {
    function("$show", "Elmora");
    id_ = function("$show$badge", "Delmar");
    // Clears the messages so that each test's log starts empty.
    log();
    return id_;
  }
  void set_param(const std::string& name, const std::string& value) {
    h.set_parameter(inst(id_), name, value, true);
  }
  bool active() { return h.find_container(h.find_path("$show$badge"))->active; }
  std::string list() {
    set("$show*FUNCTION*Elmora*in", "LIST");
    return get("$show*FUNCTION*Elmora*result");
  }
  std::string badge() { return "#" + std::to_string(h.find_path("$show$badge")); }

  int id_ = -1;
};

TEST_F(delmar_test, registers_its_parameters_and_one_float_field_without_range) {
  zelhost::plugin_file* p = load("Delmar");
  ASSERT_NE(p, nullptr);
  // Eight registrations: the plug-in's four come at indices 4 to 7, after four others.
  ASSERT_EQ(p->regs.size(), 8u);
  const auto* input = p->find_param("input");
  EXPECT_EQ(input->index, 4);
  EXPECT_EQ(input->label, "Input value");
  EXPECT_EQ(input->size1, 32);
  EXPECT_EQ(input->size2, 256);
  const auto* low = p->find_param("input_min");
  EXPECT_EQ(low->label, "Lower range bound");
  EXPECT_EQ(low->float_default, -10);
  EXPECT_EQ(low->float_min, -FLT_MAX);
  EXPECT_EQ(low->float_max, FLT_MAX);
  EXPECT_EQ(p->find_param("input_max")->label, "Upper range bound");
  EXPECT_EQ(p->find_param("input_max")->float_default, 10);
  const auto* visibility = p->find_param("visibility");
  EXPECT_EQ(visibility->index, 7);
  EXPECT_EQ(visibility->type, param_kind::radio);
  EXPECT_EQ(visibility->label, "Visibility in range");
  EXPECT_EQ(visibility->int_default, 1);
  EXPECT_EQ(visibility->choices, (std::vector<std::string>{"Hide", "Show"}));
  EXPECT_EQ(p->info_texts.at(0).second.rfind(
                "Delmar 0.1\nWill hide or show the container it sits on if the input value is "
                "in\ngiven range.\n\n\n\n$Id: ",
                0),
            0u);
  add();
  // The empty places after "float" are the missing bounds; 256 is the input's length limit.
  EXPECT_EQ(list(), "1:" + badge() + "*FUNCTION*Delmar*input:float:::256:badge\n");
}

TEST_F(delmar_test, shows_the_container_inside_the_range_or_outside_it) {
  add();
  struct row {
    const char* visibility;
    const char* input;
    bool active;
  };
  // Defaults -10..10 include both ends; "5 \t" and "\n-11" check trimming; with visibility 0 the
  // result is inverted.
  const row table[] = {
      {"1", "-10", true}, {"1", "10", true},  {"1", "10.5", false}, {"1", "5 \t", true},
      {"1", "\n-11", false}, {"0", "-10", false}, {"0", "10", false}, {"0", "10.5", true},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(std::string(r.visibility) + " " + r.input);
    set_param("visibility", r.visibility);
    set_param("input", r.input);
    EXPECT_EQ(active(), r.active);
  }
  // No row may produce a parse error.
  EXPECT_EQ(log(), "");
}

TEST_F(delmar_test, an_input_that_is_no_number_is_logged_and_changes_nothing) {
  add();
  // 20 lies outside -10..10, so Show hides the badge.
  set_param("input", "20");
  EXPECT_FALSE(active());
  // The cast fails on "km"; only the message is logged and the badge stays hidden.
  set_param("input", "5 km");
  EXPECT_EQ(log(), "Invalid input value, must be base 10 floating point.\n");
  EXPECT_FALSE(active());
}

TEST_F(delmar_test, other_parameters_take_effect_at_the_next_input_and_never_rebind) {
  add();
  set_param("input", "20");
  EXPECT_FALSE(active());
  // Widening the range alone re-evaluates nothing.
  set_param("input_max", "30");
  EXPECT_FALSE(active());
  set_param("field_id", "other");
  // The listed field keeps its old id because changed never asks for a rebind.
  EXPECT_EQ(list(), "1:" + badge() + "*FUNCTION*Delmar*input:float:::256:badge\n");
  // Sending the same input again applies the new bound: 20 now lies in range.
  set_param("input", "20");
  EXPECT_TRUE(active());
}

}  // namespace
