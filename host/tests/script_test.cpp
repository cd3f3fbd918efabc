#include "zelhost/script.h"

#include "host_test.h"

#include <sstream>

namespace {

class script_test : public zelhost::testing::host_test {
 protected:
  bool play(const std::string& script) {
    out.str("");
    zelhost::script_player player(out);
    std::istringstream in(script);
    return player.play(in, "t.zs");
  }
  std::ostringstream out;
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
  EXPECT_NE(out.str().find("a [Hoardex]\n  b [Probe]\n  title [geometry Text]\n"), std::string::npos)
      << out.str();
}

TEST_F(script_test, a_failing_expect_names_the_line_and_fails_the_script) {
  EXPECT_FALSE(play("load Probe\nfunction $a Probe\nexpect $a*FUNCTION*Probe*count = 8\n"));
  EXPECT_EQ(out.str(), "t.zs:3: expect failed: $a*FUNCTION*Probe*count: got '7', wanted '8'\n");
}

// Probe sends each line of its notes as a host command.
TEST_F(script_test, the_plugins_commands_are_a_stream_checked_since_the_last_mark) {
  EXPECT_TRUE(play(
      "load Probe\n"
      "function $a Probe\n"
      "expect-no-command\n"
      "set $a*FUNCTION*Probe*notes = 0 #7  START\\n1 $a*NAME GET\n"
      "expect-command 0 #7  START\n"
      "expect-no-command\n"
      "set $a*FUNCTION*Probe*notes = 0 $a*ACTIVE SET 0\n"
      "expect-command-part ACTIVE SET\n"
      "send $a*ACTIVE SET 1\n"
      "expect-no-command\n"))
      << out.str();

  struct wrong {
    const char* check;
    const char* failure;
  } cases[] = {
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
                      c.check + "\nexpect-no-command\n"))
        << c.check;
    EXPECT_NE(out.str().find(c.failure), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("t.zs:5"), std::string::npos) << "the failed check moves the mark";
  }
}

TEST_F(script_test, unknown_lines_and_bad_commands_are_reported_and_play_goes_on) {
  EXPECT_FALSE(play("frobnicate now\nsend $nowhere*X SET 1\nfields x\ncontainer $ok\n"));
  EXPECT_NE(out.str().find("t.zs:1: unknown line kind 'frobnicate'"), std::string::npos);
  EXPECT_NE(out.str().find("t.zs:2: command failed"), std::string::npos);
  EXPECT_NE(out.str().find("t.zs:3: usage: fields N"), std::string::npos);
  EXPECT_GE(h.find_path("$ok"), 0);
}

}  // namespace
