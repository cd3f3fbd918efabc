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

TEST_F(script_test, unknown_lines_and_bad_commands_are_reported_and_play_goes_on) {
  EXPECT_FALSE(play("frobnicate now\nsend $nowhere*X SET 1\nfields x\ncontainer $ok\n"));
  EXPECT_NE(out.str().find("t.zs:1: unknown line kind 'frobnicate'"), std::string::npos);
  EXPECT_NE(out.str().find("t.zs:2: command failed"), std::string::npos);
  EXPECT_NE(out.str().find("t.zs:3: usage: fields N"), std::string::npos);
  EXPECT_GE(h.find_path("$ok"), 0);
}

}  // namespace
