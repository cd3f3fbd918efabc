/*
 * Drives Nyland through the test host. The fixture adds Nyland to $box, which has text geometry,
 * and makes two more containers for the commands to act on. It reads back only the commands the
 * plug-in sent. The tests check the registration layout, that commands run only when the box size
 * changes, line order and substitution, a path that names no container, and the single run at
 * instance creation.
 */
#include "plugins/boxactions/nyland.h"

#include "host_test.h"

namespace {

using zelhost::param_kind;
using zelhost::reg_kind;

// The full path of the commands parameter, used with set() to give Nyland its command text.
constexpr const char* commands = "$box*FUNCTION*Nyland*commands";

// Each test starts with a fresh host; the ids of the containers and of the function instance are
// kept for building "#id" references.
class nyland_test : public zelhost::testing::host_test {
 protected:
  // Nyland on $box, which carries the host's text geometry (each character a 10 x 20 cell),
  // and two containers for the commands to act on.
  void SetUp() override {
    host_test::SetUp();
    box = container("$box");
    h.set_geometry(box, "Text");
    background = container("$background");
    label = container("$box$label");
    id = function("$box", "Nyland");
    ASSERT_GE(id, 0);
  }
  // The commands sent by plug-ins since the last call (what the test sent itself left out).
  std::vector<std::string> sent() {
    std::vector<std::string> out;
    for (const auto& c : h.command_log)
      if (c.rfind("-1 ", 0) == 0) out.push_back(c);
    h.command_log.clear();
    return out;
  }
  std::string ref(int id) { return "#" + std::to_string(id); }
  // The reference Nyland writes in place of THIS_SCENE.
  std::string scene() { return ref(h.current_scene); }
  // Reads back the host's position, showing that a sent command took effect, not just that it was
  // sent.
  std::string position(int c) { return get(ref(c) + "*TRANSFORMATION*POSITION"); }
  int box = -1, background = -1, label = -1, id = -1;
};

// Parameters take one slot each in the block: the user-data slot is index 0, commands is 1 and the
// six floats are 2 to 7, each at offset index * zel_slot_size.
TEST_F(nyland_test, registers_its_record_commands_scales_offsets_and_info_text) {
  zelhost::plugin_file* p = h.plugin("Nyland");
  EXPECT_EQ(p->type, 2);
  EXPECT_EQ(p->folder, "Tools");
  std::vector<std::string> exported;
  for (const auto& e : p->entries) exported.push_back(e.first);
  EXPECT_EQ(exported,
            (std::vector<std::string>{"PLUGIN_CHANGED_CALLBACK", "PLUGIN_CLEANUP_FUNCTION",
                                      "PLUGIN_EXEC_ACTION", "PLUGIN_EXEC_PER_FIELD",
                                      "PLUGIN_GUI_STATUS", "PLUGIN_INIT", "PLUGIN_INIT_FUNCTION"}));
  struct row {
    const char* name;
    const char* label;
    float def;
  };
  const row floats[] = {{"scale_x", "Scale X", 1},   {"scale_y", "Scale Y", 1},
                        {"scale_z", "Scale Z", 1},   {"offset_x", "Offset X", 0},
                        {"offset_y", "Offset Y", 0}, {"offset_z", "Offset Z", 0}};
  // One user-data slot, the commands text and six floats.
  ASSERT_EQ(p->regs.size(), 8u);
  EXPECT_EQ(p->regs[0].kind, reg_kind::user_data);
  EXPECT_EQ(p->regs[0].index, 0);
  EXPECT_EQ(p->regs[1].name, "commands");
  EXPECT_EQ(p->regs[1].type, param_kind::text);
  EXPECT_EQ(p->regs[1].text_default, "");
  EXPECT_EQ(p->regs[1].size1, 370);
  EXPECT_EQ(p->regs[1].size2, 170);
  EXPECT_EQ(p->regs[1].index, 1);
  for (size_t i = 0; i < std::size(floats); ++i) {
    const auto& r = p->regs[i + 2];
    SCOPED_TRACE(floats[i].name);
    EXPECT_EQ(r.name, floats[i].name);
    EXPECT_EQ(r.label, floats[i].label);
    EXPECT_EQ(r.type, param_kind::floating);
    EXPECT_EQ(r.float_default, floats[i].def);
    EXPECT_EQ(r.float_min, -9999);
    EXPECT_EQ(r.float_max, 9999);
    EXPECT_EQ(r.index, static_cast<int>(i + 2));
    EXPECT_EQ(r.offset, r.index * zel_slot_size);
  }
  ASSERT_EQ(p->info_texts.size(), 1u);
  EXPECT_EQ(p->info_texts[0].first, "info");
  const std::string& info = p->info_texts[0].second;
  // Each line is looked up with find, so the info text may hold more than these lines and in any
  // order.
  for (const char* line :
       {"1.3", "Run zel actions depending on the size of the bounding box\n",
        "%dx - substitutes with the width of the bounding box\n",
        "%dy - substitutes with the height of the bounding box\n",
        "%dz - substitutes with the depth of the bounding box\n", "%xbool - 0 if dx <= 0 else 1 \n",
        "%ybool - 0 if dy <= 0 else 1\n", "%zbool - 0 if dz <= 0 else 1\n",
        "%container - path of the container the bounding action is applied to\n",
        "%container[path] - relative path of the container the bounding action is applied to\n",
        "THIS_SCENE*TREE*#297*TRANSFORMATION*POSITION SET %dx %dy %dz\n",
        "%container[$textnode1$textnode2]*GEOM*TEXT SET %xbool\n"})
    EXPECT_NE(info.find(line), std::string::npos) << line;
}

// "ab" gives a 20 x 20 x 0 box (two 10 x 20 cells). The empty text before it measures 0 x 0 x 0,
// the same as the initial record, so nothing is sent. Later "abcd" measures 40 wide: 40 * 0.5 =
// 20, and the height gives 20 - 5 = 15.
TEST_F(nyland_test, runs_the_commands_when_the_box_size_changes) {
  set(commands, "THIS_SCENE*TREE*" + ref(background) + "*TRANSFORMATION*POSITION SET %dx %dy %dz");
  h.render_fields(2);  // an empty text: the size stays 0 x 0 x 0
  EXPECT_TRUE(sent().empty());

  set("$box*GEOM*TEXT", "ab");
  h.render_fields(3);
  EXPECT_EQ(sent(), (std::vector<std::string>{"-1 " + scene() + "*TREE*" + ref(background) +
                                              "*TRANSFORMATION*POSITION SET 20 20 0"}));
  EXPECT_EQ(position(background), "20 20 0");

  // Scales and offsets apply from the next change of the box on.
  set("$box*FUNCTION*Nyland*scale_x", "0.5");
  set("$box*FUNCTION*Nyland*offset_y", "-5");
  h.render_fields(1);
  // The scale and offset changed but the box did not, so no command is sent.
  EXPECT_TRUE(sent().empty());
  set("$box*GEOM*TEXT", "abcd");
  h.render_fields(1);
  EXPECT_EQ(position(background), "20 15 0");
  EXPECT_EQ(sent().size(), 1u);
}

// "abc" gives dx 30 and dy 20: "%dx/2" = 15.000000, "%dy*-1+5" = -20 + 5 = -15.000000, and xbool
// is 1. The empty line sends nothing, so three commands go out in line order.
TEST_F(nyland_test, sends_each_line_in_order_with_flags_references_and_arithmetic) {
  set(commands,
      "%container[$box$label]*ACTIVE SET %xbool\n"
      "\n"
      "%container*TRANSFORMATION*POSITION SET %dx/2 %dy*-1+5 0\n"
      "RENDERER SHOW_NOTHING\n");
  set("$box*GEOM*TEXT", "abc");
  h.render_fields(1);
  EXPECT_EQ(sent(), (std::vector<std::string>{
                        "-1 " + ref(label) + "*ACTIVE SET 1",
                        "-1 " + ref(box) + "*TRANSFORMATION*POSITION SET 15.000000 -15.000000 0",
                        "-1 RENDERER SHOW_NOTHING"}));
  EXPECT_EQ(position(box), "15 -15 0");
  EXPECT_EQ(get(ref(label) + "*ACTIVE"), "1");

  set("$box*GEOM*TEXT", "");  // no width: the label goes off
  h.render_fields(1);
  EXPECT_EQ(get(ref(label) + "*ACTIVE"), "0");
  EXPECT_EQ(sent().size(), 3u);
}

// An unknown path only empties the reference. The command is still sent, and nothing is logged.
TEST_F(nyland_test, a_path_that_names_no_container_leaves_the_reference_empty) {
  set(commands, "%container[$nowhere]*ACTIVE SET %xbool");
  set("$box*GEOM*TEXT", "a");
  h.render_fields(1);
  EXPECT_EQ(sent(), (std::vector<std::string>{"-1 *ACTIVE SET 1"}));
  EXPECT_EQ(log(), "");
}

// The cleanup ends the instance made in SetUp. The next init then runs the stored commands once
// with the recorded size of 0 x 0 x 0, even though the text already has two characters. The real
// size is measured only at the next field.
TEST_F(nyland_test, an_instance_made_with_commands_runs_them_once_at_creation_with_sizes_zero) {
  // As when a scene loads: the instance starts with its stored commands.
  h.call_entry(inst(id), "PLUGIN_CLEANUP_FUNCTION");
  set(commands, "%container*TRANSFORMATION*POSITION SET %dx %dy %xbool");
  set("$box*GEOM*TEXT", "ab");
  // Setting parameters alone sends nothing, because Nyland's changed callback does nothing.
  EXPECT_TRUE(sent().empty());
  h.call_entry(inst(id), "PLUGIN_INIT_FUNCTION");
  EXPECT_EQ(sent(),
            (std::vector<std::string>{"-1 " + ref(box) + "*TRANSFORMATION*POSITION SET 0 0 0"}));
  h.render_fields(1);
  EXPECT_EQ(sent(),
            (std::vector<std::string>{"-1 " + ref(box) + "*TRANSFORMATION*POSITION SET 20 20 1"}));
}

}  // namespace
