/*
 * Tests the binding layer of control plug-ins against the fake hub, driving the host fixture and
 * reading back the log lines that the probe and hub write. take() replaces seen with the log since
 * the previous call and updates live, a per-hub count of entries created with a nonzero id minus
 * entries freed that the hub knew. hub_lines filters only seen, so each test calls take() before
 * asking for hub lines. The other helpers build host paths to the probe's and hub's parameters,
 * and gui_rebuilds counts the recorded rebuild commands since its last call.
 */
#include "control/binding.h"

#include "control/messages.h"
#include "control_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// std::getline yields no empty last line for a trailing newline, so "a\nb\n" gives two lines.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

bool starts(const std::string& text, const std::string& prefix) {
  // rfind starting at position 0 can only match at the start, so this is a prefix test.
  return text.rfind(prefix, 0) == 0;
}

class binding_test : public control_testing::control_test {
 protected:
  // Entries alive per hub, from everything the fake hubs logged so far.
  std::map<std::string, int> live;
  std::string seen;  // the log stream since the last take()

  // The log since the last call; keeps the entry count.
  std::string take() {
    // seen is replaced, not appended to, so later hub_lines calls see only this batch.
    seen = log();
    for (const std::string& l : lines(seen)) {
      auto colon = l.find(": ");
      if (!starts(l, "hub ") || colon == std::string::npos) continue;
      // For "hub box: free 1", hub is "box" (from after "hub " up to the colon) and what is "free
      // 1".
      std::string hub = l.substr(4, colon - 4), what = l.substr(colon + 2);
      // A refused create logs id=0 and is not counted. The trailing space keeps "create id=10 "
      // counted.
      if (starts(what, "create id=") && !starts(what, "create id=0 ")) ++live[hub];
      // The hub logs "free unknown <id>" for ids it did not hold, and those must not lower the
      // count.
      if (starts(what, "free ") && !starts(what, "free unknown")) --live[hub];
    }
    return seen;
  }
  std::vector<std::string> hub_lines(const std::string& verb) {
    std::vector<std::string> out;
    for (const std::string& l : lines(seen))
      if (starts(l, "hub ") && l.find(": " + verb) != std::string::npos) out.push_back(l);
    return out;
  }
  int container_id(const std::string& path) { return h.find_path(path); }
  // The "#<id>" form matches the hub's container= and function= log fields.
  std::string ref(const std::string& path) { return "#" + std::to_string(container_id(path)); }
  std::string probe_param(const std::string& path, const std::string& name) {
    return get(path + "*FUNCTION*ControlProbe*" + name);
  }
  void set_probe(const std::string& path, const std::string& name, const std::string& value) {
    set(path + "*FUNCTION*ControlProbe*" + name, value);
  }
  void set_hub(const std::string& path, const std::string& name, const std::string& value) {
    set(path + "*FUNCTION*Elmora*" + name, value);
  }
  int gui_rebuilds() {
    int n = static_cast<int>(std::count(h.gui_commands.begin(), h.gui_commands.end(),
                                        std::string("GUI_REBUILD_ELMORA_LIST")));
    // Clearing makes each call count only the rebuilds since the previous call.
    h.gui_commands.clear();
    return n;
  }
};

