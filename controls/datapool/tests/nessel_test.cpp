/*
 * Runs the Nessel control in a test host and checks what it registers, lists, shows, sends and
 * refuses. The fixture puts Elmora on $show as the request endpoint and Nessel on $show$n with
 * field id 'n'. It loads three probe plug-ins named after the pool functions, so messages sent to
 * them appear as log lines. raw() and the seen index keep only one step's host commands; calling
 * raw() or log() before a step drops earlier output.
 */
#include "controls/datapool/data_pool_control.h"

#include "host_test.h"
#include "sdk/zelapi.h"

namespace {

using zelhost::param_kind;

class nessel_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    for (const char* probe : {"PoolProbeHoardex", "PoolProbeKinvale", "PoolProbeSchemix"})
      load(probe);
    function("$show", "Elmora");
    own = container("$show$n");
    nessel = function("$show$n", "Nessel");
    // 'n' is the id that LIST lines start with and that 'ON n SET' addresses.
    set_param("field_id", "n");
    seen = h.command_log.size();
    log();
  }
  void set_param(const std::string& name, const std::string& value) {
    h.set_parameter(inst(nessel), name, value, true);
  }
  std::string request(const std::string& text) {
    set("$show*FUNCTION*Elmora*in", text);
    return get("$show*FUNCTION*Elmora*result");
  }
  // The raw commands sent since the last call.
  std::vector<std::string> raw() {
    std::vector<std::string> out;
    for (size_t i = seen; i < h.command_log.size(); ++i)
      if (h.command_log[i].rfind("-1 ", 0) == 0) out.push_back(h.command_log[i]);
    seen = h.command_log.size();
    return out;
  }
  void add_scene_pool() {
    // With a Hoardex function in the scene, copy mode sends COPY messages instead of the device
    // command.
    _api__scene_create_function(h.current_scene, "BUILT_IN*FUNCTION*Hoardex");
  }
  std::string ref() { return "#" + std::to_string(own); }
  std::string scene() { return "#" + std::to_string(h.current_scene); }

  int own = -1, nessel = -1;
  size_t seen = 0;
};

TEST_F(nessel_test, registers_its_parameters_and_the_refresh_button) {
  const zelhost::plugin_file* p = inst(nessel).plugin;
  struct row {
    const char* name;
    const char* label;
    param_kind kind;
  };
  const row table[] = {
      {"kq_variable", "Hoardex variable", param_kind::string},
      {"input", "Input value", param_kind::string},
      {"control", "Control type", param_kind::radio},
      {"copy", "Copy Values only ", param_kind::boolean},
      {"KQNodeType", "KQ node type", param_kind::radio},
      {"action", "Variable type", param_kind::radio},
      {"number_min", "Minimum", param_kind::floating},
      {"number_max", "Maximum", param_kind::floating},
      {"prefix", "Prefix", param_kind::string},
      {"suffix", "Suffix", param_kind::string},
  };
  // Four entries precede Nessel's ten parameters and the refresh button comes last, so entries are
  // checked by index.
  ASSERT_EQ(p->regs.size(), 4 + std::size(table) + 1);
  for (size_t i = 0; i < std::size(table); ++i) {
    SCOPED_TRACE(table[i].name);
    EXPECT_EQ(p->regs[i + 4].name, table[i].name);
    EXPECT_EQ(p->regs[i + 4].label, table[i].label);
    EXPECT_EQ(p->regs[i + 4].type, table[i].kind);
  }
  EXPECT_EQ(p->find_param("control")->choices,
            (std::vector<std::string>{"Variable", "Field Name"}));
  EXPECT_EQ(p->find_param("KQNodeType")->choices,
            (std::vector<std::string>{"Kinvale", "Schemix"}));
  EXPECT_EQ(p->find_param("action")->choices,
            (std::vector<std::string>{"Text", "Number", "Image", "Object", "Material"}));
  EXPECT_EQ(p->find_param("number_min")->float_default, -25.0f);
  EXPECT_EQ(p->find_param("number_max")->float_max, 1000.0f);
  EXPECT_EQ(p->regs.back().kind, zelhost::reg_kind::push_button);
  EXPECT_EQ(p->regs.back().name, "refresh");
  EXPECT_EQ(p->regs.back().button_id, 1);
}

