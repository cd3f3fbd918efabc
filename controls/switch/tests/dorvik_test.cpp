#include "controls/switch/switch_control.h"

#include "host_test.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zelhost::param_kind;
using zelhost::registration;

// Dorvik beside the outside switching plug-in Yarbic (a stub) on $show$sw, below a hub on $show.
class dorvik_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    registration vis_con;
    vis_con.type = param_kind::integer;
    vis_con.name = "vis_con";
    h.declare_stub("Yarbic", 2, {vis_con});
    hub = function("$show", "Elmora");
    function("$show$sw", "Yarbic");
    dorvik = function("$show$sw", "Dorvik");
    set_param(dorvik, "field_id", "sw");
    log();
  }

  std::string param(int id, const std::string& name) {
    std::string v;
    h.get_parameter(inst(id), name, v);
    return v;
  }
  void set_param(int id, const std::string& name, const std::string& value) {
    h.set_parameter(inst(id), name, value, true);
  }
  // A request into the hub's `in`, as a control application sends it.
  std::string request(const std::string& text) {
    set_param(hub, "in", text);
    return param(hub, "result");
  }
  std::string vis_con() { return get("$show$sw*FUNCTION*Yarbic*vis_con"); }
  std::string container_ref() { return "#" + std::to_string(h.find_path("$show$sw")); }

  int hub = -1, dorvik = -1;
};

TEST_F(dorvik_test, registers_its_limits_behind_the_common_parameters) {
  zelhost::plugin_file* p = h.plugin("Dorvik");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->folder, "Control");
  EXPECT_EQ(p->type, 2);
  ASSERT_EQ(p->regs.size(), 6u);
  const struct {
    const char* name;
    const char* label;
    int def, min, max;
  } table[] = {{"yarbic_min", "Minimum value", 0, 0, 1000},
               {"yarbic_max", "Maximum value", 1000, 0, 1000}};
  for (int i = 0; i < 2; ++i) {
    const zelhost::registration& r = p->regs[4 + i];
    SCOPED_TRACE(table[i].name);
    EXPECT_EQ(r.name, table[i].name);
    EXPECT_EQ(r.label, table[i].label);
    EXPECT_EQ(r.type, param_kind::integer);
    EXPECT_EQ(r.int_default, table[i].def);
    EXPECT_EQ(r.int_min, table[i].min);
    EXPECT_EQ(r.int_max, table[i].max);
    EXPECT_EQ(r.index, 4 + i);
  }
  ASSERT_EQ(p->info_texts.size(), 1u);
  EXPECT_EQ(p->info_texts[0].first, "info");
  EXPECT_EQ(p->info_texts[0].second.rfind(
                "Dorvik 0.1\nBinds control of Yarbic plugin  to a Elmora.\n\n\n\n$Id: ", 0),
            0u);
}

TEST_F(dorvik_test, field_points_the_hub_at_vis_con_with_the_limits) {
  set_param(dorvik, "description", "Layout: a/b");
  set_param(dorvik, "yarbic_min", "2");
  set_param(dorvik, "yarbic_max", "9");
  EXPECT_EQ(request("LIST"),
            "sw:" + container_ref() + "*FUNCTION*Yarbic*vis_con:integer:2:9::Layout&#58; a/b\n");
  // The hub reads the parameter itself.
  h.command("0 $show$sw*FUNCTION*Yarbic*vis_con SET 3");
  EXPECT_EQ(request("ON sw GET"), "3");
}

TEST_F(dorvik_test, values_by_name_become_vis_con) {
  const struct {
    const char* value;
    const char* vis_con;  // what vis_con holds afterwards, starting from 7
    const char* log;
    const char* hub_error;  // the hub's own refusal, before the value reaches the control
  } table[] = {
      {"5", "5", ""},
      // The hub holds the value to the field's listed range: it never reaches Dorvik.
      {"-3", "7", "", "Elmora error. Value '-3' refused: field id 'sw' takes a whole number from 0 to 1000.\n"},
      {"2000", "7", "", "Elmora error. Value '2000' refused: field id 'sw' takes a whole number from 0 to 1000.\n"},
      {"2.5", "7", "", "Elmora error. Value '2.5' refused: field id 'sw' takes a whole number from 0 to 1000.\n"},
      {"<entry><element/><element description=\"x\"/><element><element/></element>"
       "<element/></entry>",
       "4", ""},
      {"<entry/>", "0", ""},
      {"", "0", ""},
      // A list the control cannot read it refuses itself; what is neither a whole number nor a
      // list the hub refuses.
      {"<entry><element>", "7", "ERROR: Dorvik: invalid value \"<entry><element>\".\n"},
      {"abc", "7", "", "Elmora error. Value 'abc' refused: field id 'sw' takes a whole number from 0 to 1000.\n"},
      {"5 ", "7", "", "Elmora error. Value '5 ' refused: field id 'sw' takes a whole number from 0 to 1000.\n"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.value);
    h.command("0 $show$sw*FUNCTION*Yarbic*vis_con SET 7");
    log();
    request(std::string("ON sw SET ") + row.value);
    EXPECT_EQ(vis_con(), row.vis_con);
    EXPECT_EQ(log(), row.log);
    // A refused value reaches the control application too, which never sees the log.
    const std::string log_line = row.log;
    EXPECT_EQ(param(hub, "error"),
              row.hub_error ? row.hub_error
              : log_line.empty() ? ""
                               : "Elmora error. Field id 'sw' refused the value: " +
                                     log_line.substr(std::string("ERROR: ").size()));
  }
  request("ON sw SET left");
  EXPECT_NE(param(hub, "error"), "");
  request("ON sw SET 1");
  EXPECT_EQ(param(hub, "error"), "");
}

TEST_F(dorvik_test, without_yarbic_or_its_parameter_nothing_is_written) {
  int lonely = function("$show$alone", "Dorvik");
  set_param(lonely, "field_id", "alone");
  log();
  request("ON alone SET 4");
  EXPECT_EQ(log(), "ERROR: Dorvik: no YARBIC plugin found.\n");

  // A Yarbic of another version, without vis_con.
  zelhost::plugin_file* yarbic = h.plugin("Yarbic");
  yarbic->regs[0].name = "visible";
  request("ON sw SET 4");
  yarbic->regs[0].name = "vis_con";
  EXPECT_EQ(log(), "ERROR: Dorvik: YARBIC plugin has no parameter vis_con.\n");
  EXPECT_EQ(vis_con(), "0");
}

}  // namespace
