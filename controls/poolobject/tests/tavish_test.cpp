#include "controls/poolobject/pool_object_control.h"

#include "host_test.h"
#include "zelhost/view.h"

namespace {

using zelhost::param_kind;

class tavish_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    for (const char* probe : {"PoolProbeHoardex", "PoolProbeKinvale", "PoolProbeSchemix"})
      load(probe);
    function("$show", "Elmora");
    own = container("$show$t");
  }
  // Tavish on $show$t (after whatever the test put there), field id t.
  void add_tavish() {
    tavish = function("$show$t", "Tavish");
    set_param("field_id", "t");
  }
  void set_param(const std::string& name, const std::string& value) {
    h.set_parameter(inst(tavish), name, value, true);
  }
  std::string request(const std::string& text) {
    set("$show*FUNCTION*Elmora*in", text);
    return get("$show*FUNCTION*Elmora*result");
  }
  // The messages the data-pool functions received since the last call, one per line.
  std::string messages() { return log(); }
  // The object name as the first announcement gave it ("KQ_<n>_<type>").
  static std::string announced_name(const std::string& messages) {
    const size_t start = messages.find("FIEL ") + 5;
    return messages.substr(start, messages.find('\n', start) - start);
  }
  bool scene_has_pool() {
    const auto* holder =
        h.find_container(zelhost::view_store::get().scene_function_holder(h.current_scene));
    for (int f : holder->functions)
      if (h.find_instance(f)->plugin->name == "Hoardex") return true;
    return false;
  }

  int own = -1, tavish = -1;
};

TEST_F(tavish_test, registers_its_parameters_and_the_refresh_button) {
  add_tavish();
  const zelhost::plugin_file* p = inst(tavish).plugin;
  ASSERT_EQ(p->regs.size(), 9u);
  EXPECT_EQ(p->regs[4].name, "type");
  EXPECT_EQ(p->regs[4].label, "Input value is:");
  EXPECT_EQ(p->regs[4].choices,
            (std::vector<std::string>{"Object to COPY", "Object to LINK", "Direct VALUES"}));
  EXPECT_EQ(p->regs[5].name, "input");
  EXPECT_EQ(p->regs[5].size1, 128);
  EXPECT_EQ(p->regs[5].size2, 8192);
  EXPECT_EQ(p->regs[6].name, "isTable");
  EXPECT_EQ(p->regs[6].label, "Value is from table");
  EXPECT_EQ(p->regs[7].name, "tableName");
  EXPECT_EQ(p->regs[7].label, "Table Name");
  EXPECT_EQ(p->regs[8].kind, zelhost::reg_kind::push_button);
  EXPECT_EQ(p->regs[8].name, "refresh");
  EXPECT_EQ(p->info_texts.at(0).second.rfind(
                "Tavish 0.1\nAllows copying or linking of Hoardex objects\n\n\n\n\n$Id: ", 0),
            0u);
}

TEST_F(tavish_test, announces_a_typed_object_once_then_copies_each_input_into_it) {
  int kinvale = function("$show$t", "Kinvale");
  h.set_parameter(inst(kinvale), "TypeStr", "Team", false);
  add_tavish();
  EXPECT_EQ(request("LIST"),
            "t:#" + std::to_string(own) + "*FUNCTION*Tavish*input::::8192:t\n");
  log();
  request("ON t SET  home ");
  const std::string first = messages();
  const std::string name = announced_name(first);
  EXPECT_EQ(name.substr(0, 3), "KQ_");
  EXPECT_EQ(name.substr(name.size() - 5), "_Team");
  EXPECT_EQ(first, "Kinvale FIEL " + name + "\nKinvale TYPE Team\nHoardex COPY " + name +
                       "=home;\n");
  EXPECT_TRUE(scene_has_pool());  // made on the first message
  request("ON t SET away");
  EXPECT_EQ(messages(), "Hoardex COPY " + name + "=away;\n");
}