TEST_F(nessel_test, describes_its_field_by_mode_and_variable_type) {
  struct row {
    const char* control;
    const char* copy;
    const char* action;
    std::string listed;  // behind "n:#<own>*FUNCTION*"
  };
  // Each text gives the location, type word, minimum and maximum, then 256 and the field id. The
  // last row keeps action 1 but lists no type, because copy mode returns before the type is set.
  const row table[] = {
      {"0", "0", "0", "Nessel*input::::256:n"},
      {"0", "0", "1", "Nessel*input:float:-25:25:256:n"},
      {"0", "0", "3", "Nessel*input:geom:::256:n"},
      {"1", "0", "2", "Schemix*FieldName:image:::256:n"},
      {"1", "1", "1", "Nessel*input::::256:n"},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(r.listed);
    set_param("control", r.control);
    set_param("copy", r.copy);
    set_param("action", r.action);
    EXPECT_EQ(request("LIST"), "n:" + ref() + "*FUNCTION*" + r.listed + "\n");
  }
  // In copy mode the hub presses refresh before it reads.
  request("ON n GET");
  // The GET makes the hub issue the refresh INVOKE carried by the copy-mode field.
  EXPECT_NE(std::find(h.command_log.begin(), h.command_log.end(),
                      "0 " + ref() + "*FUNCTION*Nessel*refresh INVOKE"),
            h.command_log.end());
}

TEST_F(nessel_test, writes_a_variable_of_the_data_pool) {
  add_scene_pool();
  set_param("kq_variable", "score");
  raw();
  // The surrounding blanks are trimmed before the variable is written.
  request("ON n SET  12 ");
  EXPECT_EQ(raw(),
            std::vector<std::string>{"-1 " + scene() + "*FUNCTION*Hoardex*Data SET score=12"});
  EXPECT_EQ(get(scene() + "*FUNCTION*Hoardex*Data"), "score=12");
  set_param("prefix", "[");
  set_param("suffix", "]");
  request("ON n SET 13");
  EXPECT_EQ(get(scene() + "*FUNCTION*Hoardex*Data"), "score=[13]");
}

TEST_F(nessel_test, writes_the_field_of_the_typed_field_function) {
  set_param("control", "1");
  struct row {
    const char* action;
    const char* input;
    const char* sent;  // behind "-1 <scene>*TREE*<own>*FUNCTION*"
  };
  // The sent column traces typed_value. A backslash path loses only its quotes. 'IMAGE' is too
  // short to count as prefixed, and 'GEOM*' alone stays. Text and material pass unchanged.
  const row table[] = {
      {"0", "GEOM*car", "Lorvane*FieldName SET GEOM*car"},
      {"1", "\t3.5\r\n", "Pakrift*FieldName SET 3.5"},
      {"2", "logo.tga", "Welkbary*FieldName SET IMAGE*logo.tga"},
      {"2", "\"my logo\".tga", "Welkbary*FieldName SET IMAGE*my logo.tga"},
      {"2", "C:\\img\\\"logo\".tga", "Welkbary*FieldName SET C:\\img\\logo.tga"},
      {"2", "IMAGE*logo", "Welkbary*FieldName SET IMAGE*logo"},
      {"2", "IMAGE", "Welkbary*FieldName SET IMAGE*IMAGE"},
      {"3", "GEOM*car", "Kinvale*FieldName SET car"},
      {"3", "GEOM*", "Kinvale*FieldName SET GEOM*"},
      {"4", "MATERIAL*red", "Gorlatch*FieldName SET MATERIAL*red"},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(r.input);
    set_param("action", r.action);
    raw();
    set_param("input", r.input);
    EXPECT_EQ(raw(), std::vector<std::string>{"-1 " + scene() + "*TREE*" + ref() + "*FUNCTION*" +
                                              r.sent});
  }
  // The typed field function takes the value.
  zelhost::registration field_name;
  field_name.type = param_kind::string;
  field_name.name = "FieldName";
  field_name.size2 = 256;
  // With Pakrift on the container, the host command lands in its FieldName.
  h.declare_stub("Pakrift", 2, {field_name});
  int pakrift = function("$show$n", "Pakrift");
  set_param("action", "1");
  set_param("input", "42");
  std::string value;
  h.get_parameter(inst(pakrift), "FieldName", value);
  EXPECT_EQ(value, "42");
}

