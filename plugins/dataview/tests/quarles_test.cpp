/*
 * Tests the Quarles data-view plug-in inside a test host, with the test itself playing the feeder.
 * The test opens the same relay objects, reads the slots the plug-in publishes into, writes values
 * into them and resets the request event. An instance publishes its identifier and field into a
 * slot when those parameters change, and that publish signals the event. On later fields, once the
 * event has been reset, the instances read their values, format them into the text geometry and
 * switch the three sign containers. On the field after that, an instance asks again. Each run uses
 * its own namespace, set in the environment, and TearDown unlinks the relay's names once the
 * host's instances are gone.
 */
#include "plugins/dataview/quarles.h"

#include "host_test.h"
#include "scoped_env.h"
#include "zelhost/view.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using zel::quarles::open_relay_objects;
using zel::quarles::relay_objects;
using zelhost::param_kind;
using zelhost::reg_kind;
using zelhost::testing::scoped_env;

// The process id keeps test processes that run at the same time from sharing relay objects.
std::string own_namespace() { return "zeltest" + std::to_string(getpid()) + "_"; }

class quarles_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    feeder = open_relay_objects();
  }
  void TearDown() override {
    host_test::TearDown();  // the last instance closes the plug-in's relay
    feeder.reset();
    // Unlinking both names gives the next test a new block; the tests that follow expect to find
    // every slot free.
    for (const char* name : {zel::quarles::mapping_name, zel::quarles::event_name})
      shm_unlink(("/" + zel::quarles::relay_object_name(name)).c_str());
  }

  // A data view on PATH with a text geometry and the three sign containers below it, each
  // with a child of its own.
  int add(const std::string& path) {
    h.set_geometry(container(path), "Text");
    // Child names are joined onto the path, for example "$v$negative$inside" under "$v$negative".
    for (const char* sign : {"$negative", "$positive", "$zero"}) container(path + sign + "$inside");
    return function(path, "Quarles");
  }
  void param(const std::string& path, const std::string& name, const std::string& value) {
    set(path + "*FUNCTION*Quarles*" + name, value);
  }
  // The formatted value is set as the TEXT parameter of the instance's geometry.
  std::string shown(const std::string& path) { return get(path + "*GEOM*TEXT"); }
  bool active(const std::string& path) { return h.find_container(h.find_path(path))->active; }
  // "negative positive zero" as 0 and 1.
  std::string signs(const std::string& path) {
    // A positive value gives "010", for example. The inside children must stay active whatever the
    // sign is.
    std::string s;
    for (const char* sign : {"$negative", "$positive", "$zero"}) {
      s += active(path + sign) ? '1' : '0';
      EXPECT_TRUE(active(path + sign + "$inside"));
    }
    return s;
  }
  // One rendered field: the host's retrace counter moves on first.
  void field(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // The retrace counter is advanced before each render, so that every call counts as a new
      // field.
      ++zelhost::view_store::get().system.retrace_counter;
      h.render_fields(1);
    }
  }
  unsigned char* slot(int k) { return feeder->view() + k * 256; }
  std::string identifier_in(int k) { return reinterpret_cast<const char*>(slot(k)); }
  std::string field_in(int k) { return reinterpret_cast<const char*>(slot(k) + 64); }
  // The feeder's work: the value into every slot of that identifier, then the event reset.
  void feed(const std::string& identifier, const std::string& value) {
    // Each slot whose identifier matches gets the value copied into its area at byte 128. The
    // event is left alone; answer is the separate step that resets it.
    for (int k = 0; k < 256; ++k)
      if (identifier_in(k) == identifier) std::strcpy(reinterpret_cast<char*>(slot(k) + 128), value.c_str());
  }
  void answer() { feeder->reset_event(); }

  // As a member initializer, this sets the namespace variable before SetUp runs, so the host's
  // relay and the feeder open the same objects. It stays set for the fixture's whole life.
  scoped_env relay_namespace{zel::quarles::namespace_variable, own_namespace().c_str()};
  std::unique_ptr<relay_objects> feeder;
};

