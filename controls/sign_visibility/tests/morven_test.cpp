/*
 * Tests Morven inside the host test harness: its registration and field, the sub-container each
 * sign shows, refused inputs, and a container with only two sub-containers. The fixture's add puts
 * a hub on $show and Morven on $show$sign, with named sub-containers that each hold an inactive
 * child. It then drains the log. shown() reports the active sub-containers as letters.
 */
#include "controls/sign_visibility/sign_visibility.h"

#include "host_test.h"

namespace {

class morven_test : public zelhost::testing::host_test {
 protected:
  // Morven on $show$sign below a hub on $show; the sub-containers named, each with an
  // inactive child.
  int add(const std::vector<std::string>& subs = {"neg", "pos", "zero"}) {
    function("$show", "Elmora");
    for (const auto& s : subs) {
      // Creates each sub-container with an inner child set inactive, so the test can see Morven
      // switch that child on.
      h.find_container(container("$show$sign$" + s + "$inner"))->active = false;
    }
    id_ = function("$show$sign", "Morven");
    log();
    return id_;
  }
  void set_param(const std::string& name, const std::string& value) {
    h.set_parameter(inst(id_), name, value, true);
  }
  bool active(const std::string& path) { return h.find_container(h.find_path(path))->active; }
  // Which of the sub-containers are active, as "neg pos zero" letters (n, p, z).
  std::string shown() {
    std::string out;
    if (active("$show$sign$neg")) out += "n";
    if (active("$show$sign$pos")) out += "p";
    if (active("$show$sign$zero")) out += "z";
    return out;
  }

  int id_ = -1;
};

TEST_F(morven_test, registers_its_input_and_one_float_field) {
  zelhost::plugin_file* p = load("Morven");
  ASSERT_NE(p, nullptr);
  // Four common registrations plus the input.
  ASSERT_EQ(p->regs.size(), 5u);
  EXPECT_EQ(p->find_param("input")->text_default, "1.0");
  EXPECT_EQ(p->info_texts.at(0).second.rfind(
                "Morven 0.1\nMorven Control\n\nControl visibility of subcontainers based on "
                "sign of input data.\n",
                0),
            0u);
  EXPECT_NE(p->info_texts.at(0).second.find("   1, 1.0, +1.2, -1 -1.0 -.0 0\n\n$Id: "),
            std::string::npos);
  add();
  set_param("description", "trend");  // any other parameter rebinds
  set("$show*FUNCTION*Elmora*in", "LIST");
  EXPECT_EQ(get("$show*FUNCTION*Elmora*result"),
            "1:#" + std::to_string(h.find_path("$show$sign")) +
                "*FUNCTION*Morven*input:float:::256:trend\n");
}

TEST_F(morven_test, shows_the_sub_container_of_the_sign) {
  add();
  struct row {
    const char* input;
    const char* shown;
  };
  const row table[] = {
      {"-1", "n"},   {"1", "p"},    {"0", "z"},      {"+1.2", "p"},  {"-1.0", "n"},
      {"-.0", "z"},  {"1e-8", "pz"}, {"-1e-8", "nz"}, {"1.0", "p"},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(r.input);
    set_param("input", r.input);
    EXPECT_EQ(shown(), r.shown);
  }
  // Each sub-container switches its own first child on, shown or not.
  for (const char* sub : {"neg", "pos", "zero"})
    EXPECT_TRUE(active(std::string("$show$sign$") + sub + "$inner")) << sub;
  EXPECT_EQ(log(), "");
}

TEST_F(morven_test, an_input_that_is_no_number_is_logged_and_changes_nothing) {
  add();
  set_param("input", "-3");
  // A trailing blank is refused, and the "n" from -3 stays.
  set_param("input", "5 ");
  EXPECT_EQ(log(), "Morven: Input not a number.\n");
  EXPECT_EQ(shown(), "n");
  // Not finite: NaN is none of the three signs and would hide them all.
  for (const std::string& input : {std::string("NaN"), std::string("-Infinity"), std::string("inf"),
                                   "1" + std::string(400, '0')}) {
    SCOPED_TRACE(input);
    set_param("input", input);
    EXPECT_EQ(log(), "Morven: Input not a number.\n");
    EXPECT_EQ(shown(), "n");
  }
}

TEST_F(morven_test, a_missing_sub_container_ends_the_walk) {
  add({"neg", "pos"});
  // $show$other sits beside $show$sign, not below it. Its staying inactive shows the walk never
  // goes past the container's own children.
  h.find_container(container("$show$other"))->active = false;
  set_param("input", "1");
  EXPECT_FALSE(active("$show$sign$neg"));
  EXPECT_TRUE(active("$show$sign$pos"));
  EXPECT_FALSE(active("$show$other"));
  EXPECT_EQ(log(), "");
}

}  // namespace