TEST_F(tavish_test, an_untyped_kinvale_or_else_a_schemix_made_for_it_names_the_object) {
  function("$show$t", "Kinvale");
  add_tavish();
  log();
  request("ON t SET a");
  const std::string kinvale = messages();
  const std::string name = announced_name(kinvale);
  EXPECT_EQ(name.substr(name.size() - 8), "_Kinvale");
  EXPECT_EQ(kinvale, "Kinvale FIEL " + name + "\nHoardex COPY " + name + "=a;\n");

  const int bare = container("$show$s");
  tavish = function("$show$s", "Tavish");
  bool made = false;
  for (int f : h.find_container(bare)->functions)
    made = made || h.find_instance(f)->plugin->name == "Schemix";
  EXPECT_TRUE(made);
  log();
  h.set_parameter(inst(tavish), "input", "b", true);
  const std::string schemix = messages();
  const std::string made_name = announced_name(schemix);
  EXPECT_EQ(made_name.substr(made_name.size() - 8), "_Schemix");
  EXPECT_EQ(schemix, "Schemix FIEL " + made_name + "\nHoardex COPY " + made_name + "=b;\n");
}

TEST_F(tavish_test, links_table_rows_and_writes_direct_values) {
  function("$show$t", "Kinvale");
  add_tavish();
  request("ON t SET first");
  const std::string name = announced_name(messages());
  struct row {
    std::vector<std::pair<const char*, const char*>> settings;
    const char* input;
    std::string received;
  };
  const row table[] = {
      {{{"type", "1"}, {"isTable", "1"}, {"tableName", "T"}},
       "a:b",
       "Hoardex DATA a:b=;\nHoardex LINK " + name + "=T[b];\n"},
      {{{"type", "1"}, {"isTable", "0"}}, "x", "Hoardex LINK " + name + "=x;\n"},
      {{{"type", "0"}, {"isTable", "1"}, {"tableName", "T"}}, "r", "Hoardex COPY " + name +
                                                                     "=T[r];\n"},
      {{{"type", "2"}}, "a=1:b", "Hoardex DATA " + name + "={a=1:b};\n"},
      {{{"type", "0"}}, " \t ", ""},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(r.input);
    for (const auto& [name, value] : r.settings) set_param(name, value);
    log();  // the plug-in's own parameters send nothing
    request(std::string("ON t SET ") + r.input);
    EXPECT_EQ(messages(), r.received);
  }
}

TEST_F(tavish_test, after_a_load_announces_and_sends_its_input_again) {
  function("$show$t", "Kinvale");
  add_tavish();
  request("ON t SET v");
  const std::string name = announced_name(messages());
  h.call_entry(inst(tavish), "PLUGIN_AFTER_LOAD");
  EXPECT_EQ(messages(), "Hoardex COPY " + name + "=v;\n");
  // A rebind (here by a new field id) names the object afresh and announces it again.
  set_param("field_id", "u");
  EXPECT_EQ(request("LIST"), "u:#" + std::to_string(own) + "*FUNCTION*Tavish*input::::8192:t\n");
  log();
  h.call_entry(inst(tavish), "PLUGIN_AFTER_LOAD");
  EXPECT_EQ(messages(), "Kinvale FIEL " + name + "\nHoardex COPY " + name + "=v;\n");
}

TEST_F(tavish_test, shows_the_table_name_only_for_table_values) {
  add_tavish();
  for (const char* table : {"0", "1"}) {
    set_param("isTable", table);
    h.gui_shown.clear();
    h.call_entry(inst(tavish), "PLUGIN_GUI_STATUS");
    EXPECT_EQ(h.gui_shown, std::vector<std::string>{std::string("tableName=") + table});
  }
}