TEST_F(binding_test, creation_describes_the_fields_with_defaults_from_the_hub) {
  function("$top$box", "Elmora");
  set_hub("$top$box", "name_answer", "title");
  take();
  h.gui_commands.clear();
  // The hub answers "title" before the probe exists, so the defaulting happens during creation.
  int probe = function("$top$box", "ControlProbe");
  const std::string c = ref("$top$box"), f = "#" + std::to_string(probe);
  const std::string head = "hub box: create id=";
  const std::string tail = " outer=0 container=" + c + " function=" + f +
                           " extra= command=" + c + "*FUNCTION*ControlProbe*refresh INVOKE" +
                           " descriptor=";
  // The first binding runs with an empty field_id (descriptor starting with ":"). The hub is then
  // asked for a name, the probe logs the default and its init, and the rebind frees entry 1 and
  // creates entry 2 as "title".
  EXPECT_EQ(take(),
            head + "1" + tail + ":" + c + "*FUNCTION*ControlProbe*input:text:::256:\n"
            "hub box: name? " + c + "\n"
            "probe: field_id defaulted to title\n"
            "probe: init\n"
            "hub box: free 1\n" +
            head + "2" + tail + "title:" + c + "*FUNCTION*ControlProbe*input:text:::256:box\n");
  EXPECT_EQ(probe_param("$top$box", "field_id"), "title");
  EXPECT_EQ(probe_param("$top$box", "description"), "box");
  // Two rebinds of one field: the command after unbinding, after the field and at the end.
  EXPECT_EQ(gui_rebuilds(), 6);

  // Three fields give three creates. Field k > 0 gets "<field_id>_<k>", so the third is "title_2".
  set_probe("$top$box", "fields", "3");
  take();
  EXPECT_EQ(hub_lines("create").size(), 3u);
  EXPECT_NE(hub_lines("create")[2].find("descriptor=title_2:"), std::string::npos);
  // One rebind with three fields: one command after unbinding, one per field, and one at the end,
  // which is 1 + 3 + 1.
  EXPECT_EQ(gui_rebuilds(), 3 + 2);
  // The single old entry was freed, so exactly the three new ones are live.
  EXPECT_EQ(live["box"], 3);
}

TEST_F(binding_test, default_field_id_takes_the_hub_text_else_its_number_within_the_buffer) {
  // An empty name answer falls back to the number answer. A 600-byte answer is cut to the 256 the
  // host keeps. 255 bytes followed by the two-byte "é" is 257 bytes, and cutting at 256 would
  // split the character, so only 255 remain.
  const struct { std::string name_answer, number_answer, field_id; } table[] = {
      {"title", "7", "title"},
      {"", "7", "7"},
      // Longer than the host keeps for field_id: cut, never written past the buffer.
      {std::string(600, 'n'), "7", std::string(256, 'n')},
      // Cut at a character boundary.
      {std::string(255, 'n') + "\xC3\xA9", "7", std::string(255, 'n')},
  };
  int k = 0;
  for (const auto& row : table) {
    // Each row gets its own top-level container, so hubs and entries of different rows never mix.
    const std::string path = "$t" + std::to_string(k++);
    function(path, "Elmora");
    set_hub(path, "name_answer", row.name_answer);
    set_hub(path, "number_answer", row.number_answer);
    function(path, "ControlProbe");
    EXPECT_EQ(probe_param(path, "field_id"), row.field_id);
  }
}

TEST_F(binding_test, defaults_are_written_once_per_binding) {
  function("$top$box", "Elmora");
  function("$top$box", "ControlProbe");
  // The fake hub's name answer is empty by default, so field_id falls back to the number answer,
  // whose default is 1.
  EXPECT_EQ(probe_param("$top$box", "field_id"), "1");
  take();
  set_probe("$top$box", "field_id", "");
  set_probe("$top$box", "description", "");
  take();
  // Clearing the texts rebinds without defaulting them again: the hub is never asked for a name.
  EXPECT_TRUE(hub_lines("name?").empty());
  EXPECT_EQ(probe_param("$top$box", "field_id"), "");
  EXPECT_EQ(probe_param("$top$box", "description"), "");
}

