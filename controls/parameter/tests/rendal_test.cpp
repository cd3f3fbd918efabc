/*
 * Drives the Rendal control through a test host. The fixture puts an Elmora hub on $show and
 * Rendal on the text container $show$r, whose field is named "r", and sends values as hub requests
 * "ON r SET ...". raw() collects only the commands starting with "-1 " issued since its last call.
 * reset() puts a parameter back to its registered default, so every row of a table starts from the
 * same state. The tests cover registration, the field description, what each input sends, the
 * choice of target, the loop guard and which parameters the panel shows.
 */
#include "controls/parameter/parameter_control.h"

#include "host_test.h"

#include <algorithm>

namespace {

using zelhost::param_kind;

class rendal_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    // The hub exists before Rendal is added, and field_id is set so each LIST line ends in ":r".
    function("$show", "Elmora");
    own = container("$show$r");
    h.set_geometry(own, "Text");
    rendal = function("$show$r", "Rendal");
    set_param("field_id", "r");
    log();
  }
  void set_param(const std::string& name, const std::string& value) {
    h.set_parameter(inst(rendal), name, value, true);
  }
  std::string param(const std::string& name) {
    std::string v;
    h.get_parameter(inst(rendal), name, v);
    return v;
  }
  // The raw commands sent since the last call.
  std::vector<std::string> raw() {
    std::vector<std::string> out;
    // rfind at position 0 is a prefix test; seen then moves to the log's end, so the next call
    // returns only newer commands.
    for (size_t i = seen; i < h.command_log.size(); ++i)
      if (h.command_log[i].rfind("-1 ", 0) == 0) out.push_back(h.command_log[i]);
    seen = h.command_log.size();
    return out;
  }
  // Back to the registered default.
  void reset(const std::string& name) {
    const auto* reg = inst(rendal).plugin->find_param(name);
    // set_parameter takes text, so floats go back through format_float and other non-string kinds
    // through their integer default.
    if (reg->type == param_kind::string)
      set_param(name, reg->text_default);
    else if (reg->type == param_kind::floating)
      set_param(name, zelhost::format_float(reg->float_default));
    else
      set_param(name, std::to_string(reg->int_default));
  }
  // Host references are "#" plus the container id, as in the sent commands.
  std::string ref(int id) { return "#" + std::to_string(id); }
  void request(const std::string& text) { set("$show*FUNCTION*Elmora*in", text); }

  // Both ids stay -1 until SetUp fills them.
  int own = -1, rendal = -1;
  size_t seen = 0;
};

TEST_F(rendal_test, registers_its_parameters_in_order) {
  const zelhost::plugin_file* p = inst(rendal).plugin;
  EXPECT_EQ(p->folder, "Control");
  struct row {
    const char* name;
    const char* label;
    param_kind kind;
    const char* def;
  };
  const row table[] = {
      {"parameter", "Parameter", param_kind::string, "TRANSFORMATION*SCALING*Y (for example)"},
      {"input", "Input value", param_kind::string, "1.0"},
      {"type", "Data Type", param_kind::radio, "2"},
      {"normalize", "Normalize", param_kind::boolean, "0"},
      {"input_min", "Minimum input", param_kind::floating, "0"},
      {"input_max", "Maximum input", param_kind::floating, "100"},
      {"value_min", "Minimum value", param_kind::floating, "0"},
      {"value_max", "Maximum value", param_kind::floating, "100"},
      {"prefix", "Prefix", param_kind::string, ""},
      {"control_parent", "Control parent", param_kind::boolean, "0"},
      {"control_scene", "Control scene", param_kind::boolean, "0"},
  };
  // Four registrations precede Rendal's own, so row i sits at index i + 4.
  ASSERT_EQ(p->regs.size(), 4 + std::size(table));
  for (size_t i = 0; i < std::size(table); ++i) {
    const auto& r = p->regs[i + 4];
    SCOPED_TRACE(table[i].name);
    EXPECT_EQ(r.name, table[i].name);
    EXPECT_EQ(r.label, table[i].label);
    EXPECT_EQ(r.type, table[i].kind);
    EXPECT_EQ(r.index, static_cast<int>(i + 4));
    EXPECT_FALSE(r.hidden);
    EXPECT_EQ(param(table[i].name), table[i].def);
  }
  EXPECT_EQ(p->find_param("type")->choices,
            (std::vector<std::string>{"Text", "Integer", "Float", "Image", "Object", "Material"}));
  for (const char* name : {"input_min", "input_max", "value_min", "value_max"}) {
    EXPECT_EQ(p->find_param(name)->float_min, -100000000.0f);
    EXPECT_EQ(p->find_param(name)->float_max, 100000000.0f);
  }
  EXPECT_EQ(p->find_param("parameter")->size1, 64);
  EXPECT_EQ(p->find_param("prefix")->size1, 32);
  ASSERT_EQ(p->info_texts.size(), 1u);
  // rfind from 0 returning 0 checks only the start of the info text; nothing after the "$Id: "
  // marker is compared.
  EXPECT_EQ(p->info_texts[0].second.rfind(
                "Rendal 0.1\nBinds control of a Geom parameter to a Elmora.\n\n\n\n$Id: ", 0),
            0u);
}

