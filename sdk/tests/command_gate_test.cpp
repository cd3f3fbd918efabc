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
// and of the bytes after the last whole word, a tab or a byte of other UTF-8 text at none.
// "Control character" is the whole class: C0, DEL and each line break Unicode knows.
TEST(holds_control_character, finds_a_control_character_at_any_place) {
  const std::vector<std::string> controls = {"\x01", "\x0A", "\x0D", "\x1B", "\x1F", "\x7F",
                                  "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"};
  const std::vector<std::string> others = {"\x09", " ", "\xC3\x85", "\xE2\x80\xA6", "\xE2\x82\xAC",
                                "\xC2\xA0", "\xC3"};
  for (size_t length = 1; length <= 25; ++length) {
    for (size_t at = 0; at < length; ++at) {
      for (const std::vector<std::string>* set : {&controls, &others}) {
        for (const std::string& c : *set) {
          std::string text(length, 'a');
          text.replace(at, 1, c);
          EXPECT_EQ(zelutil::holds_control_character(text.c_str()), set == &controls)
              << "length " << length << ", bytes of " << c.size() << " at " << at;
        }
      }
    }
  }
  EXPECT_FALSE(zelutil::holds_control_character(""));
  EXPECT_FALSE(zelutil::holds_control_character("0 #12*FUNCTION*Wexley*input SET\t1,234.5"));
  // A sequence cut short by the end is no line separator.
  EXPECT_FALSE(zelutil::holds_control_character("abc\xE2\x80"));
  EXPECT_FALSE(zelutil::holds_control_character("abc\xC2"));
}

TEST(control_character, names_each_kind_and_lets_the_allowed_c0_bytes_pass) {
  std::size_t length = 0;
  const std::string text = "a\tb\nc\xE2\x80\xA9" "d";
  EXPECT_EQ(zelutil::find_control_character(text, "\t\n\r", false, length), 5u);
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(zelutil::control_character_name(text, 5, 3), "U+2029");
  EXPECT_EQ(zelutil::find_control_character(text, "\t", false, length), 3u);
  EXPECT_EQ(zelutil::control_character_name(text, 3, 1), "0x0A");
  EXPECT_EQ(zelutil::control_character_name("\xC2\x85", 0, 2), "U+0085");
  // In Latin-1 text the byte 0x85 alone is NEXT LINE; in UTF-8 it continues a character.
  EXPECT_EQ(zelutil::find_control_character("\xC3\x85", "", true, length), 1u);
  EXPECT_EQ(zelutil::find_control_character("\xC3\x85", "", false, length), std::string::npos);
}

// Every property that holds an object by its name takes one word or one quoted text: a blank
// would end the name and leave the rest to the host as command text.
TEST(sets_object_name_of_several_words, holds_every_object_property_to_one_word) {
  const char* const properties[] = {"IMAGE", "TEXTURE*IMAGE", "GEOM", "MATERIAL", "FONT"};
  const char* const refused[] = {"IMAGE*a *ACTIVE SET 0", "GEOM*b\t*ACTIVE SET 0",
                                 "MATERIAL*chrome *ACTIVE SET 0", "\"a\" *ACTIVE SET 0",
                                 "\"a", "\"", "a\"b", "a b"};
  const char* const taken[] = {"IMAGE*a", "GEOM*a/b", "BUILT_IN*GEOM*Rectangle",
                               "\"C:\\my images\\a b.tga\"", "\"\"", "", "MATERIAL*"};
  for (const char* property : properties) {
    for (const char* prefix : {"", "0 ", "1 ", "-1 "}) {
      const std::string head = std::string(prefix) + "#4*" + property + " SET ";
      for (const char* value : refused)
        EXPECT_TRUE(zelutil::sets_object_name_of_several_words((head + value).c_str()))
            << head << value;
      for (const char* value : taken)
        EXPECT_FALSE(zelutil::sets_object_name_of_several_words((head + value).c_str()))
            << head << value;
    }
  }
  // A plug-in's parameter takes text, whatever it looks like; other verbs are not SET.
  for (const char* command :
       {"1 #4*FUNCTION*Ulbrin*input SET IMAGE*a *ACTIVE SET 0", "0 #4*GEOM*TEXT SET a b",
        "0 #4*IMAGES SET a b", "0 #4*GEOM GET a b", "0 SCENE*STAGE ADD a b"})
    EXPECT_FALSE(zelutil::sets_object_name_of_several_words(command)) << command;
}


// A value that names an object by its kind ("KIND*name", "BUILT_IN*KIND*name") for the property
// of that kind is one word, for every kind the host has, listed or not: each value shape, and
// each way of writing the command.
TEST(sets_object_name_of_several_words, holds_every_kind_named_by_its_value_to_one_word) {
  const char* const kinds[] = {"IMAGE", "GEOM",  "MATERIAL", "FONT",  "ALPHA", "KEY",  "EXPERT",
                               "TEXTURE", "VIDEO", "AUDIO", "SCENE", "CLIP", "MAP"};
  for (const std::string kind : kinds) {
    const std::string refused[] = {kind + "*a *ACTIVE SET 0", kind + "*a\t*ACTIVE SET 0",
                                   kind + "*a b", kind + "*\"a b\"", kind + "*a\"",
                                   "BUILT_IN*" + kind + "*a *ACTIVE SET 0", kind + "*a "};
    const std::string taken[] = {kind + "*a", kind + "*lib/a_b.c", kind + "*", "BUILT_IN*" +
                                 kind + "*a", "BUILT_IN*" + kind + "*"};
    for (const std::string& path : {"#4*" + kind, "$Show$a*" + kind, "#4*TEXTURE*" + kind,
                                   "RENDERER*" + kind}) {
      for (const char* prefix : {"", "0 ", "1 ", "-1 "}) {
        const std::string head = std::string(prefix) + path + " SET ";
        for (const std::string& value : refused)
          EXPECT_TRUE(zelutil::sets_object_name_of_several_words((head + value).c_str()))
              << head << value;
        for (const std::string& value : taken)
          EXPECT_FALSE(zelutil::sets_object_name_of_several_words((head + value).c_str()))
              << head << value;
      }
    }
  }
  // The kind is the property's own, exactly: another kind's name, or one that merely begins
  // like it, is text of that property.
  for (const char* command :
       {"0 #4*KEY SET a b", "0 #4*ALPHA SET 0.5 1", "0 #4*KEY SET KEYS*a b",
        "0 #4*KEY SET key*a b", "0 #4*GEOM*TEXT SET KEY*a b", "0 #4*ALPHA SET BUILT_IN*a b",
        "0 #4*VIDEO SET VIDEO", "0 #4*FUNCTION*Wexley*input SET KEY*a b",
        "0 #4*KEY GET KEY*a b"})
    EXPECT_FALSE(zelutil::sets_object_name_of_several_words(command)) << command;
}

}  // namespace