// Four nested hubs: low and mid have namespaces, top has none and root sits above it. The walk
// therefore stops at top and root gets no entry.
TEST_F(binding_test, nested_hubs_get_prefixed_descriptors_up_to_the_first_without_namespace) {
  for (const char* path : {"$root", "$root$top", "$root$top$mid", "$root$top$mid$low"})
    function(path, "Elmora");
  set_hub("$root$top$mid$low", "namespace", "a.");
  set_hub("$root$top$mid", "namespace", "b.");
  function("$root$top$mid$low", "ControlProbe");
  take();
  set_probe("$root$top$mid$low", "field_id", "x");
  take();
  // Every old entry is freed before the new ones are made.
  const auto all = lines(seen);
  auto last_free = std::find_if(all.rbegin(), all.rend(),
                                [](const std::string& l) { return l.find(": free ") != l.npos; });
  auto first_create = std::find_if(all.begin(), all.end(), [](const std::string& l) {
    return l.find(": create ") != l.npos;
  });
  ASSERT_NE(last_free, all.rend());
  // last_free.base() points one past the last free line, so this holds only when that line comes
  // before the first create.
  EXPECT_LT(std::distance(all.begin(), last_free.base()),
            std::distance(all.begin(), first_create) + 1);

  const auto creates = hub_lines("create");
  ASSERT_EQ(creates.size(), 3u);
  const std::string input = ref("$root$top$mid$low") + "*FUNCTION*ControlProbe*input";
  const std::string expected[][2] = {
      {"hub low:", " outer=0 "}, {"hub mid:", " outer=1 "}, {"hub top:", " outer=1 "}};
  // Each outer hub prefixes the descriptor with the namespaces passed on the way. Low gets "x",
  // mid adds low's "a.", and top adds mid's "b." in front of that.
  const std::string prefixes[] = {"x:", "a.x:", "b.a.x:"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(starts(creates[i], expected[i][0]));
    EXPECT_NE(creates[i].find(expected[i][1]), std::string::npos);
    EXPECT_NE(creates[i].find("descriptor=" + prefixes[i] + input + ":text:::256:low"),
              std::string::npos);
  }
  EXPECT_EQ(live["root"], 0);
  EXPECT_EQ(live["low"], 1);
  EXPECT_EQ(live["mid"], 1);
  EXPECT_EQ(live["top"], 1);

  // Rebinding again leaves exactly one entry per field and hub.
  set_probe("$root$top$mid$low", "fields", "2");
  set_probe("$root$top$mid$low", "description", "a:b");
  take();
  EXPECT_EQ(live["low"], 2);
  EXPECT_EQ(live["mid"], 2);
  EXPECT_EQ(live["top"], 2);
  EXPECT_EQ(live["root"], 0);
  // The colon in the description appears as "&#58;", since descriptor fields are separated by
  // colons.
  EXPECT_NE(hub_lines("create").back().find(":text:::256:a&#58;b"), std::string::npos);
}

TEST_F(binding_test, expert_mode_marks_every_descriptor) {
  function("$box", "Elmora");
  function("$box", "ControlProbe");
  set_probe("$box", "field_id", "x");
  take();
  set_probe("$box", "expert_mode", "1");
  take();
  ASSERT_EQ(hub_lines("create").size(), 1u);
  EXPECT_NE(hub_lines("create")[0].find(":text:::256:box:expert_mode"), std::string::npos);
  set_probe("$box", "aux", "choices=x|y");
  take();
  // Expert mode is appended to the aux field, joined by ", " when aux is not empty.
  EXPECT_NE(hub_lines("create")[0].find(":256:box:choices=x|y, expert_mode"), std::string::npos);
}

TEST_F(binding_test, a_hub_is_created_on_the_topmost_container_when_there_is_none) {
  container("$a$b$c");
  calls();
  function("$a$b$c", "ControlProbe");
  take();
  FUNCTION hub;
  CONTAINER top;
  // No hub existed above $a$b$c, so exactly one is made, on the topmost container $a.
  top.get_by_object_id(container_id("$a"));
  ASSERT_TRUE(top.get_function(hub, "Elmora"));
  for (const char* path : {"$a$b", "$a$b$c"}) {
    CONTAINER other;
    other.get_by_object_id(container_id(path));
    EXPECT_FALSE(other.get_function(hub, "Elmora")) << path;
  }
  const auto recorded = calls();
  const std::string update =
      "_api__gui_container_editor_update(" + std::to_string(container_id("$a")) + ")";
  EXPECT_NE(std::find(recorded.begin(), recorded.end(), update), recorded.end());
  EXPECT_EQ(probe_param("$a$b$c", "field_id"), "1");
  EXPECT_EQ(live["a"], 1);

  // A second control plug-in below finds that hub instead of making another.
  function("$a$b", "ControlProbe");
  take();
  // The new probe on $a$b walks up to the existing hub on $a, which then holds both entries.
  EXPECT_EQ(live["a"], 2);
  CONTAINER b;
  b.get_by_object_id(container_id("$a$b"));
  EXPECT_FALSE(b.get_function(hub, "Elmora"));
}

