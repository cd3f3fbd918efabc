/*
 * Tests the Tolland plug-in in the host harness: its registered parameters, how each field feeds
 * its value and range to the Bar functions and counters in its subtree, its binding order and
 * rebinding on action 1, and its triggers, whose commands go out behind a running count. The
 * fixture loads Tolland and Bar, declares stub counters, and pairs setting the value and rendering
 * one field with reading back the commands sent.
 */
#include "plugins/threshold/threshold_feed.h"

#include "plugins/bar/tests/chart_test.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using charts::testing::stub_param;
using zelhost::param_kind;
using zelhost::param_values;
using zelhost::reg_kind;
using zelhost::registration;

class tolland_test : public charts::testing::chart_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    // Both plug-ins are loaded before each test, so any test can add a Bar.
    load("Tolland");
    load("Bar");
  }
  // The outside counters, which a Tolland needs known to the host before it binds.
  void declare_counters() {
    declare_hobstel();
    h.declare_stub("Counter", 2, {stub_param(param_kind::floating, "number")});
  }
  // Declared alone, this leaves Counter unknown, which the binding test relies on.
  void declare_hobstel() {
    h.declare_stub("Hobstel", 2, {stub_param(param_kind::floating, "fnumber")});
  }
  int feed(const param_values& values = {}) {
    // The id returned is what state and inst take.
    return h.add_function(container("$t"), "Tolland", values);
  }
  // A Bar that shows its mapped value as the y of its position.
  int bar(const std::string& path, const param_values& values = {}) {
    // The caller's values go after these two.
    param_values v = {{"ParamType", "1"}, {"PosParam", "1"}};
    v.insert(v.end(), values.begin(), values.end());
    return h.add_function(container(path), "Bar", v);
  }
  std::string fed(const std::string& path) {
    // One string "min max value", for example "-10 190 50".
    return get(path + "*FUNCTION*Bar*BarMin") + " " + get(path + "*FUNCTION*Bar*BarMax") + " " +
           bar_value(path);
  }
  std::string bar_value(const std::string& path) { return get(path + "*FUNCTION*Bar*value"); }
  // The plug-in's state is reached through the block kept in the instance's data.
  threshold::threshold_feed* state(int id) { return threshold::block::of(inst(id).data())->get(); }
  // Sets the value as a control application would; the command log then starts afresh.
  void value(const std::string& v) {
    set("$t*FUNCTION*Tolland*value", v);
    h.command_log.clear();
  }
  // The commands sent since the last look.
  std::vector<std::string> commands() {
    std::vector<std::string> c = h.command_log;
    h.command_log.clear();
    return c;
  }
  // Sets the value and renders one field; the commands that field sent.
  std::vector<std::string> field_with(const std::string& v) {
    value(v);
    h.render_fields(1);
    return commands();
  }
};

using strings = std::vector<std::string>;

