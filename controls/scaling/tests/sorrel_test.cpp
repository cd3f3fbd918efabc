/*
 * Tests Sorrel inside a host test harness. The tests cover its registration and info text, the
 * field the hub lists, the linear mapping on the chosen axes, the key queries and SET command of
 * keyframe mode, and the logging of bad inputs and ranges. The fixture's add puts a hub on $show
 * and Sorrel on a sub-container. It then drains the log and clears the command log, so each check
 * sees only what follows.
 */
#include "controls/scaling/scaling_control.h"

#include "host_test.h"
#include "zelhost/stage.h"
#include "zelhost/surface.h"

namespace {

using zelhost::param_kind;

class sorrel_test : public zelhost::testing::host_test {
 protected:
  // Sorrel on $show$PATH below a hub on $show.
  int add(const std::string& name, const zelhost::param_values& values = {}) {
    function("$show", "Elmora");
    load("Sorrel");
    int id = h.add_function(container("$show$" + name), "Sorrel", values);
    log();
    h.command_log.clear();
    return id;
  }
  // A key of that name in the container's scaling animation.
  zelhost::keyframe* add_key(const std::string& path, const std::string& name) {
    auto& s = zelhost::stage_store::get();
    zelhost::animation* a =
        s.animation_of(h.sub_object(container(path), zelhost::code_scaling), true);
    // The key sits at time 0.5 on the container's SCALING channel and carries the name that
    // stop_kframe refers to.
    zelhost::keyframe* k = s.add_key(*s.channel_named(*a, "SCALING", true), 0.5);
    k->name = name;
    return k;
  }
  std::string scaling(const std::string& path) { return get(path + "*TRANSFORMATION*SCALING"); }
  std::string ref(const std::string& path) { return "#" + std::to_string(h.find_path(path)); }
};

TEST_F(sorrel_test, registers_its_parameters_and_describes_one_float_field) {
  zelhost::plugin_file* p = load("Sorrel");
  ASSERT_NE(p, nullptr);
  const char* names[] = {"input_min", "input_max", "scale_min", "scale_max", "control_x",
                         "control_y", "control_z", "input",     "stop_kframe"};
  const char* labels[] = {"Minimum input", "Maximum input", "Minimum scaling",
                          "Maximum scaling", "Control X", "Control Y", "Control Z",
                          "Input value", "Stop Keyframe"};
  // Four common registrations come before Sorrel's nine, and each index equals its position.
  ASSERT_EQ(p->regs.size(), 4 + std::size(names));
  for (size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(p->regs[4 + i].name, names[i]);
    EXPECT_EQ(p->regs[4 + i].label, labels[i]);
    EXPECT_EQ(p->regs[4 + i].index, static_cast<int>(4 + i));
  }
  EXPECT_EQ(p->find_param("scale_max")->float_default, 100);
  EXPECT_EQ(p->find_param("input_min")->float_min, -100000000.0f);
  // A bool default is stored as the integer 1.
  EXPECT_EQ(p->find_param("control_y")->int_default, 1);
  EXPECT_EQ(p->find_param("input")->text_default, "1.0");
  EXPECT_EQ(p->info_texts.at(0).second.rfind(
                "Sorrel 0.1\nPresents normalized scaling and allows binding of input value to "
                "a\n    Elmora.\n\nThe input range is",
                0),
            0u);

  // The input_max of 1000 shows up as the field's maximum in the hub's LIST result.
  add("size", {{"input_max", "1000"}});
  set("$show*FUNCTION*Elmora*in", "LIST");
  EXPECT_EQ(get("$show*FUNCTION*Elmora*result"),
            "1:" + ref("$show$size") + "*FUNCTION*Sorrel*input:float:0:1000:256:size\n");
}

TEST_F(sorrel_test, scales_the_controlled_axes_by_the_input) {
  struct row {
    zelhost::param_values settings;
    const char* input;
    const char* scaling;
  };
  // The rows start from scaling 2 2 2. With control_y off, y keeps its 2. The last row maps 50
  // from 0..100 onto -1..100 as 50/100*101-1 = 49.5.
  const row table[] = {
      {{}, "1.0", "1 1 1"},
      // Rounded once from the spans: no 15.000001 or 27.000002 from single-precision steps.
      {{}, "15", "15 15 15"},
      {{}, "27", "27 27 27"},
      {{{"control_y", "0"}}, "25", "25 2 25"},
      {{{"input_min", "10"}, {"input_max", "20"}, {"scale_min", "1"}, {"scale_max", "3"}},
       "25", "4 4 4"},
      {{{"control_x", "0"}, {"control_z", "0"}, {"scale_min", "-1"}}, "50", "2 49.5 2"},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(r.input);
    // Each row gets a fresh host, so no settings carry over from the previous row.
    h.reset();
    int id = add("size", r.settings);
    set("$show$size*TRANSFORMATION*SCALING", "2 2 2");
    h.set_parameter(inst(id), "input", r.input, true);
    EXPECT_EQ(scaling("$show$size"), r.scaling);
    EXPECT_EQ(log(), "");
  }
}

TEST_F(sorrel_test, with_a_stop_keyframe_the_key_takes_the_scaling_too) {
  // control_z is off, so Z keeps the 7 read from the key rather than the container's value.
  int keyed = add("keyed", {{"stop_kframe", "end"}, {"control_z", "0"}});
  int plain = add("plain");
  zelhost::keyframe* k = add_key("$show$keyed", "end");
  k->xyz[0] = 5;
  k->xyz[1] = 6;
  k->xyz[2] = 7;
  // The plain container has a key with the same name, but without stop_kframe it gets no queries
  // and no SET.
  add_key("$show$plain", "end");
  h.command_log.clear();
  h.set_parameter(inst(keyed), "input", "12.5", true);
  const std::string key = ref("$show$keyed") + "*TRANSFORMATION*SCALING*ANIMATION*KEY*$end*VALUE";
  EXPECT_EQ(h.command_log,
            (std::vector<std::string>{"1 " + key + "*X GET ", "1 " + key + "*Y GET ",
                                      "1 " + key + "*Z GET ", "-1 " + key + " SET 12.5 12.5 7"}));
  EXPECT_EQ(k->xyz[0], 12.5f);
  EXPECT_EQ(k->xyz[2], 7);
  // The current values come from the key, not from the container.
  EXPECT_EQ(scaling("$show$keyed"), "12.5 12.5 7");

  h.command_log.clear();
  h.set_parameter(inst(plain), "input", "3", true);
  EXPECT_EQ(h.command_log, std::vector<std::string>{});
  EXPECT_EQ(scaling("$show$plain"), "3 3 3");
}

TEST_F(sorrel_test, a_bad_input_or_range_is_logged_and_changes_nothing) {
  int id = add("size");
  set("$show$size*TRANSFORMATION*SCALING", "2 2 2");
  // A trailing blank, NaN and negative infinity are all refused.
  for (const char* input : {"5 ", "nan", "-inf"}) {
    h.set_parameter(inst(id), "input", input, true);
    EXPECT_EQ(log().rfind("Bad input: ", 0), 0u) << input;
  }
  // input_max 0 equals the default input_min 0, so the range is empty.
  h.set_parameter(inst(id), "input_max", "0", true);
  h.set_parameter(inst(id), "input", "5", true);
  EXPECT_EQ(log(), "Bad input: Bad input range\n");
  // The scaling set at the start survives every refused input.
  EXPECT_EQ(scaling("$show$size"), "2 2 2");
}

}  // namespace
