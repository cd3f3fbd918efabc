#include "zelhost/script.h"

#include "script_fixture.h"

#include <dlfcn.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class script_test : public zelhost::testing::script_fixture {
 protected:
  // What the host's pick (RENDERER DROP) answers at a position: a path, or nothing.
  std::string drop(const char* at) {
    out.str("");
    EXPECT_TRUE(play(std::string("send 1 RENDERER DROP ") + at + "\n")) << out.str();
    return out.str().substr(0, out.str().find('\n'));
  }
};

// A script line and what its failure prints.
struct failing_line {
  const char* line;
  const char* failure;
};

TEST_F(script_test, a_scene_plays_and_expectations_hold) {
  EXPECT_TRUE(play(
      "# a comment\n"
      "\n"
      "load Probe\n"
      "container $a$b\n"
      "function $a$b Probe\n"
      "text $a$title Hello\\tWorld\n"
      "set $a$b*FUNCTION*Probe*count = 12\n"
      "expect $a$b*FUNCTION*Probe*count = 12\n"
      "expect-log probe: changed 2 12\n"
      "expect $a$title*GEOM*TEXT = Hello\\tWorld\n"
      "set $a$b*FUNCTION*Probe*label =\n"
      "expect $a$b*FUNCTION*Probe*label =\n"
      "config MAIN*CONFIGURATION*FONT_CODE DEFAULT\n"
      "expect MAIN*CONFIGURATION*FONT_CODE = DEFAULT\n"
      "send 1 SCENE*TREE*$a GET_OBJECT\n"
      "stub Hoardex function key:string count:int\n"
      "function $a Hoardex\n"
      "set $a*FUNCTION*Hoardex*count = 3\n"
      "expect $a*FUNCTION*Hoardex*count = 3\n"
      "fields 2\n"
      "tree\n"))
      << out.str();
  int b = h.find_path("$a$b"), title = h.find_path("$a$title");
  int a = h.find_path("$a");
  auto id = [](int n) { return " #" + std::to_string(n); };
  std::string tree = "a" + id(a) + " [Hoardex" + id(h.find_container(a)->functions[0]) +
                     "]\n  b" + id(b) + " [Probe" + id(h.find_container(b)->functions[0]) +
                     "]\n  title" + id(title) + " [geometry Text" +
                     id(h.find_container(title)->geometry) + "]\n";
  EXPECT_NE(out.str().find(tree), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("t.zs: 19 lines, 6 checks held\n"), std::string::npos) << out.str();
}

TEST_F(script_test, a_failing_expect_names_the_line_and_fails_the_script) {
  EXPECT_FALSE(play("load Probe\nfunction $a Probe\nexpect $a*FUNCTION*Probe*count = 8\n"));
  EXPECT_EQ(out.str(),
            "t.zs:3: expect failed: $a*FUNCTION*Probe*count: got '7', wanted '8'\n"
            "t.zs: 3 lines, 0 checks held, 1 failed\n");
}

// Probe sends each line of its notes as a host command.
TEST_F(script_test, the_plugins_commands_are_a_stream_checked_since_the_last_mark) {
  EXPECT_TRUE(play(
      "load Probe\n"
      "function $a Probe\n"
      "expect-no-command\n"
      "set $a*FUNCTION*Probe*notes = 0 #7  START\\n1 $a*NAME GET\n"
      "expect-command 0 #7  START\n"
      "expect-command 1 $a*NAME GET\n"
      "expect-no-command\n"
      "set $a*FUNCTION*Probe*notes = 0 $a*ACTIVE SET 0\n"
      "expect-command-part ACTIVE SET\n"
      "send $a*ACTIVE SET 1\n"
      "expect-no-command\n"))
      << out.str();

  const failing_line cases[] = {
      {"expect-command 0 #7 START",
       "t.zs:4: expect-command failed: '0 #7 START' not in '0 #7  START', '1 $a*NAME GET'"},
      {"expect-command 0 #7  STAR", "not in"},
      {"expect-command-part #8", "expect-command-part failed: '#8' not in"},
      {"expect-no-command", "t.zs:4: expect-no-command failed: sent '0 #7  START', '1 $a*NAME"},
  };
  for (const auto& c : cases) {
    h.reset();
    EXPECT_FALSE(play(std::string("load Probe\nfunction $a Probe\n"
                                  "set $a*FUNCTION*Probe*notes = 0 #7  START\\n1 $a*NAME GET\n") +
                      c.line + "\nexpect-no-command\n"))
        << c.line;
    EXPECT_NE(out.str().find(c.failure), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("t.zs:5"), std::string::npos) << "the failed check moves the mark";
  }
}

