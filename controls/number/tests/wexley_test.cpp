#include "controls/number/number_control.h"

#include "host_test.h"

namespace {

using zelhost::param_kind;

class wexley_test : public zelhost::testing::host_test {
 protected:
  // Wexley on a container with a text geometry, below a hub on $show.
  int add(const std::string& path) {
    int c = h.ensure_path(path);
    h.set_geometry(c, "Text");
    return function(path, "Wexley");
  }
  std::string param(int id, const std::string& name) {
    std::string v;
    h.get_parameter(inst(id), name, v);
    return v;
  }
  void set_param(int id, const std::string& name, const std::string& value) {
    h.set_parameter(inst(id), name, value, true);
  }
  std::string text(const std::string& path) { return get(path + "*GEOM*TEXT"); }
};

TEST_F(wexley_test, registers_the_common_and_its_own_parameters) {
  zelhost::plugin_file* p = load("Wexley");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->folder, "Control");
  struct row {
    const char* name;
    const char* label;
    param_kind kind;
    const char* def;
    int size1, size2;
  };
  const row table[] = {
      {"field_id", "Field Identifier", param_kind::string, "", 32, 256},
      {"description", "Description", param_kind::string, "", 64, 256},
      {"expert_mode", "Show only in Expert Mode", param_kind::boolean, "0", 0, 0},
      {"input_min", "Minimum input", param_kind::floating, "0", 0, 0},
      {"input_max", "Maximum input", param_kind::floating, "100", 0, 0},
      {"input", "Input value", param_kind::string, "1.0", 32, 256},
      {"verbatim", "Show verbatim", param_kind::boolean, "0", 0, 0},
      {"thousand_separator", "Thousand separator", param_kind::string, ",", 8, 64},
      {"plus_prefix", "Plus prefix", param_kind::string, "", 8, 64},
      {"minus_prefix", "Minus prefix", param_kind::string, "-", 8, 64},
      {"suffix", "Suffix", param_kind::string, "", 8, 64},
      {"decimal_point", "Decimal point", param_kind::string, ".", 2, 2},
      {"decimal_places", "Decimal Places", param_kind::integer, "2", 0, 0},
      {"leading_zero", "Leading zero", param_kind::boolean, "1", 0, 0},
      {"zero_replacement", "Zero replacement", param_kind::string, "", 8, 64},
  };
  ASSERT_EQ(p->regs.size(), 1 + std::size(table));
  int id = add("$show$n");
  for (size_t i = 0; i < std::size(table); ++i) {
    const auto& r = p->regs[i + 1];
    SCOPED_TRACE(table[i].name);
    EXPECT_EQ(r.name, table[i].name);
    EXPECT_EQ(r.label, table[i].label);
    EXPECT_EQ(r.type, table[i].kind);
    EXPECT_EQ(r.index, static_cast<int>(i + 1));
    EXPECT_FALSE(r.hidden);
    if (r.type == param_kind::string) {
      EXPECT_EQ(r.size1, table[i].size1);
      EXPECT_EQ(r.size2, table[i].size2);
      EXPECT_EQ(r.allowed, "");
    }
    if (i >= 3) {
      EXPECT_EQ(param(id, table[i].name), table[i].def);
    }
  }
  EXPECT_EQ(p->find_param("input_min")->float_min, -100000000.0f);
  EXPECT_EQ(p->find_param("input_max")->float_max, 100000000.0f);
  EXPECT_EQ(p->find_param("decimal_places")->int_max, 8);
  ASSERT_EQ(p->info_texts.size(), 1u);
  EXPECT_EQ(p->info_texts[0].second.substr(0, 54),
            "Wexley 0.1\nWexley\n\nShow veratim: Show as given, do not");
  EXPECT_NE(p->info_texts[0].second.find(
                "Zero replacement: Use this string when value is zero.\n\n\n$Id: "),
            std::string::npos);
}

TEST_F(wexley_test, describes_its_field_and_takes_defaults_from_hub_and_container) {
  function("$show", "Elmora");
  int id = add("$show$score");
  EXPECT_EQ(param(id, "field_id"), "1");  // the hub's next free number
  EXPECT_EQ(param(id, "description"), "score");
  set_param(id, "input_min", "-100000000");
  set_param(id, "input_max", "1234.5678");
  set_param(id, "description", "votes: total");
  set("$show*FUNCTION*Elmora*in", "LIST");
  EXPECT_EQ(get("$show*FUNCTION*Elmora*result"),
            "1:#" + std::to_string(h.find_path("$show$score")) +
                "*FUNCTION*Wexley*input:float:-1e+08:1234.568:256:votes&#58; total\n");
}

TEST_F(wexley_test, without_any_hub_creates_one_on_the_top_of_its_branch) {
  add("$top$mid$n");
  const auto& functions = h.find_container(h.find_path("$top"))->functions;
  ASSERT_EQ(functions.size(), 1u);
  EXPECT_EQ(h.find_instance(functions[0])->plugin->name, "Elmora");
  set("$top*FUNCTION*Elmora*in", "ON 1 SET 2.5");
  EXPECT_EQ(text("$top$mid$n"), "2.50");
}