TEST_F(rendal_test, types_its_field_and_carries_the_input_range_only_when_normalized) {
  struct row {
    const char* type;
    const char* normalize;
    const char* suffix;
  };
  // Each suffix follows the location: type word, minimum, maximum, 256, field id. Image with
  // normalize set still has no range, since only Integer and Float count as numeric.
  const row table[] = {
      {"0", "0", "::::256:r"},
      {"1", "0", ":integer:::256:r"},
      {"2", "0", ":float:::256:r"},
      {"2", "1", ":float:-5:12.5:256:r"},
      {"1", "1", ":integer:-5:12.5:256:r"},
      {"3", "1", ":image:::256:r"},
      {"4", "0", ":geom:::256:r"},
      {"5", "0", ":material:::256:r"},
  };
  set_param("input_min", "-5");
  set_param("input_max", "12.5");
  for (const auto& r : table) {
    SCOPED_TRACE(r.suffix);
    set_param("type", r.type);
    set_param("normalize", r.normalize);
    request("LIST");
    EXPECT_EQ(get("$show*FUNCTION*Elmora*result"),
              "r:" + ref(own) + "*FUNCTION*Rendal*input" + r.suffix + "\n");
  }
}

TEST_F(rendal_test, sends_each_input_to_the_named_property) {
  struct row {
    std::vector<std::pair<const char*, const char*>> settings;
    const char* input;
    const char* sent;  // behind "-1 #<own>*"; empty: nothing sent
  };
  // A normalized value is extrapolated beyond the input range, e.g. "150" of 0..100 mapped onto
  // 0..1 becomes 1.5.
  const row table[] = {
      {{{"type", "0"}, {"parameter", "GEOM*TEXT"}}, "abc", "GEOM*TEXT SET abc"},
      {{{"type", "0"}, {"parameter", "GEOM*TEXT"}, {"prefix", "No. "}}, " 7\t",
       "GEOM*TEXT SET No. 7"},
      {{{"normalize", "1"}, {"value_max", "1"}}, "50", "TRANSFORMATION*SCALING*Y SET 0.5"},
      {{{"normalize", "1"}, {"value_max", "1"}}, "150", "TRANSFORMATION*SCALING*Y SET 1.5"},
      {{{"normalize", "1"}, {"type", "1"}, {"value_min", "-1"}},
       "-1",
       "TRANSFORMATION*SCALING*Y SET -2.01"},
      // Mapped in double from the rounded spans and rounded once: not 41.66666.
      {{{"normalize", "1"}, {"input_max", "3"}, {"value_max", "5"}},
       "25",
       "TRANSFORMATION*SCALING*Y SET 41.66667"},
      {{{"normalize", "1"}, {"type", "3"}}, " img ", "TRANSFORMATION*SCALING*Y SET img"},
      {{{"normalize", "1"}}, " 50", ""},
      {{{"normalize", "1"}}, "nan", ""},
      {{{"normalize", "1"}}, "-inf", ""},
      {{{"normalize", "1"}, {"input_max", "0"}}, "50", ""},
      // Not normalized, a number is still sent only when it is finite; a float field takes one
      // number, not a triplet.
      {{}, "NaN", ""},
      {{{"type", "1"}}, "-Infinity", ""},
      {{}, "1 nan 1", ""},
      {{}, "1e39", ""},
      {{}, " 1 2.5 3 ", ""},
      {{{"type", "0"}, {"parameter", "GEOM*TEXT"}}, "NaN", "GEOM*TEXT SET NaN"},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(r.input);
    // The parameter is set back at the start of each row, since some rows change it to GEOM*TEXT.
    set_param("parameter", "TRANSFORMATION*SCALING*Y");
    for (const auto& [name, value] : r.settings) set_param(name, value);
    // Drains the commands caused by the settings themselves, so only the request's command is
    // checked.
    raw();
    request(std::string("ON r SET ") + r.input);
    const auto sent = raw();
    if (*r.sent) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], "-1 " + ref(own) + "*" + r.sent);
    } else {
      EXPECT_TRUE(sent.empty());
    }
    // Each changed setting goes back to its default, so the rows stay independent.
    for (const auto& setting : r.settings) reset(setting.first);
  }
  // Only "50" beyond input_max 0 reaches Rendal, as the field extrapolates. What is no number,
  // more than one, or no finite float ("nan", "-inf", "NaN", "-Infinity", "1e39") the hub
  // refuses before it reaches the control.
  EXPECT_EQ(log(), "Bad input: Bad input range\n");
}