// Each check matches the first command after the last match, so one action's commands are
// checked in the order sent, and a command sent twice is there twice.
TEST_F(script_test, the_plugins_commands_are_checked_in_the_order_sent) {
  const std::string sent = "load Probe\nfunction $a Probe\n"
                           "set $a*FUNCTION*Probe*notes = 0 A\\n0 B\\n0 A\\n0 C\n";
  EXPECT_TRUE(play(sent + "expect-command 0 A\nexpect-command 0 B\nexpect-command 0 A\n"
                          "expect-command-part C\nexpect-no-command\n"))
      << out.str();
  h.reset();
  EXPECT_TRUE(play(sent + "expect-command 0 A\nexpect-command 0 A\nexpect-command 0 C\n"))
      << out.str();

  const failing_line cases[] = {
      {"expect-command 0 C\nexpect-command 0 B", "t.zs:5: expect-command failed: '0 B' not in none"},
      {"expect-command 0 B\nexpect-command 0 B",
       "t.zs:5: expect-command failed: '0 B' not in '0 A', '0 C'"},
      {"expect-command 0 A\nexpect-no-command",
       "t.zs:5: expect-no-command failed: sent '0 B', '0 A', '0 C'"},
  };
  for (const auto& c : cases) {
    h.reset();
    EXPECT_FALSE(play(sent + c.line)) << c.line;
    EXPECT_TRUE(has(c.failure)) << out.str();
  }
}

// Line kinds that share their checks name themselves when misused.
TEST_F(script_test, misused_instance_and_stream_lines_name_their_own_kind) {
  expect_failures("function $a\ngeometry $a\nfunction $a Nobody\ngeometry $a Nobody\n"
                  "expect-command\nexpect-command-part\nexpect-gui-call\n"
                  "expect-no-command now\nexpect-no-gui-call now\n",
                  {"usage: function PATH NAME [PARAM=VALUE]...",
                   "usage: geometry PATH NAME [PARAM=VALUE]...", "cannot add plug-in 'Nobody'",
                   "cannot add plug-in 'Nobody'", "usage: expect-command TEXT",
                   "usage: expect-command-part TEXT", "usage: expect-gui-call TEXT",
                   "usage: expect-no-command", "usage: expect-no-gui-call"});
  EXPECT_TRUE(h.find_container(h.find_path("$a"))->functions.empty());
  EXPECT_EQ(h.find_container(h.find_path("$a"))->geometry, -1);
}

// An editor's byte-order mark is skipped; a script's control bytes are shown, not let loose on
// the terminal; a plug-in that does not load says where it was looked for and why not.
TEST_F(script_test, scripts_say_plainly_what_is_wrong) {
  EXPECT_TRUE(play("\xEF\xBB\xBF# made by an editor\ncontainer $a\n")) << out.str();
  EXPECT_FALSE(play("\xEF\xBB\xBF\x1b[2Jclear\tnow\nload NoSuchPlugin\n"));
  EXPECT_TRUE(has("t.zs:1: unknown line kind '\\x1b[2Jclear\\tnow'")) << out.str();
  EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
  EXPECT_TRUE(has("t.zs:2: cannot load plug-in 'NoSuchPlugin': cannot load " +
                  h.plugin_dir + "/NoSuchPlugin.tkp: "))
      << out.str();
  EXPECT_TRUE(has("No such file")) << out.str();
}

TEST_F(script_test, unknown_lines_and_bad_commands_are_reported_and_play_goes_on) {
  EXPECT_FALSE(play("frobnicate now\nsend $nowhere*X SET 1\nfields x\ncontainer $ok\n"
                    "fields 2147483648\nfields -1\nfields 99999999999999999999\n"
                    "render 100000 2 x.png\n"));
  EXPECT_NE(out.str().find("t.zs:1: unknown line kind 'frobnicate'"), std::string::npos);
  EXPECT_NE(out.str().find("t.zs:2: command failed"), std::string::npos);
  for (int line : {3, 5, 6, 7})
    EXPECT_NE(out.str().find("t.zs:" + std::to_string(line) + ": usage: fields N"),
              std::string::npos) << line << ": " << out.str();
  EXPECT_NE(out.str().find("t.zs:8: usage: render"), std::string::npos);
  EXPECT_GE(h.find_path("$ok"), 0);
}

}  // namespace