TEST_F(tolland_test, registers_the_parameters_of_the_value_and_five_triggers) {
  zelhost::plugin_file* p = chart_plugin("Tolland");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->info_texts.empty());
  // 24 parameters, no button, then the user data.
  ASSERT_EQ(p->regs.size(), 25u);
  const struct {
    const char* name;
    const char* label;
    param_kind kind;
    float def;
  } head[] = {
      {"BarMin", "Bar Min", param_kind::floating, 0},
      {"BarMax", "Bar Max", param_kind::floating, 100},
      {"value", "Value", param_kind::floating, 0},
      {"effectCounters", "control counters", param_kind::boolean, 1},
  };
  for (int i = 0; i < 4; ++i) {
    const registration& r = p->regs[static_cast<size_t>(i)];
    SCOPED_TRACE(head[i].name);
    EXPECT_EQ(r.name, head[i].name);
    EXPECT_EQ(r.label, head[i].label);
    EXPECT_EQ(r.type, head[i].kind);
    EXPECT_EQ(r.index, i);
    EXPECT_FALSE(r.hidden);
    if (r.type == param_kind::floating) {
      EXPECT_EQ(r.float_default, head[i].def);
      EXPECT_EQ(r.float_min, -9999999.0f);
      EXPECT_EQ(r.float_max, 9999999.0f);
    } else {
      // The only non-float head entry is the boolean, whose default 1 shows as int_default.
      EXPECT_EQ(r.int_default, 1);
    }
  }
  for (int t = 0; t < 5; ++t) {
    SCOPED_TRACE(t);
    const std::string n = std::to_string(t);
    // Trigger t starts at 4 + 4t, so trigger 2 spans 12 to 15.
    const registration* r = &p->regs[static_cast<size_t>(4 + 4 * t)];
    EXPECT_EQ(r->name, "TriggerType" + n);
    EXPECT_EQ(r->label, "Type");
    EXPECT_EQ(r->type, param_kind::radio);
    EXPECT_EQ(r->int_default, 0);
    EXPECT_EQ(r->choices, (strings{"Off", "Up", "Down"}));
    EXPECT_FALSE(r->hidden);
    ++r;
    EXPECT_EQ(r->name, "threshold" + n);
    EXPECT_EQ(r->label, "Threshold");
    EXPECT_EQ(r->type, param_kind::floating);
    EXPECT_EQ(r->float_default, 0);
    EXPECT_EQ(r->float_min, -9999999.0f);
    EXPECT_EQ(r->float_max, 9999999.0f);
    ++r;
    EXPECT_EQ(r->name, "command" + n);
    EXPECT_EQ(r->label, "Command");
    EXPECT_EQ(r->type, param_kind::string);
    EXPECT_EQ(r->text_default, "");
    EXPECT_EQ(r->size1, 50);
    EXPECT_EQ(r->size2, 200);
    EXPECT_EQ(r->allowed, " -*/_A-Za-z0-9");
    EXPECT_FALSE(r->hidden);
    ++r;
    EXPECT_EQ(r->name, "pad" + n);
    EXPECT_EQ(r->label, "pad");
    EXPECT_EQ(r->type, param_kind::integer);
    EXPECT_EQ(r->int_default, 0);
    EXPECT_EQ(r->int_min, 0);
    EXPECT_EQ(r->int_max, 1);
    EXPECT_TRUE(r->hidden);
    // Trigger 0's pad is at 7 and trigger 4's at 23, just before the user data at 24.
    EXPECT_EQ(r->index, 7 + 4 * t);
  }
  // The private state follows the parameters, in the slot behind the last one.
  const registration& user = p->regs[24];
  EXPECT_EQ(user.kind, reg_kind::user_data);
  EXPECT_EQ(user.index, 24);
  // Here the user data begins 24 slots in, after the 24 parameters.
  EXPECT_EQ(user.offset, 24 * zel_slot_size);
  EXPECT_EQ(user.user_data_size, static_cast<int>(sizeof(threshold::block)));
  EXPECT_GE(p->block_size(), sizeof(threshold::block));
}