TEST_F(binding_test, failing_hub_creation_leaves_the_instance_without_entries) {
  // No hub plug-in can be found: set the loaded fake hub aside and point at an empty folder.
  load("ControlProbe");
  std::unique_ptr<zelhost::plugin_file> aside;
  // The loaded hub is set aside and the folder emptied, so creating a hub fails. Both are restored
  // right after take(), before any assertion can end the test.
  for (auto it = h.plugins.begin(); it != h.plugins.end(); ++it)
    if ((*it)->name == "Elmora") {
      aside = std::move(*it);
      h.plugins.erase(it);
      break;
    }
  h.plugin_dir = "/nonexistent-plugin-folder";
  h.add_function(h.ensure_path("$a$b"), "ControlProbe");
  take();
  h.plugin_dir = CONTROL_TEST_PLUGIN_DIR;
  if (aside) h.plugins.push_back(std::move(aside));

  const std::string failed = "Creating BUILT_IN*FUNCTION*Elmora failed.\n";
  size_t first = seen.find(failed);
  ASSERT_NE(first, std::string::npos) << seen;
  EXPECT_NE(seen.find(failed, first + 1), std::string::npos) << "both rebinds try";
  // Without a hub, field_id defaults to an empty text. init still runs, and the description still
  // gets the container name "b".
  EXPECT_NE(seen.find("probe: field_id defaulted to \n"), std::string::npos);
  EXPECT_NE(seen.find("probe: init\n"), std::string::npos);
  EXPECT_TRUE(hub_lines("create").empty());
  EXPECT_EQ(probe_param("$a$b", "description"), "b");
}

TEST_F(binding_test, refused_and_vanished_hubs_are_logged_not_fatal) {
  int hub = function("$box", "Elmora");
  set_hub("$box", "refuse", "1");
  // The refusing hub answers entry id 0, which the binding warns about.
  function("$box", "ControlProbe");
  take();
  EXPECT_NE(seen.find("warning: entry_id == 0 after create entry\n"), std::string::npos);
  set_probe("$box", "fields", "1");
  take();
  // On the next rebind the binding tries to free that id 0 and warns again, first thing.
  EXPECT_EQ(lines(seen)[0], "warning: entry_id == 0 on free");

  set_hub("$box", "refuse", "0");
  set_probe("$box", "fields", "1");
  take();
  // The hub instance is deleted while the probe still holds its entry. The next rebind therefore
  // finds the hub function invalid when freeing.
  h.delete_instance(hub);
  set_probe("$box", "fields", "1");
  take();
  EXPECT_EQ(lines(seen)[0], "warning: function not valid on free");
  // The walk then finds no hub and makes one.
  EXPECT_EQ(hub_lines("create").size(), 1u);
}

TEST_F(binding_test, cleanup_frees_every_entry_and_later_calls_on_the_block_do_nothing) {
  function("$top", "Elmora");
  function("$top$low", "Elmora");
  set_hub("$top$low", "namespace", "n.");
  int probe = function("$top$low", "ControlProbe");
  set_probe("$top$low", "fields", "2");
  take();
  // low has a namespace, so the walk goes on to top. Two fields times two hubs is four entries,
  // which is why cleanup frees four.
  EXPECT_EQ(live["top"], 2);
  EXPECT_EQ(live["low"], 2);

  zelhost::instance& inst = *h.find_instance(probe);
  h.call_entry(inst, "PLUGIN_CLEANUP_FUNCTION");
  take();
  EXPECT_TRUE(starts(seen, "probe: cleanup\n"));
  EXPECT_EQ(hub_lines("free").size(), 4u);
  EXPECT_EQ(live["top"], 0);
  EXPECT_EQ(live["low"], 0);
  // A non-null starting value proves the memcpy really read a null pointer from the block.
  void* stored = reinterpret_cast<void*>(1);
  std::memcpy(&stored, inst.data(), sizeof stored);
  EXPECT_EQ(stored, nullptr);

  set_probe("$top$low", "fields", "1");
  set_probe("$top$low", "input", "x");
  // After cleanup, a refresh command, a dispatched message, parameter changes and a second cleanup
  // must all log nothing.
  send("0 $top$low*FUNCTION*ControlProbe*refresh INVOKE");
  h.dispatch(probe, control_message::set_named_value, 0, 0);
  h.delete_instance(probe);  // cleanup once more, on an empty block
  EXPECT_EQ(take(), "");
}