TEST_F(rendal_test, a_value_reaches_the_scene) {
  set_param("parameter", "TRANSFORMATION*SCALING*Y");
  request("ON r SET 2.5");
  // Index 1 of scaling is Y, the property that was named.
  EXPECT_EQ(h.find_container(own)->scaling[1], 2.5f);
  set_param("type", "0");
  set_param("parameter", "GEOM*TEXT");
  request("ON r SET Hello world");
  EXPECT_EQ(get("$show$r*GEOM*TEXT"), "Hello world");
}

TEST_F(rendal_test, a_parameter_naming_its_own_input_sends_once_and_the_host_survives) {
  set_param("type", "0");
  // The property is Rendal's own input, so sending the value sets the input and would send again.
  set_param("parameter", "FUNCTION*Rendal*input");
  raw();
  request("ON r SET again");
  // Exactly one command goes out: the guard stops the nested send and logs it.
  EXPECT_EQ(raw(), std::vector<std::string>{"-1 " + ref(own) + "*FUNCTION*Rendal*input SET again"});
  EXPECT_EQ(log(), "Rendal: loop stopped: a change it made would run it again\n");
  // The guard is released: the next value is sent again.
  request("ON r SET more");
  EXPECT_EQ(raw().size(), 1u);
}

TEST_F(rendal_test, targets_the_parent_or_the_scene_and_the_two_flags_exclude_each_other) {
  set_param("parameter", "ACTIVE");
  // Setting one flag clears the other through changed, which the following read shows.
  set_param("control_parent", "1");
  EXPECT_EQ(param("control_scene"), "0");
  request("ON r SET 0");
  EXPECT_EQ(raw().back(), "-1 " + ref(h.find_path("$show")) + "*ACTIVE SET 0");
  EXPECT_FALSE(h.find_container(h.find_path("$show"))->active);

  set_param("control_scene", "1");
  EXPECT_EQ(param("control_parent"), "0");
  request("ON r SET 1");
  EXPECT_EQ(raw().back(), "-1 " + ref(h.current_scene) + "*ACTIVE SET 1");

  // Setting parent clears scene; turning parent off then leaves neither flag set, so the own
  // container becomes the target.
  set_param("control_parent", "1");
  EXPECT_EQ(param("control_scene"), "0");
  set_param("control_parent", "0");
  request("ON r SET 1");
  EXPECT_EQ(raw().back(), "-1 " + ref(own) + "*ACTIVE SET 1");

  // A top container has no parent: its own reference stands.
  int top = function("$lone", "Rendal");
  h.set_parameter(inst(top), "control_parent", "1", true);
  h.set_parameter(inst(top), "parameter", "ACTIVE", true);
  h.set_parameter(inst(top), "input", "1", true);
  // Setting input on the instance sends at once; no hub request is needed.
  EXPECT_EQ(raw().back(), "-1 " + ref(h.find_path("$lone")) + "*ACTIVE SET 1");
}

TEST_F(rendal_test, shows_the_range_parameters_only_for_normalized_numbers) {
  struct row {
    const char* type;
    const char* normalize;
    bool normalize_shown, ranges_shown;
  };
  // normalize shows for types 1 and 2; the four ranges show only when such a type is also
  // normalized.
  const row table[] = {
      {"0", "1", false, false}, {"1", "0", true, false}, {"1", "1", true, true},
      {"2", "1", true, true},   {"3", "1", false, false},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(std::string(r.type) + r.normalize);
    set_param("type", r.type);
    set_param("normalize", r.normalize);
    // Cleared so that only the calls of this GUI status are compared, in the order gui_status
    // makes them.
    h.gui_shown.clear();
    h.call_entry(inst(rendal), "PLUGIN_GUI_STATUS");
    const std::string n = r.normalize_shown ? "1" : "0", v = r.ranges_shown ? "1" : "0";
    EXPECT_EQ(h.gui_shown, (std::vector<std::string>{"normalize=" + n, "input_min=" + v,
                                                      "input_max=" + v, "value_min=" + v,
                                                      "value_max=" + v}));
  }
}

}  // namespace
