/*
 * Tests the Pellam keyframe control in the host simulator: the parameters it registers, the fields
 * it lists through an Elmora hub, how an input value maps onto a named keyframe's value, which
 * container's keyframe it writes, and how bad ranges and key times are handled. The fixture's add
 * builds the hub and Pellam, then drains the log and command log. So each test's checks see only
 * what the test itself causes. sent() drops requests to the hub and clears the log, so each call
 * returns only commands that are new since the last call.
 */
#include "controls/keyframe/keyframe_control.h"

#include "host_test.h"
#include "zelhost/stage.h"
#include "zelhost/surface.h"

#include <cfloat>

namespace {

using zelhost::param_kind;

class pellam_test : public zelhost::testing::host_test {
 protected:
  // Pellam on $show$group$dial below a hub on $show, with the field identifier p. (A new
  // instance would take the key of its first entry, ".noname", as its identifier.)
  int add(zelhost::param_values values = {}) {
    // The hub on $show is set up before Pellam is added below it; list() reads Pellam's fields
    // back through this hub.
    function("$show", "Elmora");
    load("Pellam");
    // field_id p is put ahead of the caller's settings, so the listed field names in every test
    // start with p.
    values.insert(values.begin(), {"field_id", "p"});
    id_ = h.add_function(container("$show$group$dial"), "Pellam", values);
    log();
    // Clearing here means a test that counts commands, such as the one-command check in the
    // mapping test, counts only those its own parameter sets cause.
    h.command_log.clear();
    return id_;
  }
  // A keyframe of that name in the alpha animation of the container.
  zelhost::keyframe* add_key(const std::string& path, const std::string& name) {
    auto& s = zelhost::stage_store::get();
    zelhost::animation* a =
        s.animation_of(h.sub_object(container(path), zelhost::code_alpha), true);
    zelhost::keyframe* k = s.add_key(*s.channel_named(*a, "ALPHA", true), 1.0);
    k->name = name;
    return k;
  }
  // Builds the "#<id>" container reference the host uses in command paths, so expected commands
  // can be compared as text.
  std::string ref(const std::string& path) { return "#" + std::to_string(h.find_path(path)); }
  void set_param(const std::string& name, const std::string& value) {
    h.set_parameter(inst(id_), name, value, true);
  }
  std::string list() {
    set("$show*FUNCTION*Elmora*in", "LIST");
    return get("$show*FUNCTION*Elmora*result");
  }
  // The commands plug-ins sent since the last call (requests to the hub left out).
  std::vector<std::string> sent() {
    std::vector<std::string> out;
    for (const auto& c : h.command_log)
      if (c.find("Elmora") == std::string::npos) out.push_back(c);
    h.command_log.clear();
    return out;
  }