// The hub a control made on its own container is saved with the scene and starts after the
// control when the scene is loaded again: the control finds it then and makes no other.
TEST_F(wexley_test, the_hub_it_made_is_the_one_it_finds_after_each_reload) {
  add("$top");
  add("$top$low");
  set("$top*FUNCTION*Elmora*in", "ON 1 SET 2.5");
  EXPECT_EQ(text("$top"), "2.50");
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    h.reload_scene();
    int hubs = 0;
    for (int f : h.find_container(h.find_path("$top"))->functions)
      hubs += h.find_instance(f)->plugin->name == "Elmora";
    EXPECT_EQ(hubs, 1);
    set("$top*FUNCTION*Elmora*in", "ON 1 SET " + std::to_string(round));
    EXPECT_EQ(get("$top*FUNCTION*Elmora*error"), "");
    EXPECT_EQ(text("$top"), std::to_string(round) + ".00");
    set("$top*FUNCTION*Elmora*in", "ON 2 SET 7");
    EXPECT_EQ(text("$top$low"), "7.00");
  }
}

TEST_F(wexley_test, shows_each_input_as_its_settings_format_it) {
  function("$show", "Elmora");
  int id = add("$show$n");
  EXPECT_EQ(text("$show$n"), "1.00");  // the default input, shown at creation
  // A range that holds every input of the table, as the hub refuses values outside it.
  set_param(id, "input_min", "-10000000");
  set_param(id, "input_max", "10000000");
  struct row {
    std::vector<std::pair<const char*, const char*>> settings;
    const char* input;
    const char* shown;
  };
  const row table[] = {
      {{}, "1234.5", "1,234.50"},
      {{}, "-1234.5", "-1,234.50"},
      {{{"plus_prefix", "+"}, {"suffix", " %"}}, "12.345", "+12.35 %"},
      {{{"plus_prefix", "+"}}, "0", "0.00"},
      {{{"zero_replacement", "none"}, {"suffix", "%"}}, "0", "none"},
      {{{"leading_zero", "0"}}, "-0.5", "-.50"},
      {{{"decimal_places", "0"}, {"thousand_separator", " "}}, "1234567", "1 234 567"},
      {{{"decimal_point", ","}, {"thousand_separator", "."}}, "9876.5", "9.876,50"},
      {{{"minus_prefix", "("}, {"suffix", ")"}}, "-3", "(3.00)"},
      // Text, which only the editor gives: the hub holds a control application's value of the
      // float field to one number.
      {{{"verbatim", "1"}}, "  as typed ", "  as typed "},
      {{}, "", "N/A"},
      {{}, "n/a", "n/a"},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(r.input);
    for (const auto& [name, value] : r.settings) set_param(id, name, value);
    set("$show*FUNCTION*Elmora*in", std::string("ON 1 SET ") + r.input);
    if (!get("$show*FUNCTION*Elmora*error").empty()) set_param(id, "input", r.input);
    EXPECT_EQ(text("$show$n"), r.shown);
    for (const auto& [name, value] : r.settings) {
      const auto* reg = inst(id).plugin->find_param(name);
      set_param(id, name, reg->type == param_kind::string ? reg->text_default
                                                           : std::to_string(reg->int_default));
    }
  }
}

// Digits beyond the float range are no number to show: "N/A", as an overflowed number of an
// older writer; the largest float and a number that underflows to 0 are numbers.
TEST_F(wexley_test, a_number_beyond_the_float_range_shows_as_no_number) {
  function("$show", "Elmora");
  int id = add("$show$n");
  const struct {
    std::string input, shown;
  } table[] = {
      {"1" + std::string(400, '0'), "N/A"},
      {"-" + std::string(40, '9'), "N/A"},
      {"340282346638528859811704183484516925440", "340,282,346,638,528,859,811,704,183,484,516,925,440.00"},
      {"0." + std::string(400, '0') + "1", "0.00"},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(r.input);
    set_param(id, "input", r.input);
    EXPECT_EQ(text("$show$n"), r.shown);
  }
}

TEST_F(wexley_test, a_new_formatting_parameter_shows_at_once_and_no_geometry_is_harmless) {
  int id = add("$n");
  set_param(id, "input", "5");
  EXPECT_EQ(text("$n"), "5.00");
  set_param(id, "suffix", " pts");
  EXPECT_EQ(text("$n"), "5.00 pts");
  set_param(id, "decimal_places", "1");
  EXPECT_EQ(text("$n"), "5.0 pts");
  int bare = function("$bare", "Wexley");  // a container without text geometry
  set_param(bare, "input", "7");
  EXPECT_EQ(log().find("exception"), std::string::npos);
}

// A list's cell sets the value it has just read back: the same input again. It is shown again
// even where the text was changed meanwhile, and as the settings format it now.
TEST_F(wexley_test, the_same_input_again_is_shown_again_as_the_settings_now_format_it) {
  int id = add("$n");
  set_param(id, "input", "5");
  set("$n*GEOM*TEXT", "changed by hand");
  set_param(id, "input", "5");
  EXPECT_EQ(text("$n"), "5.00");
  set_param(id, "decimal_places", "1");
  set_param(id, "input", "5");
  EXPECT_EQ(text("$n"), "5.0");
  set_param(id, "input", "6");
  set_param(id, "input", "5");
  EXPECT_EQ(text("$n"), "5.0");
}

}  // namespace
