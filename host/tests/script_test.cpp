#include "zelhost/script.h"

#include "script_fixture.h"

namespace {

class script_test : public zelhost::testing::script_fixture {};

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
  std::string tree = "a [Hoardex #" + std::to_string(h.find_container(a)->functions[0]) +
                     "]\n  b [Probe #" + std::to_string(h.find_container(b)->functions[0]) +
                     "]\n  title [geometry Text #" +
                     std::to_string(h.find_container(title)->geometry) + "]\n";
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

}  // namespace