  // This stays -1 until add runs. The parent test reassigns it after a direct add_function, so
  // set_param then targets that second instance.
  int id_ = -1;
};

TEST_F(pellam_test, registers_its_parameters) {
  zelhost::plugin_file* p = load("Pellam");
  ASSERT_NE(p, nullptr);
  struct row {
    const char* name;
    const char* label;
    param_kind kind;
    const char* def;
  };
  const row table[] = {
      {"expose_time", "Expose time", param_kind::boolean, "0"},
      {"control_parent", "Control parent", param_kind::boolean, "0"},
      {"input_min", "Minimum input", param_kind::floating, "0"},
      {"input_max", "Maximum input", param_kind::floating, "100"},
      {"value_min", "Minimum value", param_kind::floating, "0"},
      {"value_max", "Maximum value", param_kind::floating, "100"},
      {"input", "Input value", param_kind::string, "1.0"},
      {"key_time", "Keyframe time", param_kind::string, ""},
      {"keyframe", "Keyframe", param_kind::string, ""},
  };
  // Pellam's own nine parameters follow four registered ahead of them, which is why the table is
  // read from index 4.
  ASSERT_EQ(p->regs.size(), 4 + std::size(table));
  add();
  for (size_t i = 0; i < std::size(table); ++i) {
    const auto& r = p->regs[4 + i];
    SCOPED_TRACE(table[i].name);
    EXPECT_EQ(r.name, table[i].name);
    EXPECT_EQ(r.label, table[i].label);
    EXPECT_EQ(r.type, table[i].kind);
    EXPECT_EQ(r.index, static_cast<int>(4 + i));
    std::string v;
    h.get_parameter(inst(id_), r.name, v);
    EXPECT_EQ(v, table[i].def);
    if (r.type == param_kind::floating) {
      EXPECT_EQ(r.float_min, -FLT_MAX);
      EXPECT_EQ(r.float_max, FLT_MAX);
    }
    if (r.type == param_kind::string) {
      EXPECT_EQ(r.size1, 32);
      EXPECT_EQ(r.size2, 256);
    }
  }
  const std::string info = p->info_texts.at(0).second;
  // An rfind at position 0 compared with 0 checks for a prefix: the text must start with the
  // version line and description.
  EXPECT_EQ(info.rfind("Pellam 0.1\nControl keyframe values,\n\nThe input range is the range "
                       "of accepted input values.\n",
                       0),
            0u);
  EXPECT_NE(info.find("updated with input value.\n$Id: "), std::string::npos);
}

TEST_F(pellam_test, describes_the_value_field_by_key_and_the_time_field_on_request) {
  add();
  const std::string own = ref("$show$group$dial") + "*FUNCTION*Pellam*";
  // With no keyframe named, the field key is p followed by ".noname"; the range 0:100 comes from
  // the default input_min and input_max.
  EXPECT_EQ(list(), "p.noname:" + own + "input:float:0:100:256:dial\n");
  set_param("keyframe", "k1");
  set_param("expose_time", "1");
  set_param("input_max", "12.5");
  // With expose_time on, a second field named <key>_time is listed for key_time, with the range 0
  // to 100000.
  EXPECT_EQ(list(), "p.k1:" + own + "input:float:0:12.5:256:dial\n" + "p.k1_time:" + own +
                        "key_time:float:0:100000:256:dial\n");
  h.gui_shown.clear();
  h.call_entry(inst(id_), "PLUGIN_GUI_STATUS");
  EXPECT_EQ(h.gui_shown, std::vector<std::string>{"key_time=1"});

  // A push on any button rebinds, with what the parameters hold by then.
  h.set_parameter(inst(id_), "keyframe", "k2", false);
  h.call_entry(inst(id_), "PLUGIN_EXEC_ACTION", 5);
  EXPECT_EQ(list(), "p.k2:" + own + "input:float:0:12.5:256:dial\n" + "p.k2_time:" + own +
                        "key_time:float:0:100000:256:dial\n");
}

TEST_F(pellam_test, maps_the_input_onto_the_keyframe_value_without_clamping) {
  struct row {
    zelhost::param_values settings;
    const char* input;
    float value;
  };
  // Worked rows: with input 0..10 and value 100..200, input 20 gives 100 + 20/10 × 100 = 300, past
  // value_max because nothing clamps. With input -1..1 and value 10..0, input 0.5 gives 10 + 1.5/2
  // × (0 − 10) = 2.5.
  const row table[] = {
      {{}, "50", 50},
      {{{"input_max", "10"}, {"value_min", "100"}, {"value_max", "200"}}, "20", 300},
      {{{"input_min", "-1"}, {"input_max", "1"}, {"value_min", "10"}, {"value_max", "0"}},
       "0.5", 2.5},
      {{{"value_min", "7"}}, "abc", 7},  // an input that does not read is the input minimum
      {{{"value_min", "7"}}, " 5", 7},
      {{{"value_min", "7"}}, "nan", 7},
      {{{"value_min", "7"}}, "-inf", 7},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(r.input);
    // Each row starts from a fresh host, so instances and keyframes from earlier rows cannot
    // answer.
    h.reset();
    zelhost::param_values values = r.settings;
    values.push_back({"keyframe", "k1"});
    add(values);
    zelhost::keyframe* k = add_key("$show$group$dial", "k1");
    set_param("input", r.input);
    ASSERT_EQ(h.command_log.size(), 1u);
    // Only the prefix is compared, because the formatted number after VALUE SET varies from row to
    // row.
    EXPECT_EQ(h.command_log[0].rfind("-1 " + ref("$show$group$dial") +
                                         "*ANIMATION*KEY*$k1*VALUE SET ",
                                     0),
              0u);
    EXPECT_FLOAT_EQ(k->value, r.value);
    EXPECT_TRUE(h.gui_errors.empty());
  }
}

TEST_F(pellam_test, the_value_is_written_with_sixteen_digits_through_the_hub) {
  add({{"keyframe", "k1"}, {"input_max", "3"}});
  add_key("$show$group$dial", "k1");
  set("$show*FUNCTION*Elmora*in", "ON p.k1 SET 1");
  const std::string dial = ref("$show$group$dial");
  EXPECT_EQ(sent(), (std::vector<std::string>{
                        "1 " + dial + "*FUNCTION*Pellam*input SET 1",
                        "-1 " + dial + "*ANIMATION*KEY*$k1*VALUE SET 33.33333333333333"}));
}

TEST_F(pellam_test, the_parent_holds_the_key_when_asked_and_there_is_a_parent) {
  add({{"keyframe", "k1"}, {"control_parent", "1"}});
  zelhost::keyframe* own = add_key("$show$group$dial", "k1");
  zelhost::keyframe* parent = add_key("$show$group", "k1");
  set_param("input", "40");
  // The keyframe on the parent container $show$group takes the value, and the one on Pellam's own
  // container keeps 0.
  EXPECT_EQ(parent->value, 40);
  EXPECT_EQ(own->value, 0);

  // At the top of its tree the own container is the target.
  load("Pellam");
  // $top has no parent container, so control_parent falls back to the own container.
  id_ = h.add_function(container("$top"), "Pellam", {{"keyframe", "k1"}, {"control_parent", "1"}});
  zelhost::keyframe* top = add_key("$top", "k1");
  set_param("input", "60");
  EXPECT_EQ(top->value, 60);
}

TEST_F(pellam_test, an_empty_input_range_is_shown_in_the_editor_even_without_a_keyframe) {
  // input_min and input_max are both 0, so the range is empty. The error is reported even though
  // no keyframe is named, and nothing is sent.
  add({{"input_max", "0"}});
  set_param("input", "5");
  EXPECT_EQ(h.gui_errors, std::vector<std::string>{"Bad input: Bad input range"});
  EXPECT_EQ(sent(), std::vector<std::string>{});
}

TEST_F(pellam_test, sets_the_key_time_when_both_key_and_time_read) {
  add();
  zelhost::keyframe* k = add_key("$show$group$dial", "k1");
  set_param("key_time", "2.5");  // no keyframe named yet
  EXPECT_EQ(sent(), std::vector<std::string>{});
  set_param("keyframe", "k1");
  // This discards the commands caused by naming the keyframe, so the next check sees only the TIME
  // SET.
  sent();
  set_param("key_time", "2.5");
  EXPECT_EQ(sent(), std::vector<std::string>{"0 " + ref("$show$group$dial") +
                                             "*ANIMATION*KEY*$k1*TIME SET 2.5"});
  EXPECT_DOUBLE_EQ(k->time, 2.5);
  set_param("key_time", "later");
  set_param("key_time", "nan");
  set_param("key_time", "inf");
  set_param("key_time", "");
  // Times that do not read as a finite number, and the empty time, send nothing and raise no
  // editor error.
  EXPECT_EQ(sent(), std::vector<std::string>{});
  EXPECT_TRUE(h.gui_errors.empty());
}

}  // namespace