TEST_F(binding_test, own_parameters_apply_without_rebinding_and_other_changes_rebind) {
  function("$box", "Elmora");
  int probe = function("$box", "ControlProbe");
  take();
  set_probe("$box", "input", "hello");
  // The input change is applied by the probe alone: one log line and no hub traffic.
  EXPECT_EQ(take(), "probe: input hello\n");
  set_probe("$box", "aux", "location=$x");
  take();
  // aux is not the probe's own to apply, so its change rebinds, freeing one entry and creating
  // one.
  EXPECT_EQ(hub_lines("free").size(), 1u);
  EXPECT_EQ(hub_lines("create").size(), 1u);

  send("0 $box*FUNCTION*ControlProbe*refresh INVOKE");
  // The refresh command reaches exec_action with the probe's refresh button id, 1.
  EXPECT_EQ(take(), "probe: action 1\n");

  set_named_value_record record;
  record.name = "input";
  record.value = "42";
  EXPECT_EQ(h.dispatch(probe, control_message::set_named_value,
                       reinterpret_cast<zel_word>(&record), 0),
            1);
  EXPECT_EQ(take(), "probe: named input=42\n");
  // create_entry is a hub message. Sent to a control plug-in, it returns 0 and does nothing.
  EXPECT_EQ(h.dispatch(probe, control_message::create_entry, 0, 0), 0);
  EXPECT_EQ(take(), "");
}

TEST_F(binding_test, an_exception_in_the_binding_is_caught_at_the_entry_point) {
  function("$box", "Elmora");
  function("$box", "ControlProbe");
  take();
  set_probe("$box", "field_id", "throw");
  take();
  // The exception from rebuild_fields is logged with the plug-in name and the entry point that
  // caught it, and it leaves no entry live.
  EXPECT_NE(seen.find("ControlProbe: PLUGIN_CHANGED_CALLBACK: refusing to describe\n"),
            std::string::npos);
  EXPECT_EQ(live["box"], 0);
  set_probe("$box", "field_id", "ok");
  take();
  EXPECT_EQ(live["box"], 1);

  // A failing rebind at creation still lets the binding run its init.
  function("$other", "Elmora");
  // A hub name answer of "throw" becomes the default field_id, so the rebind during creation
  // throws.
  set_hub("$other", "name_answer", "throw");
  function("$other", "ControlProbe");
  take();
  EXPECT_NE(seen.find("probe: init\n"), std::string::npos);
  EXPECT_NE(seen.find("ControlProbe: PLUGIN_INIT_FUNCTION: refusing to describe\n"),
            std::string::npos);
}

TEST_F(binding_test, list_variant_runs_the_count_actions_and_rebinds_on_the_rest) {
  function("$box", "Elmora");
  function("$box", "ListProbe");
  take();
  // The exposed, min and max counts run actions 1, 2 and 3. The other four leave an empty log: no
  // action and no hub traffic.
  const struct { const char* param; const char* log; } table[] = {
      {"exposed_count", "probe: action 1\n"}, {"min_count", "probe: action 2\n"},
      {"max_count", "probe: action 3\n"},     {"mutable_count", ""},
      {"custom_exposed_count", ""},           {"custom_min_count", ""},
      {"custom_max_count", ""},
  };
  for (const auto& row : table) {
    set(std::string("$box*FUNCTION*ListProbe*") + row.param, "1");
    EXPECT_EQ(take(), row.log) << row.param;
  }
  set("$box*FUNCTION*ListProbe*field_id", "rows");
  take();
  EXPECT_EQ(hub_lines("free").size(), 1u);
  ASSERT_EQ(hub_lines("create").size(), 1u);
  EXPECT_NE(hub_lines("create")[0].find("descriptor=rows:"), std::string::npos);
}

}  // namespace
