// The outbound gate, end to end: a real plug-in whose command text holds a control character
// sends nothing, and says so in one log line that names it.
#include "sdk/command_gate.h"
#include "sdk/zelutil.h"

#include "script_fixture.h"

namespace {

class command_gate_test : public zelhost::testing::script_fixture {};

// Marrek sends its action text as host commands, as the designer wrote it.
const char* const scene =
    "function $Show Elmora\n"
    "container $Show$Banner\n"
    "function $Show$Reset Marrek field_id=reset\n";

TEST_F(command_gate_test, a_plugin_command_with_a_control_character_is_not_sent) {
  struct gate_case {
    const char* action;
    const char* logged;
  };
  const gate_case cases[] = {
      {"$Show$Banner*ACTIVE SET 0\\n0 $Show$Banner*ACTIVE SET 1",
       "Marrek: host command with a control character refused: "
       "'0 $Show$Banner*ACTIVE SET 0\\x0a0 $Show$Banner*ACTIVE SET 1'"},
      {"$Show$Banner*ACTIVE SET 0\r0", "'0 $Show$Banner*ACTIVE SET 0\\x0d0'"},
      {"$Show$Banner*ACTIVE SET 0\\t\x01", "'0 $Show$Banner*ACTIVE SET 0\\x09\\x01'"},
      {"$Show$Banner*ACTIVE SET \x1b[2J0", "'0 $Show$Banner*ACTIVE SET \\x1b[2J0'"},
  };
  for (const gate_case& c : cases) {
    h.reset();
    EXPECT_TRUE(play(std::string(scene) +
                     "set $Show$Reset*FUNCTION*Marrek*action = " + c.action + "\n"
                     "set $Show*FUNCTION*Elmora*in = ON reset SET 1\n"
                     "expect-command-part *FUNCTION*Marrek*input SET 1\n"
                     "expect-no-command\n"
                     "expect-log " + c.logged + "\n"
                     "expect $Show$Banner*ACTIVE = 1\n"))
        << c.action << "\n" << out.str();
  }
  // The same action without the control character goes through.
  h.reset();
  EXPECT_TRUE(play(std::string(scene) +
                   "set $Show$Reset*FUNCTION*Marrek*action = $Show$Banner*ACTIVE SET 0\n"
                   "set $Show*FUNCTION*Elmora*in = ON reset SET 1\n"
                   "expect-command 0 $Show$Banner*ACTIVE SET 0\n"
                   "expect $Show$Banner*ACTIVE = 0\n"))
      << out.str();
}

// Queries pass the same gate: nothing is asked, and the answer is empty.
TEST_F(command_gate_test, a_query_with_a_control_character_asks_nothing) {
  container("$x");
  h.command_log.clear();
  log();
  EXPECT_EQ(zelutil::send_query("$x*ACTIVE GET\r\n"), "");
  zelutil::send_command(std::string("$x*ACTIVE SET 0\0", 16));  // a NUL ends the text
  EXPECT_EQ(h.command_log, std::vector<std::string>{"0 $x*ACTIVE SET 0"});
  const std::string logged = log();
  EXPECT_NE(logged.find(": host command with a control character refused: '1 $x*ACTIVE "
                        "GET\\x0d\\x0a'\n"),
            std::string::npos)
      << logged;
  // A long command is cut in the log line.
  zelutil::send_command("$x*NAME SET " + std::string(1000, 'a') + "\n");
  EXPECT_LT(log().size(), 300u);
}

}  // namespace

namespace {

// The scan goes eight bytes at a time: a control character is found at every place of a word
// and of the bytes after the last whole word, a tab or a byte of UTF-8 text at none.
TEST(holds_control_character, finds_a_control_character_at_any_place) {
  for (size_t length = 1; length <= 25; ++length) {
    for (size_t at = 0; at < length; ++at) {
      for (unsigned char c : {0x01, 0x0A, 0x0D, 0x1B, 0x1F, 0x09, 0x20, 0x7F, 0x80, 0xC3}) {
        std::string text(length, 'a');
        text[at] = static_cast<char>(c);
        const bool control = c < 0x20 && c != 0x09;
        EXPECT_EQ(zelutil::holds_control_character(text.c_str()), control)
            << "length " << length << ", byte " << int(c) << " at " << at;
      }
    }
  }
  EXPECT_FALSE(zelutil::holds_control_character(""));
  EXPECT_FALSE(zelutil::holds_control_character("0 #12*FUNCTION*Wexley*input SET\t1,234.5"));
}

}  // namespace