TEST_F(nessel_test, in_copy_mode_announces_its_copy_name_and_hands_copies_to_the_pool) {
  // A Kinvale function on the container turns the announcement into a FIEL message, which the
  // probe logs.
  function("$show$n", "Kinvale");
  set_param("control", "1");
  set_param("copy", "1");
  const std::string announced = log();
  ASSERT_EQ(announced.rfind("Kinvale FIEL KQ_Nessel_", 0), 0u) << announced;
  const size_t start = std::string("Kinvale FIEL ").size();
  // The name runs from after 'Kinvale FIEL ' to before the trailing newline.
  const std::string name = announced.substr(start, announced.size() - 1 - start);
  // Without a data pool in the scene the copy goes to the host's data-pool device.
  raw();
  set_param("input", " v ");
  // ' v ' is trimmed to 'v'. With no pool in the scene yet, the copy takes the device path.
  EXPECT_EQ(raw(), std::vector<std::string>{"-1 DEVICE*10*PARAMETER*Brackwith SET " + name +
                                            "=v;"});
  add_scene_pool();
  set_param("input", "w");
  EXPECT_EQ(log(), "Hoardex COPY " + name + "=w;\n");
  // A node type without its function on the container is told by host command.
  set_param("KQNodeType", "1");
  // The node-type change marks the name for a new announcement. $show$n has no Schemix, so it goes
  // by host command.
  EXPECT_EQ(raw(), std::vector<std::string>{"-1 " + ref() + "*FUNCTION*Schemix*FieldName SET " +
                                            name});
  // Each binding takes the next number.
  int second = function("$show$m", "Nessel");
  h.set_parameter(inst(second), "control", "1", true);
  h.set_parameter(inst(second), "copy", "1", true);
  // substr(10) skips 'KQ_Nessel_'; the second binding was made later, so its number is one higher.
  const std::string next = "KQ_Nessel_" + std::to_string(std::stoi(name.substr(10)) + 1);
  EXPECT_EQ(raw().back(), "-1 #" + std::to_string(h.find_path("$show$m")) +
                              "*FUNCTION*Kinvale*FieldName SET " + next);
}

TEST_F(nessel_test, shows_what_the_mode_and_type_use) {
  struct row {
    const char* control;
    const char* action;
    std::vector<std::string> shown;
  };
  const row table[] = {
      {"0", "0", {"kq_variable=1", "input=1", "control=1", "copy=0", "KQNodeType=0", "action=1",
                  "number_min=0", "number_max=0", "prefix=1", "suffix=1"}},
      {"1", "1", {"kq_variable=0", "input=1", "control=1", "copy=1", "KQNodeType=1", "action=1",
                  "number_min=1", "number_max=1", "prefix=1", "suffix=1"}},
  };
  for (const auto& r : table) {
    set_param("control", r.control);
    set_param("action", r.action);
    h.gui_shown.clear();
    h.call_entry(inst(nessel), "PLUGIN_GUI_STATUS");
    EXPECT_EQ(h.gui_shown, r.shown);
  }
}

// A variable's value and a copy are data-pool statements: a value that would end the statement,
// start another one, open a block or index a table is refused with an error for the control
// application; any other character is text of the value.
TEST_F(nessel_test, refuses_a_value_holding_data_pool_statement_syntax) {
  add_scene_pool();
  set_param("kq_variable", "score");
  // Each value breaks a rule of holds_value_syntax: ';', '}', '=', '{', or a '[' behind 'T' or
  // '_'.
  for (const char* value : {"12;lives=0", "1}", "3,lives=0", "3=4", "{a", "T[1", "a b_[0]"}) {
    SCOPED_TRACE(value);
    raw();
    log();
    request(std::string("ON n SET ") + value);
    // A refused value sends no host command. The same refusal goes to the log and to Elmora's
    // error.
    EXPECT_TRUE(raw().empty());
    const std::string refusal =
        "Nessel error. Value refused: it holds data-pool statement syntax.  Value: '" +
        std::string(value) + "'\n";
    EXPECT_EQ(log(), refusal);
    EXPECT_EQ(get("$show*FUNCTION*Elmora*error"), refusal);
  }
  EXPECT_EQ(get(scene() + "*FUNCTION*Hoardex*Data"), "");
  // These pass: ',', ':' and ']' are text, and a '[' at the start or after a blank indexes
  // nothing.
  for (const char* value : {"Smith, John", "1,000", "[LIVE] Final", "x]", "12:30", "a [b]"}) {
    SCOPED_TRACE(value);
    request(std::string("ON n SET ") + value);
    EXPECT_EQ(get("$show*FUNCTION*Elmora*error"), "");
    EXPECT_EQ(get(scene() + "*FUNCTION*Hoardex*Data"), std::string("score=") + value);
  }
  set_param("control", "1");
  set_param("copy", "1");
  log();
  // Both values fail the syntax check before the name check runs.
  request("ON n SET w;KQ_9_Other=evil");
  EXPECT_EQ(log().find("Hoardex COPY"), std::string::npos);
  request("ON n SET w=KQ_9_Other");
  EXPECT_EQ(log().find("Hoardex COPY"), std::string::npos);
  // A ":" is no statement of its own (a drive letter has one).
  request("ON n SET C:\\pics");
  EXPECT_NE(log().find("Hoardex COPY"), std::string::npos);
  // The objects the data-pool controls make are theirs, not a copy's source.
  request("ON n SET KQ_3_Kinvale");
  // 'KQ_3_Kinvale' passes the syntax check and is stopped by names_control_object.
  EXPECT_EQ(log().find("Hoardex COPY"), std::string::npos);
  EXPECT_EQ(get("$show*FUNCTION*Elmora*error"),
            "Nessel error. Value refused: it names a data-pool object of a control.  "
            "Value: 'KQ_3_Kinvale'\n");
}

}  // namespace