// regs[0] is the user-data pointer at offset 0. The 12 parameters follow in table order, each with
// index i+1. String parameters carry two sizes and an empty allowed list; the others carry an
// integer default.
TEST_F(quarles_test, registers_the_instance_pointer_and_its_parameters_in_the_feed_folder) {
  add("$v");
  zelhost::plugin_file* p = h.plugin("Quarles");
  EXPECT_EQ(p->type, 2);
  EXPECT_EQ(p->folder, "Feed");
  EXPECT_TRUE(p->info_texts.empty());
  const struct {
    const char* name;
    const char* label;
    param_kind kind;
    const char* def;
    int size1, size2;
  } table[] = {
      {"is_active", "Is active", param_kind::boolean, "1", 0, 0},
      {"identifier", "Identifier", param_kind::string, "", 40, 64},
      {"field", "Field", param_kind::string, "", 40, 64},
      {"group", "Group", param_kind::string, "", 40, 64},
      {"thousand_separator", "Thousand separator", param_kind::string, ",", 2, 2},
      {"plus_prefix", "Plus prefix", param_kind::string, "", 8, 64},
      {"minus_prefix", "Minus prefix", param_kind::string, "-", 8, 64},
      {"suffix", "Suffix", param_kind::string, "", 8, 64},
      {"decimal_point", "Decimal point", param_kind::string, ".", 2, 2},
      {"decimal_places", "Decimal Places", param_kind::integer, "2", 0, 0},
      {"leading_zero", "Leading zero", param_kind::boolean, "1", 0, 0},
      {"zero_replacement", "Zero replacement", param_kind::string, "", 8, 64},
  };
  ASSERT_EQ(p->regs.size(), 1 + std::size(table));
  EXPECT_EQ(p->regs[0].kind, reg_kind::user_data);
  EXPECT_EQ(p->regs[0].offset, 0);
  for (size_t i = 0; i < std::size(table); ++i) {
    const auto& r = p->regs[i + 1];
    const auto& t = table[i];
    SCOPED_TRACE(t.name);
    EXPECT_EQ(r.name, t.name);
    EXPECT_EQ(r.label, t.label);
    EXPECT_EQ(r.type, t.kind);
    EXPECT_EQ(r.index, static_cast<int>(i + 1));
    EXPECT_FALSE(r.hidden);
    if (t.kind == param_kind::string) {
      EXPECT_EQ(r.text_default, t.def);
      EXPECT_EQ(r.size1, t.size1);
      EXPECT_EQ(r.size2, t.size2);
      EXPECT_EQ(r.allowed, "");
    } else {
      EXPECT_EQ(std::to_string(r.int_default), t.def);
    }
  }
  // regs[10] is decimal_places (table entry 9), and its maximum is 8.
  EXPECT_EQ(p->regs[10].int_max, 8);
}

// Setting the field alone takes no slot. The first identifier publishes both texts and signals the
// event. Clearing the identifier writes a space, so the instance keeps its slot.
TEST_F(quarles_test, a_new_identifier_is_published_into_a_slot_and_asks_the_feeder) {
  add("$v");
  param("$v", "field", "bid");
  EXPECT_EQ(slot(0)[0], 0);  // no slot before the first publish
  param("$v", "identifier", "EURUSD");
  EXPECT_EQ(identifier_in(0), "EURUSD");
  EXPECT_EQ(field_in(0), "bid");
  EXPECT_TRUE(feeder->event_signalled());
  param("$v", "identifier", "");
  EXPECT_EQ(identifier_in(0), " ");
  EXPECT_TRUE(h.gui_errors.empty());
}