namespace {

TEST_F(script_test, an_escaped_blank_ends_a_value) {
  EXPECT_TRUE(play("load Probe\nfunction $a Probe\nset $a*FUNCTION*Probe*label = two \\s\n"
                   "expect $a*FUNCTION*Probe*label = two \\s\n"))
      << out.str();
  std::string value;
  h.get_parameter(*h.find_instance(h.find_container(h.find_path("$a"))->functions[0]), "label",
                  value);
  EXPECT_EQ(value, "two  ");
  EXPECT_FALSE(play("expect $a*FUNCTION*Probe*label = two\n"));
  EXPECT_NE(out.str().find("got 'two  ', wanted 'two'"), std::string::npos) << out.str();
}

// Probe shows or hides `secret` by `flag` and sends "PROBE_STATUS" when asked for its status.
TEST_F(script_test, the_editor_calls_of_plugins_are_a_stream_checked_since_the_last_mark) {
  EXPECT_TRUE(play("load Probe\nfunction $a Probe\nexpect-no-gui-call\ngui-status $a Probe\n"
                   "expect-gui-call show secret 1\nset $a*FUNCTION*Probe*flag = 0\n"
                   "gui-status $a Probe\nexpect-gui-call command PROBE_STATUS\n"
                   "expect-no-gui-call\n"))
      << out.str();
  EXPECT_FALSE(play("gui-status $a Probe\nexpect-gui-call show secret 1\n"));
  EXPECT_NE(out.str().find("t.zs:2: expect-gui-call failed: 'show secret 1' not in "
                           "'show secret 0', 'command PROBE_STATUS'"),
            std::string::npos)
      << out.str();
  EXPECT_FALSE(play("gui-status $a Probe\nexpect-no-gui-call\ngui-status $nowhere Probe\n"));
  EXPECT_NE(out.str().find("t.zs:2: expect-no-gui-call failed: made 'show secret 0'"),
            std::string::npos);
  EXPECT_NE(out.str().find("t.zs:3: no instance '$nowhere Probe'"), std::string::npos);
}

TEST_F(script_test, a_registration_record_shows_every_registration_in_order) {
  EXPECT_TRUE(play("load Probe\nregistration Probe\n")) << out.str();
  EXPECT_NE(out.str().find(
                "plugin Probe\ntype 2\nfolder 'Tools'\n"
                "info 'info' 'Probe 0.1\\nreports what the host does\\n'\n"
                "user-data 8 index 0\nbool flag 'Flag' default 1 index 1\n"
                "int count 'Count' default 7 range -10 100 index 2\nbutton ping 'Ping' id 1\n"
                "float ratio 'Ratio' default 0.5 range 0 1 index 3\n"
                "radio mode 'Mode' default 2 choices 'off' '' 'on' index 4\n"
                "string label 'Label' default 'hello' sizes 32 16 allowed '' index 5\n"
                "text notes default 'first notes' sizes 512 256 index 6\n"
                "image picture 'Picture' default 'IMAGE*none' index 7\n"
                "file file 'File' default 'a.txt' text 'Pick' pattern '*.txt' index 8\n"
                "int secret 'Secret' default 0 range 0 1 index 9 hidden\n"
                "button send 'Send' id 2\n"),
            std::string::npos)
      << out.str();
  EXPECT_TRUE(play("expect-registration Probe int secret 'Secret' default 0 range 0 1 index 9 "
                   "hidden\nexpect-registration Probe folder 'Tools'\n"))
      << out.str();

  const failing_line cases[] = {
      {"expect-registration Probe int secret 'Secret' default 0 range 0 1 index 9",
       "t.zs:1: expect-registration failed: 'int secret 'Secret' default 0 range 0 1 index 9' not "
       "in the record of Probe; it has 'int secret 'Secret' default 0 range 0 1 index 9 hidden'"},
      {"expect-registration Probe type 1", "it has 'type 2'"},
      {"expect-registration Nobody type 2", "no plug-in 'Nobody' loaded"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(play(c.line)) << c.line;
    EXPECT_NE(out.str().find(c.failure), std::string::npos) << out.str();
  }
}

// A long run keeps only what a later line can check: each stream's texts since its last mark,
// the plug-ins' commands in order up to the host's record limit, other texts once.
TEST_F(script_test, a_long_run_holds_no_more_than_a_short_one) {
  const size_t limit = h.record_limit;
  h.record_limit = 40;
  std::ostringstream sink;
  zelhost::script_player player(sink);
  auto play_lines = [&](const std::string& lines) {
    std::istringstream in(lines);
    return player.play(in, "t.zs");
  };
  ASSERT_TRUE(play_lines("load Probe\nfunction $a Probe\n"
                         "set $a*FUNCTION*Probe*notes = 0 $a*ACTIVE SET 1\\n0 #7  START\n"
                         "set $a*FUNCTION*Probe*secret = 1\nsend $a*NAME SET a\n"
                         "fields 40\ngui-status $a Probe\n"))
      << sink.str();
  size_t short_run = player.retained();
  ASSERT_TRUE(play_lines("fields 2000\ngui-status $a Probe\n")) << sink.str();
  EXPECT_LE(player.retained(), short_run + 2 * h.record_limit);
  EXPECT_LE(h.plugin_commands.texts().size(), 2 * h.record_limit);
  ASSERT_TRUE(play_lines("set $a*FUNCTION*Probe*secret = 0\nexpect-command 0 #7  START\n"
                         "expect-log probe: retrace 2040\n"))
      << sink.str();
  EXPECT_LE(player.retained(), 2 + 2 * h.record_limit);  // the two GUI calls since their mark
  std::clog.flush();
  EXPECT_EQ(h.log, "");  // checked, so let go
  h.record_limit = limit;
}

// Each plug-in is used as the kind it registered: a function is no geometry and a geometry no
// function, by script line or by host command.
TEST_F(script_test, a_plugin_is_refused_in_the_place_of_the_other_kind) {
  EXPECT_FALSE(play("load Probe\ncontainer $a\nfunction $a Text\ngeometry $a Probe\n"
                    "send $a*GEOM SET BUILT_IN*GEOM*Probe\nstub Shape geometry\n"
                    "function $a Shape\nstub Counter function number:int\n"
                    "geometry $a Counter\n"));
  EXPECT_TRUE(has("t.zs:3: cannot add plug-in 'Text': Text is a geometry plug-in, not a function"))
      << out.str();
  EXPECT_TRUE(has("t.zs:4: cannot add plug-in 'Probe': Probe is a function plug-in, not a "
                  "geometry"));
  EXPECT_TRUE(has("t.zs:5: host: Probe is a function plug-in, not a geometry")) << out.str();
  EXPECT_TRUE(has("t.zs:5: command failed"));
  EXPECT_TRUE(has("t.zs:7: cannot add plug-in 'Shape': Shape is a geometry plug-in"));
  EXPECT_TRUE(has("t.zs:9: cannot add plug-in 'Counter': Counter is a function plug-in"));
  const zelhost::container* a = h.find_container(h.find_path("$a"));
  EXPECT_TRUE(a->functions.empty());
  EXPECT_EQ(a->geometry, -1);
  int holder = h.ensure_path("$b");
  EXPECT_EQ(h.add_function(holder, "Text"), -1);
  EXPECT_EQ(h.set_geometry(holder, "Probe"), -1);
  EXPECT_EQ(h.instance_error, "Probe is a function plug-in, not a geometry");
}

// Every line that sets a parameter asks the same of its value: of the parameter's kind as a
// whole, within an int's range, a finite float, 0, 1, true or false for a bool.
TEST_F(script_test, every_line_that_sets_a_parameter_checks_its_value_alike) {
  expect_failures("function $a Probe count=101\n"
                  "function $a Probe count=-11\n"
                  "function $a Probe ratio=nan\n"
                  "function $a Probe ratio=inf\n"
                  "function $a Probe ratio=1.5\n"
                  "function $a Probe ratio=-0.25\n"
                  "function $a Probe flag=2\n"
                  "stub a/b function x:int\n"
                  "stub Loose function x\n"
                  "env ZEL_NOTHING\n"
                  "config MAIN*CONFIGURATION*FONT_CODE\n",
                  {"'101' is outside the range of count (-10 to 100)",
                   "'-11' is outside the range of count (-10 to 100)",
                   "'nan' is no float value for ratio", "'inf' is no float value for ratio",
                   "'1.5' is outside the range of ratio (0 to 1)",
                   "'-0.25' is outside the range of ratio (0 to 1)",
                   "'2' is no bool value for flag", "refused plug-in name 'a/b'",
                   "bad parameter 'x': PARAM:KIND wanted", "usage: env NAME VALUE",
                   "usage: config KEY VALUE"});
  EXPECT_EQ(h.plugin("a/b"), nullptr);
  EXPECT_EQ(h.plugin("Loose"), nullptr);
  EXPECT_FALSE(play("function $b Probe flag=false count=100\n"
                    "set $b*FUNCTION*Probe*count = abc\n"
                    "set $b*FUNCTION*Probe*count = 999\n"
                    "set $b*FUNCTION*Probe*ratio = 2\n"
                    "set $b*FUNCTION*Probe*flag = yes\n"
                    "send $b*FUNCTION*Probe*mode SET 3\n"
                    "expect $b*FUNCTION*Probe*count = 100\n"
                    "expect $b*FUNCTION*Probe*ratio = 0.5\n"
                    "expect $b*FUNCTION*Probe*flag = 0\n"
                    "set $b*FUNCTION*Probe*flag = true\n"
                    "expect $b*FUNCTION*Probe*flag = 1\n"
                    "set $b*FUNCTION*Probe*count = -10\n"
                    "expect $b*FUNCTION*Probe*count = -10\n"
                    "geometry $c Rectangle\nset $c*GEOM*WIDTH = wide\nsend #" +
                    std::to_string(h.ensure_path("$b") + 1) + "*count SET 1e3\nsend $c*GEOM*width SET\n"));
  for (const char* said : {"t.zs:2: 'abc' is no int value for count",
                           "t.zs:3: '999' is outside the range of count (-10 to 100)",
                           "t.zs:4: '2' is outside the range of ratio (0 to 1)",
                           "t.zs:5: 'yes' is no bool value for flag",
                           "t.zs:6: '3' is no radio value for mode",
                           "t.zs:15: 'wide' is no float value for width",
                           "t.zs:16: '1e3' is no int value for count",
                           "t.zs:17: '' is no float value for width",
                           "t.zs: 17 lines, 5 checks held, 8 lines failed\n"})
    EXPECT_TRUE(has(said)) << said << "\n" << out.str();
}

// The host's text geometry holds 65,535 bytes of text, where a control application may send
// far more: the cut is said, on the line that made it, between two characters.
TEST_F(script_test, the_text_geometry_says_where_it_cuts_a_long_text) {
  std::string text(65534, 'x');
  text += "\xc3\xa9" + std::string(4464, 'y');
  EXPECT_TRUE(play("text $t\nset $t*GEOM*TEXT = " + text + "\nexpect $t*GEOM*TEXT = " +
                   std::string(65534, 'x') + "\ntext $u short\n"))
      << out.str().substr(0, 400);
  EXPECT_TRUE(has("t.zs:2: host: Text on $t: text of 70000 bytes cut to 65534 (the most it "
                  "holds is 65535)\n"))
      << out.str().substr(0, 400);
  EXPECT_FALSE(has("t.zs:4: host:"));
}

// The closing line counts every failed line, not only the failed checks.
TEST_F(script_test, the_summary_counts_failed_lines_that_are_no_checks) {
  EXPECT_FALSE(play("frobnicate\ncontainer $a\nexpect $a*ACTIVE = 0\nfields x\n"));
  EXPECT_TRUE(has("t.zs: 4 lines, 0 checks held, 1 failed, 2 other lines failed\n")) << out.str();
  EXPECT_FALSE(play("frobnicate\n"));
  EXPECT_TRUE(has("t.zs: 1 line, 0 checks held, 1 line failed\n")) << out.str();
}

// What print, send and tree show of the scene carries its control bytes as escapes, as the
// failures do; tree shows the container ids that LIST and -v use.
TEST_F(script_test, print_send_and_tree_show_control_bytes_as_escapes) {
  EXPECT_TRUE(play("load Probe\ncontainer $a\x1b[2J\nfunction $b Probe label=x\x1by\x7f\n"
                   "print $b*FUNCTION*Probe*label\nsend 1 $b*FUNCTION*Probe*label GET\ntree\n"))
      << out.str();
  EXPECT_EQ(out.str().find('\x1b'), std::string::npos) << out.str();
  EXPECT_TRUE(has("x\\x1by\\x7f\nx\\x1by\\x7f\n")) << out.str();
  const int a = h.find_path("$a\x1b[2J"), b = h.find_path("$b");
  EXPECT_TRUE(has("a\\x1b[2J #" + std::to_string(a) + "\nb #" + std::to_string(b) + " [Probe #" +
                  std::to_string(h.find_container(b)->functions[0]) + "]\n"))
      << out.str();
}

// RENDERER DROP (the hub's HIT) picks what render draws: a rectangle about its middle, a text
// by its rows and characters, nothing of an inactive container.
TEST_F(script_test, picking_finds_what_is_drawn) {
  EXPECT_TRUE(play("geometry $r Rectangle width=40 height=20\n"
                   "text $t A\\nB\xc3\xa9\n"
                   "send $t*TRANSFORMATION*POSITION SET 100 0 0\n"
                   "container $off\ngeometry $off Rectangle width=400 height=400\n"
                   "send $off*ACTIVE SET 0\n"))
      << out.str();
  const std::string scene = "#" + std::to_string(h.current_scene) + "*TREE*#";
  EXPECT_EQ(drop("19 -9"), scene + std::to_string(h.find_path("$r")));
  EXPECT_EQ(drop("21 0"), "");
  EXPECT_EQ(drop("115 -10"), scene + std::to_string(h.find_path("$t")));  // "e-acute", row 2
  EXPECT_EQ(drop("125 10"), "");  // 4 bytes on a row would reach here
}

// Picking goes through the transformations drawing uses: a turned bar is hit where it is drawn
// and missed where it would lie unturned, also when its parent is the one turned and scaled,
// and an object merged below a turned container is hit where it shows.
TEST_F(script_test, picking_follows_rotation_and_scaling) {
  EXPECT_TRUE(play("geometry $bar Rectangle width=100 height=10\n"
                   "send $bar*TRANSFORMATION*ROTATION SET 0 0 90\n"
                   "container $arm\nsend $arm*TRANSFORMATION*ROTATION SET 0 0 90\n"
                   "send $arm*TRANSFORMATION*SCALING SET 2 2 1\n"
                   "geometry $arm$dot Rectangle width=4 height=4\n"
                   "send $arm$dot*TRANSFORMATION*POSITION SET 100 0 0\n"
                   "scene Library\ngeometry $sign Rectangle width=20 height=4\nsave $sign lib/sign\n"
                   "scene Scene\ncontainer $post\nsend $post*GEOM SET GEOM*lib/sign\n"
                   "send $post*TRANSFORMATION*POSITION SET -150 0 0\n"
                   "send $post*TRANSFORMATION*ROTATION SET 0 0 90\n"
                   "container $tilted\nsend $tilted*TRANSFORMATION*POSITION SET 150 0 0\n"
                   "send $tilted*TRANSFORMATION*ROTATION SET 60 0 0\n"
                   "geometry $tilted$flat Rectangle width=10 height=40\n"))
      << out.str();
  const std::string scene = "#" + std::to_string(h.current_scene) + "*TREE*#";
  EXPECT_EQ(drop("0 45"), scene + std::to_string(h.find_path("$bar")));
  EXPECT_EQ(drop("45 0"), "");
  EXPECT_EQ(drop("3 200"), scene + std::to_string(h.find_path("$arm$dot")));  // 100 x 2, turned
  EXPECT_EQ(drop("100 0"), "");
  EXPECT_EQ(drop("-150 9"), scene + std::to_string(h.find_path("$post")));
  EXPECT_EQ(drop("-141 0"), "");
  // Tilted by 60 degrees about x, 40 high shows as 20.
  EXPECT_EQ(drop("150 9"), scene + std::to_string(h.find_path("$tilted$flat")));
  EXPECT_EQ(drop("150 15"), "");
}

}  // namespace

namespace {

// A folder of plug-in files of its own for one test, which the host looks in meanwhile.
class plugin_folder {
 public:
  explicit plugin_folder(const std::string& name)
      : dir_(std::filesystem::path(::testing::TempDir()) / name),
        before_(zelhost::host::get().plugin_dir) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    zelhost::host::get().plugin_dir = dir_.string();
  }
  ~plugin_folder() {
    zelhost::host::get().plugin_dir = before_;
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // The first `bytes` bytes of file `from` as NAME.tkp, all of it by default.
  void put(const std::string& name, const std::string& from, size_t bytes = 0) {
    std::ifstream in(from, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(content.empty()) << from;
    if (bytes) content.resize(bytes);
    std::ofstream(dir_ / (name + ".tkp"), std::ios::binary) << content;
  }
  std::string path(const std::string& name) const { return dir_.string() + "/" + name + ".tkp"; }

 private:
  std::filesystem::path dir_;
  std::string before_;
};

// The file a function of this process was loaded from.
std::string library_of(const void* function) {
  Dl_info info{};
  return dladdr(function, &info) && info.dli_fname ? info.dli_fname : "";
}

// A copy cut short, as an interrupted copy leaves it, would bring the loader down (SIGBUS on
// the first page it maps beyond the end); a library that is no plug-in would be taken for one
// of no type, a function and a geometry at once. Both are refused, naming the file, and the
// script plays on.
TEST_F(script_test, a_file_that_is_no_whole_plugin_is_refused_and_the_script_plays_on) {
  const std::string probe = std::string(ZEL_PLUGIN_DIR) + "/Probe.tkp";
  const auto size = std::filesystem::file_size(probe);
  plugin_folder folder("damaged-plugins");
  const std::vector<size_t> cuts = {1000, 100000, size_t(size / 2), size_t(size - 1)};
  std::string script = "load Missing\n";
  for (size_t i = 0; i < cuts.size(); ++i) {
    folder.put("Cut" + std::to_string(i), probe, cuts[i]);
    script += "load Cut" + std::to_string(i) + "\n";
  }
  folder.put("Library", library_of(reinterpret_cast<const void*>(&png_create_write_struct)));
  std::ofstream(folder.path("Empty"), std::ios::binary);
  script += "load Library\nfunction $a Library\ngeometry $b Library\nload Empty\ncontainer $z\n";
  EXPECT_FALSE(play(script));
  EXPECT_TRUE(has("t.zs:1: cannot load plug-in 'Missing': cannot load " + folder.path("Missing")))
      << out.str();
  for (size_t i = 0; i < cuts.size(); ++i) {
    const std::string name = "Cut" + std::to_string(i);
    EXPECT_TRUE(has("t.zs:" + std::to_string(i + 2) + ": cannot load plug-in '" + name +
                    "': cannot load " + folder.path(name) +
                    ": the file is a damaged 64-bit plug-in: cut short at " +
                    std::to_string(cuts[i]) + " bytes, where its headers need "))
        << out.str();
  }
  EXPECT_TRUE(has("t.zs:6: cannot load plug-in 'Library': cannot load " + folder.path("Library") +
                  ": the file is not a plug-in: it exports no PLUGIN_INIT\n"))
      << out.str();
  EXPECT_TRUE(has("t.zs:7: cannot add plug-in 'Library'")) << out.str();
  EXPECT_TRUE(has("t.zs:8: cannot add plug-in 'Library'")) << out.str();
  EXPECT_TRUE(has("t.zs:9: cannot load plug-in 'Empty': cannot load " + folder.path("Empty") +
                  ": the file is an empty file, not a plug-in\n"))
      << out.str();
  EXPECT_FALSE(has("t.zs:10:")) << out.str();
  EXPECT_TRUE(has("t.zs: 10 lines, 0 checks held, 9 lines failed\n")) << out.str();
  EXPECT_EQ(h.plugin("Library"), nullptr);
}

}  // namespace

namespace {

// Each script plays as if it were the only one: what the last one logged and the outside
// plug-ins it declared are gone, as its scene is (zelsim resets the host between scripts).
TEST_F(script_test, the_log_and_the_declared_stubs_start_fresh_in_each_script) {
  EXPECT_TRUE(play("load Probe\nstub Outside function key:string\nfunction $a Outside\n"
                   "function $b Probe\nexpect-log probe: init\nfunction $c Probe\n"))
      << out.str();
  h.reset();
  expect_failures("expect-log probe: init\nfunction $a Outside\n",
                  {"expect-log failed", "cannot add plug-in 'Outside'"});
  EXPECT_EQ(h.plugin("Outside"), nullptr);
  // The host's own plug-ins and loaded files stay.
  EXPECT_NE(h.plugin("Text"), nullptr);
  EXPECT_NE(h.plugin("Probe"), nullptr);
}

// A failure says what is wrong and how the line goes right.
TEST_F(script_test, lines_that_cannot_play_say_why) {
  expect_failures("function SCENE Probe\ngeometry SCENE*X Text\nfunction a Probe\n"
                  "function $a\n",
                  {"'SCENE' is the scene, not a container: a function line puts Probe on a "
                   "container ($a$b or #id)",
                   "'SCENE*X' is the scene, not a container",
                   "'a' is no container: a function line takes a container path ($a$b, made "
                   "where missing) or #id",
                   "usage: function PATH NAME [PARAM=VALUE]..."});
  EXPECT_TRUE(play("function #" + std::to_string(h.ensure_path("$a")) + " Probe\n")) << out.str();
  EXPECT_TRUE(has("t.zs: 1 line, 0 checks held\n")) << out.str();
  out.str("");
  zelhost::script_player player(out);
  EXPECT_FALSE(player.play_file("no-such-folder/t.zs"));
  EXPECT_TRUE(has("no-such-folder/t.zs: cannot open script: No such file or directory (" +
                  (std::filesystem::current_path() / "no-such-folder/t.zs").generic_string() +
                  ")\n"))
      << out.str();
}

// Names with control bytes, C1 controls (U+009B opens an escape sequence on many terminals)
// and bytes that are no UTF-8 are shown as escapes in every line: the summary, a failure, the
// tree, a picture's path; well-formed characters stay as they are.
TEST_F(script_test, every_line_shows_control_bytes_c1_controls_and_broken_utf8_as_escapes) {
  const std::string name = "a\xc2\x9b" "2J\xc3\xa9\xff\xe2\x82\x1b";
  const std::string shown = "a\\xc2\\x9b2J\xc3\xa9\\xff\\xe2\\x82\\x1b";
  out.str("");
  {
    zelhost::script_player player(out);
    const std::string pictures = ::testing::TempDir() + "escaped-pictures";
    player.set_picture_dir(pictures);
    std::istringstream in("container $" + name + "\ntree\nfrobnicate " + name + "\nrender 4 4 " +
                          name + ".png\nprint $" + name + "*NAME\n");
    EXPECT_FALSE(player.play(in, name + ".zs"));
    std::filesystem::remove_all(pictures);
  }
  const std::string printed = out.str();
  for (const char raw : {'\x1b', '\xff', '\x9b'})
    EXPECT_EQ(printed.find(raw), std::string::npos) << printed;
  EXPECT_TRUE(has(shown + " #")) << printed;
  EXPECT_TRUE(has(shown + ".zs:3: unknown line kind 'frobnicate'")) << printed;
  EXPECT_TRUE(has("escaped-pictures/" + shown + ".png\n")) << printed;
  EXPECT_TRUE(has("\n" + shown + "\n")) << printed;
  EXPECT_TRUE(has(shown + ".zs: 5 lines, 0 checks held, 1 line failed\n")) << printed;
}

// A picture's file name may hold blanks, in double quotes.
TEST_F(script_test, render_takes_a_quoted_file_name_with_blanks) {
  const std::string folder = ::testing::TempDir() + "quoted-pictures";
  std::filesystem::remove_all(folder);
  out.str("");
  {
    zelhost::script_player player(out);
    player.set_picture_dir(folder);
    std::istringstream in("render 4 4 \"my picture.png\"\nrender 4 4 my picture.png\n"
                          "render 4 4 \"open.png\nrender 4 4 \"a\"b\".png\"\n");
    EXPECT_FALSE(player.play(in, "t.zs"));
  }
  EXPECT_TRUE(std::filesystem::exists(folder + "/my picture.png")) << out.str();
  for (int line = 2; line <= 4; ++line)
    EXPECT_TRUE(has("t.zs:" + std::to_string(line) + ": usage: render W H FILE")) << out.str();
  std::filesystem::remove_all(folder);
}

}  // namespace