// A value is data for the own object: what would end the pool's statement and start another
// one, for any object of the pool, is refused with an error for the control application.
TEST_F(tavish_test, refuses_a_value_holding_data_pool_statement_syntax) {
  function("$show$t", "Kinvale");
  add_tavish();
  request("ON t SET first");  // announces the object
  const struct {
    const char* type;
    const char* input;
  } table[] = {
      {"0", "home;KQ_9_Other=evil"}, {"1", "x]"}, {"2", "a=1};KQ_9_Other={b=2"},
      {"0", "a:b:KQ_9_Other"},       {"2", "a;b"}, {"0", "x=KQ_7_Other"}, {"2", "a={b"},
      {"1", "a,b"},                  {"0", "T[1"}, {"2", "a[0]=1"},
      // "row:value" takes a row of the own table only: not another control's object, and not
      // without a table.
      {"0", "KQ_7_Other:lives"},     {"1", "a b:c"}, {"0", "a:b:c"},
  };
  set_param("isTable", "1");
  set_param("tableName", "T");
  for (const auto& r : table) {
    SCOPED_TRACE(r.input);
    set_param("type", r.type);
    log();
    request(std::string("ON t SET ") + r.input);
    EXPECT_EQ(messages(), "Tavish error. Value refused: it holds data-pool statement syntax.  "
                          "Value: '" + std::string(r.input) + "'\n");
    EXPECT_EQ(get("$show*FUNCTION*Elmora*error"),
              "Tavish error. Value refused: it holds data-pool statement syntax.  Value: '" +
                  std::string(r.input) + "'\n");
  }
  set_param("type", "0");
  log();
  request("ON t SET a:b");  // one ":" names a row of the own table, as before
  EXPECT_NE(messages().find("Hoardex DATA a:b=;\n"), std::string::npos);
  EXPECT_EQ(get("$show*FUNCTION*Elmora*error"), "");
  set_param("isTable", "0");
  log();
  request("ON t SET a:b");  // without a table there is no row to name
  EXPECT_EQ(messages(), "Tavish error. Value refused: it holds data-pool statement syntax.  "
                        "Value: 'a:b'\n");
}

// The objects that the data-pool controls announce for themselves are theirs: a value naming one,
// as the object to copy or link, a table's row or entry or a direct value, is refused. Any other
// name is the pool's, whatever it begins with.
TEST_F(tavish_test, refuses_a_value_naming_an_object_of_a_control) {
  function("$show$t", "Kinvale");
  add_tavish();
  request("ON t SET first");  // announces the object
  set_param("isTable", "1");
  set_param("tableName", "T");
  const struct {
    const char* type;
    const char* input;
  } table[] = {{"0", "KQ_7_Other"},         {"1", "KQ_12_Schemix"}, {"0", "league:KQ_4_Kinvale"},
               {"2", "a=KQ_3_Kinvale"},      {"1", "row:KQ_Nessel_0"}, {"0", "b:KQ_0_"},
               {"1", "KQ_Nessel_17"}};
  for (const auto& r : table) {
    SCOPED_TRACE(r.input);
    set_param("type", r.type);
    log();
    request(std::string("ON t SET ") + r.input);
    const std::string refusal =
        "Tavish error. Value refused: it names a data-pool object of a control.  Value: '" +
        std::string(r.input) + "'\n";
    EXPECT_EQ(messages(), refusal);
    EXPECT_EQ(get("$show*FUNCTION*Elmora*error"), refusal);
  }
  set_param("type", "1");
  log();
  request("ON t SET league:AKQ_th");  // a word that only holds the letters is a name like any
  EXPECT_NE(messages().find("Hoardex LINK KQ_"), std::string::npos);
  EXPECT_EQ(get("$show*FUNCTION*Elmora*error"), "");
  for (const char* team : {"KQ_Rangers", "league:KQ_Rangers", "KQ_", "KQ_Nessel", "KQ_12"}) {
    SCOPED_TRACE(team);
    log();
    request(std::string("ON t SET ") + team);
    EXPECT_NE(messages().find("Hoardex LINK KQ_"), std::string::npos);
    EXPECT_EQ(get("$show*FUNCTION*Elmora*error"), "");
  }
}

}  // namespace