// Worked example with the defaults (separator "," and 2 places): 1234.5 becomes "1,234.50" and -3
// becomes "-3.00". Nothing is shown before the event has been reset.
TEST_F(quarles_test, values_are_shown_in_the_field_after_the_feeder_answers_and_only_then) {
  add("$a");
  add("$b");
  param("$a", "identifier", "A");
  param("$b", "identifier", "B");
  field();  // asked, not answered: nothing to show
  EXPECT_EQ(shown("$a"), "");
  feed("A", "1234.5");
  feed("B", "-3");
  answer();
  field();
  EXPECT_EQ(shown("$a"), "1,234.50");
  EXPECT_EQ(shown("$b"), "-3.00");
  EXPECT_TRUE(feeder->event_signalled() == false);
  field();  // the first instance asks again
  EXPECT_TRUE(feeder->event_signalled());
  feed("A", "7");
  // The value changes but the event stays signalled, so three fields leave "1,234.50" in place.
  field(3);  // no answer, no refresh
  EXPECT_EQ(shown("$a"), "1,234.50");
  answer();
  field();
  EXPECT_EQ(shown("$a"), "7.00");
  EXPECT_GT(zelhost::view_store::get().system.redraws, 0);
}

// An empty value shows "N/A" and counts as zero. "-0.001" rounds to "-0.00" but still counts as
// negative. A text that is not a number, such as "n/a", is shown as it is and counts as positive.
TEST_F(quarles_test, the_sign_of_the_value_switches_the_three_sub_containers) {
  add("$v");
  param("$v", "identifier", "X");
  const struct {
    const char* value;
    const char* text;
    const char* signs;
  } cases[] = {
      {"1234.5", "1,234.50", "010"},
      {"-3", "-3.00", "100"},
      {"0", "0.00", "001"},
      {"", "N/A", "001"},
      {"-0.001", "-0.00", "100"},
      {"n/a", "n/a", "010"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    feed("X", c.value);
    answer();
    field();
    EXPECT_EQ(shown("$v"), c.text);
    EXPECT_EQ(signs("$v"), c.signs);
    field();  // asks again
  }
}

// Worked example: 12345.67 at 1 place becomes 12345.7. With "'" and "," it becomes "12'345,7", and
// the plus prefix and suffix make "+12'345,7 %". A zero value is shown as the whole
// zero_replacement text.
TEST_F(quarles_test, formatting_follows_the_instance_parameters) {
  add("$v");
  param("$v", "identifier", "X");
  param("$v", "thousand_separator", "'");
  param("$v", "decimal_point", ",");
  param("$v", "decimal_places", "1");
  param("$v", "plus_prefix", "+");
  param("$v", "suffix", " %");
  feed("X", "12345.67");
  answer();
  field();
  EXPECT_EQ(shown("$v"), "+12'345,7 %");
  field();
  param("$v", "zero_replacement", "unchanged");
  feed("X", "0");
  answer();
  field();
  EXPECT_EQ(shown("$v"), "unchanged");
  EXPECT_EQ(signs("$v"), "001");
}

// An identifier chosen on $a is written straight into slot 0. $b takes it over at its next refresh
// and publishes it into slot 1. A later choice on $b flows back to $a in the same way.
TEST_F(quarles_test, instances_of_a_group_take_the_identifier_last_chosen_on_any_of_them) {
  add("$a");
  add("$b");
  param("$a", "group", "G");
  param("$b", "group", "G");
  param("$a", "identifier", "A");
  EXPECT_EQ(identifier_in(0), "A");
  answer();
  field();  // $b publishes at its refresh
  EXPECT_EQ(get("$b*FUNCTION*Quarles*identifier"), "A");
  EXPECT_EQ(identifier_in(1), "A");
  field();
  param("$b", "identifier", "B");
  answer();
  field();
  EXPECT_EQ(get("$a*FUNCTION*Quarles*identifier"), "B");
  EXPECT_EQ(identifier_in(0), "B");
}

// An inactive instance still publishes when its identifier changes. It is only its field work that
// stops, so nothing is shown until it is active again and has asked and been answered.
TEST_F(quarles_test, an_inactive_instance_neither_reads_nor_publishes_while_refreshing) {
  add("$v");
  param("$v", "is_active", "0");
  param("$v", "identifier", "X");  // still published
  EXPECT_EQ(identifier_in(0), "X");
  feed("X", "5");
  answer();
  field();
  EXPECT_EQ(shown("$v"), "");
  param("$v", "is_active", "1");
  field(2);
  answer();
  field();
  EXPECT_EQ(shown("$v"), "5.00");
}

// The 257th publish fails and its error reaches the GUI once, while the other instances keep their
// slots. Deleting $v3 frees slot 3, which the next publish from $v256 takes.
TEST_F(quarles_test, the_257th_slot_fails_in_the_editor_and_the_instance_carries_on) {
  for (int i = 0; i < 257; ++i) {
    const std::string path = "$v" + std::to_string(i);
    function(path, "Quarles");
    param(path, "identifier", "I" + std::to_string(i));
  }
  ASSERT_EQ(h.gui_errors.size(), 1u);
  EXPECT_EQ(h.gui_errors[0], "data relay slots exausted");
  EXPECT_EQ(identifier_in(255), "I255");
  h.delete_container(h.find_path("$v3"));  // frees slot 3
  EXPECT_EQ(slot(3)[0], 0);
  param("$v256", "identifier", "late");
  EXPECT_EQ(identifier_in(3), "late");
}

// Each round publishes instances-1 instances into slots 0 to instances-2, then adds $w in a new
// scene, so the count reaches 200 or 201. Only in the 201 round are slot 0 and the last used slot
// cleared.
TEST_F(quarles_test, a_new_scene_frees_every_slot_only_with_more_than_200_instances) {
  for (int instances : {200, 201}) {
    SCOPED_TRACE(instances);
    h.reset();
    for (int i = 0; i + 1 < instances; ++i) {
      const std::string path = "$v" + std::to_string(i);
      function(path, "Quarles");
      param(path, "identifier", "I");
    }
    ASSERT_EQ(identifier_in(instances - 2), "I");
    h.current_scene = h.new_scene("next");
    function("$w", "Quarles");
    EXPECT_EQ(slot(0)[0] == 0, instances > 200);
    EXPECT_EQ(slot(instances - 2)[0] == 0, instances > 200);
  }
}

// The namespace "no/such" is invalid, so the first relay cannot be opened. Two GUI errors follow,
// and $v never publishes or shows anything, even after the bad setting ends.
TEST_F(quarles_test, a_relay_that_cannot_be_made_is_reported_and_leaves_the_instance_idle) {
  {
    scoped_env bad(zel::quarles::namespace_variable, "no/such");
    add("$v");
  }
  ASSERT_EQ(h.gui_errors.size(), 2u);
  EXPECT_EQ(h.gui_errors[0], "FAILED constructing quarles");
  EXPECT_EQ(h.gui_errors[1], "Invalid data relay namespace in ZEL_DATA_RELAY_NAMESPACE");
  param("$v", "identifier", "X");
  answer();
  field(2);
  EXPECT_EQ(slot(0)[0], 0);
  EXPECT_EQ(shown("$v"), "");

  // The bad namespace is gone here, so this instance's relay opens, takes slot 0 and adds no
  // error.
  add("$w");  // the next instance makes the relay
  param("$w", "identifier", "W");
  EXPECT_EQ(identifier_in(0), "W");
  EXPECT_EQ(h.gui_errors.size(), 2u);
}

// Deleting an instance clears the mark on its slot, and other instances keep theirs.
TEST_F(quarles_test, deleting_an_instance_frees_its_slot) {
  add("$a");
  add("$b");
  param("$a", "identifier", "A");
  param("$b", "identifier", "B");
  h.delete_container(h.find_path("$a"));
  EXPECT_EQ(slot(0)[0], 0);
  EXPECT_EQ(identifier_in(1), "B");
}

}  // namespace