TEST_F(tolland_test, feeds_value_and_range_to_every_bar_below_it_that_is_not_standalone) {
  declare_counters();
  feed({{"BarMin", "-10"}, {"BarMax", "190"}, {"value", "50"}});
  bar("$t");  // its own container counts
  bar("$t$a");
  container("$t$group$inner");
  // The bar sits under a container with no Bar, so feeding walks the whole subtree and not only
  // direct children.
  bar("$t$group$inner$deep");
  bar("$t$group$after");
  bar("$t$alone", {{"standalone", "1"}, {"value", "7"}});
  bar("$beside", {{"value", "3"}});  // not below it
  calls();
  // Counters are declared, so the first field binds and feeds in the same field.
  h.render_fields(1);
  for (const char* path : {"$t", "$t$a", "$t$group$inner$deep", "$t$group$after"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(fed(path), "-10 190 50");
    // The bars take it up in the same field: 50 of a span of 200 onto 0..100.
    EXPECT_EQ(get(std::string(path) + "*TRANSFORMATION*POSITION"), "0 25 0");
  }
  // A standalone bar keeps its own value 7 and the default range 0 to 100.
  EXPECT_EQ(fed("$t$alone"), "0 100 7");
  EXPECT_EQ(get("$t$alone*TRANSFORMATION*POSITION"), "0 7 0");
  // $beside is outside $t, so it is untouched.
  EXPECT_EQ(fed("$beside"), "0 100 3");
  EXPECT_EQ(log(), "");

  field_with("80");
  EXPECT_EQ(bar_value("$t$a"), "80");
  // 80 of the span of 200 gives 40, as 50 gave 25.
  EXPECT_EQ(get("$t$a*TRANSFORMATION*POSITION"), "0 40 0");
  // A bar set standalone later is left with what it last had.
  set("$t$a*FUNCTION*Bar*standalone", "1");
  field_with("90");
  // Standalone is read anew each field, so the bar stops at the 80 it had.
  EXPECT_EQ(bar_value("$t$a"), "80");
  EXPECT_EQ(bar_value("$t$group$after"), "90");
}

TEST_F(tolland_test, feeds_the_counters_only_while_it_controls_them) {
  declare_counters();
  feed({{"value", "12.5"}});
  h.add_function(container("$t$h"), "Hobstel");
  h.add_function(container("$t$c"), "Counter");
  h.add_function(container("$t$c$both"), "Hobstel");
  h.add_function(h.find_path("$t$c$both"), "Counter");
  const char* const counters[] = {"$t$h*FUNCTION*Hobstel*fnumber", "$t$c*FUNCTION*Counter*number",
                                  "$t$c$both*FUNCTION*Hobstel*fnumber",
                                  "$t$c$both*FUNCTION*Counter*number"};
  h.render_fields(1);
  for (const char* c : counters) EXPECT_EQ(get(c), "12.5") << c;
  set("$t*FUNCTION*Tolland*effectCounters", "0");
  field_with("20");
  for (const char* c : counters) EXPECT_EQ(get(c), "12.5") << c;
}

TEST_F(tolland_test, binds_in_order_up_to_the_first_failure_and_again_only_on_action_1) {
  declare_hobstel();  // Counter, the last of the six, is not known
  int id = feed({{"value", "30"}});
  bar("$t$a");
  calls();
  // Only the first field tries to bind; the second does not try again.
  h.render_fields(2);
  EXPECT_FALSE(state(id)->ready());
  // Unbound, the bar shows its own defaults instead of the value 30.
  EXPECT_EQ(fed("$t$a"), "0 100 0");
  std::vector<std::string> bound;
  // Only set_plugin_parameter calls that do not name Bar are kept, that is, Tolland's tries at the
  // counters.
  for (const std::string& c : calls())
    if (c.rfind("_api__set_plugin_parameter(", 0) == 0 && c.find("Bar") == std::string::npos)
      bound.push_back(c);
  // Tolland tried Hobstel, then Counter, once; Bar's own bindings are not counted.
  ASSERT_EQ(bound.size(), 2u) << ::testing::PrintToString(bound);
  EXPECT_NE(bound[0].find("Hobstel"), std::string::npos);
  EXPECT_NE(bound[1].find("Counter"), std::string::npos);

  h.declare_stub("Counter", 2, {stub_param(param_kind::floating, "number")});
  // A field alone does not bind again.
  h.render_fields(1);
  EXPECT_FALSE(state(id)->ready());  // a counter known now alone does not bind it
  calls();
  // Action 2 is not the one that binds.
  h.call_entry(inst(id), "PLUGIN_EXEC_ACTION", 2);
  EXPECT_FALSE(state(id)->ready());
  h.call_entry(inst(id), "PLUGIN_EXEC_ACTION", 1);
  EXPECT_TRUE(state(id)->ready());
  // A successful bind asks for one redraw.
  EXPECT_EQ(redraws(), 1);
  h.render_fields(1);
  // The next field feeds the value 30 to the bar.
  EXPECT_EQ(fed("$t$a"), "0 100 30");
}

TEST_F(tolland_test, triggers_fire_on_crossing_their_thresholds_in_their_direction) {
  declare_counters();
  // Trigger 2 is Off, so crossing 42 never sends "NEVER".
  int id = feed({{"value", "40"},
                 {"TriggerType0", "1"}, {"threshold0", "50"}, {"command0", "UP 50"},
                 {"TriggerType1", "2"}, {"threshold1", "45"}, {"command1", "DOWN 45"},
                 {"TriggerType2", "0"}, {"threshold2", "42"}, {"command2", "NEVER"}});
  const struct {
    const char* value;
    strings sent;
  } steps[] = {
      {"40", {}},  // the first field only takes the value in
      {"50", {"0 UP 50"}},
      {"60", {}},  // on from the threshold: no second firing
      {"50", {}},
      {"40", {"1 DOWN 45"}},
      {"40", {}},
      {"55", {"2 UP 50"}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.value);
    EXPECT_EQ(field_with(s.value), s.sent);
  }
  // Three firings, so the count is 3.
  EXPECT_EQ(state(id)->trigger_counter(), 3);
  EXPECT_TRUE(h.gui_errors.empty());
}

TEST_F(tolland_test, one_text_per_direction_a_field_while_every_firing_counts) {
  declare_counters();
  int id = feed({{"TriggerType0", "1"}, {"threshold0", "10"}, {"command0", "FIRST"},
                 {"TriggerType1", "2"}, {"threshold1", "-10"}, {"command1", "LOW"},
                 {"TriggerType2", "1"}, {"threshold2", "20"}, {"command2", "SECOND"},
                 {"TriggerType3", "1"}, {"threshold3", "30"}, {"command3", ""},
                 {"TriggerType4", "2"}, {"threshold4", "25"}, {"command4", "BACK"}});
  // The first field takes in the value 0, so later fields start from there.
  h.render_fields(1);
  // Drains what the first field logged, so the checks below see only new lines.
  log();
  // Three Up triggers at once; the last one has no command, sends nothing and is not counted,
  // and the one before it stands. That it has none is said once.
  EXPECT_EQ(field_with("30"), (strings{"1 SECOND"}));
  EXPECT_EQ(state(id)->trigger_counter(), 2);
  EXPECT_EQ(log(), "Tolland: trigger 3 has a type but no command; it sends nothing\n");
  // From 30 to -20, trigger 1 fires with count 2 and trigger 4 with count 3, and the later one is
  // sent.
  EXPECT_EQ(field_with("-20"), (strings{"3 BACK"}));  // both Down triggers
  EXPECT_EQ(field_with("25"), (strings{"5 SECOND"}));
  EXPECT_EQ(state(id)->trigger_counter(), 6);
  // Trigger 4 does not fire, because it starts at 25, its threshold, and Down fires only when the
  // value comes from above.
  EXPECT_EQ(field_with("-20"), (strings{"6 LOW"}));
  // Trigger 3 fires again here; it was already reported, so the log stays empty.
  EXPECT_EQ(field_with("30"), (strings{"8 SECOND"}));
  EXPECT_EQ(log(), "");
}

TEST_F(tolland_test, a_trigger_without_a_command_sends_nothing) {
  declare_counters();
  feed({{"TriggerType0", "1"}, {"threshold0", "10"}, {"command0", ""},
        {"TriggerType1", "2"}, {"threshold1", "5"}, {"command1", "   "}});
  h.render_fields(1);
  log();
  EXPECT_EQ(field_with("20"), strings{});
  EXPECT_EQ(field_with("0"), strings{});
  // Trigger 0 fires again, but its report is only made once.
  EXPECT_EQ(field_with("20"), strings{});
  EXPECT_EQ(log(), "Tolland: trigger 0 has a type but no command; it sends nothing\n"
                   "Tolland: trigger 1 has a type but no command; it sends nothing\n");
}

TEST_F(tolland_test, the_counter_only_grows_and_survives_action_1) {
  declare_counters();
  int id = feed({{"value", "0"},
                 {"TriggerType0", "2"}, {"threshold0", "0"}, {"command0", "DOWN"},
                 {"TriggerType1", "1"}, {"threshold1", "5"}, {"command1", "UP"}});
  h.render_fields(1);
  // From 0, the Up trigger at 5 fires with count 0.
  EXPECT_EQ(field_with("10"), (strings{"0 UP"}));
  EXPECT_EQ(field_with("-1"), (strings{"1 DOWN"}));
  // Action 1 binds again but leaves the count, which a first field would reset.
  h.call_entry(inst(id), "PLUGIN_EXEC_ACTION", 1);
  // From -1 to 10, Up fires again, now with count 2.
  EXPECT_EQ(field_with("10"), (strings{"2 UP"}));
  EXPECT_EQ(state(id)->trigger_counter(), 3);
}

TEST_F(tolland_test, a_value_change_cannot_add_to_a_triggers_command) {
  declare_counters();
  // 200 characters is the longest command the parameter keeps.
  const std::string longest(200, 'W');
  feed({{"TriggerType0", "1"}, {"threshold0", "0"}, {"command0", longest}});
  h.render_fields(1);
  int n = 0;
  for (const char* v : {"9999999", "-9999999", "1e30", "-1e30", "0.000001", "-0", "3.5"}) {
    SCOPED_TRACE(v);
    // Each round starts below the threshold 0, so every value at or above it fires.
    field_with("-1");
    const strings sent = field_with(v);
    // "-0" equals 0 and reaches the threshold, so it fires; the other negative values stay below
    // it.
    if (std::string(v)[0] == '-' && std::string(v) != "-0") {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    // The sent text is the count and the command alone; no value, however large or long, shows in
    // it.
    EXPECT_EQ(sent, (strings{std::to_string(n++) + " " + longest}));
  }
}

TEST_F(tolland_test, an_instance_without_bars_or_after_deletion_does_no_harm) {
  declare_counters();
  int id = feed({{"TriggerType0", "1"}, {"threshold0", "1"}, {"command0", "GO"}});
  // Ready after two fields without any bar, since binding needs only the plug-ins to be known.
  h.render_fields(2);
  EXPECT_TRUE(state(id)->ready());
  h.delete_container(h.find_path("$t"));
  // After $t is deleted, a field must log nothing and raise no GUI error.
  h.render_fields(1);
  EXPECT_EQ(log(), "");
  EXPECT_TRUE(h.gui_errors.empty());
}

}  // namespace

#include "zelhost/script.h"

#include <sstream>

namespace {

// Each trigger command goes out behind the trigger count, "2 $x*ACTIVE SET 0" the third time:
// the host carries it out as it did the first two.
TEST_F(tolland_test, a_scene_script_sees_every_trigger_carried_out) {
  std::string script =
      "stub Hobstel function fnumber:float\nstub Counter function number:float\n"
      "container $x\n"
      "function $t Tolland TriggerType0=1 threshold0=50 command0=$x*ACTIVE\\sSET\\s0\n"
      "fields 1\n";  // binds to the counters
  // Setting the value back to 0 with a field puts the previous value below 50 again, so each 60
  // crosses anew.
  for (int firing = 0; firing < 3; ++firing)
    script += "send $x*ACTIVE SET 1\nset $t*FUNCTION*Tolland*value = 60\nfields 1\n"
              "expect-command " + std::to_string(firing) + " $x*ACTIVE SET 0\n"
              "expect $x*ACTIVE = 0\nset $t*FUNCTION*Tolland*value = 0\nfields 1\n";
  std::ostringstream out;
  zelhost::script_player player(out);
  std::istringstream in(script);
  // out holds the player's report, shown when the script fails.
  EXPECT_TRUE(player.play(in, "t.zs")) << out.str();
}

}  // namespace
