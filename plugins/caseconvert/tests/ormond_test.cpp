/*
 * Tests Ormond under the host's default font code, where texts are UTF-8. It checks the
 * registration layout, conversion through Latin-1, a new write on a case change alone, ZubWrite as
 * the target, and that the process locale is unchanged afterwards.
 */
#include "plugins/caseconvert/ormond.h"

#include "ormond_fixture.h"

namespace ormond_testing {
namespace {

using zelhost::param_kind;

TEST_F(ormond_test, registers_two_parameters_without_user_data_and_its_info_text) {
  zelhost::plugin_file* p = h.plugin("Ormond");
  EXPECT_EQ(p->type, 2);
  EXPECT_EQ(p->folder, "Glintra");
  std::vector<std::string> exported;
  for (const auto& e : p->entries) exported.push_back(e.first);
  EXPECT_EQ(exported, (std::vector<std::string>{"PLUGIN_CHANGED_CALLBACK",
                                                "PLUGIN_CLEANUP_FUNCTION", "PLUGIN_EXEC_ACTION",
                                                "PLUGIN_INIT", "PLUGIN_INIT_FUNCTION"}));
  // Only the two parameters: text_case at offset 0, text one slot later, and no user data.
  ASSERT_EQ(p->regs.size(), 2u);
  EXPECT_EQ(p->regs[0].name, "text_case");
  EXPECT_EQ(p->regs[0].label, "Text Case");
  EXPECT_EQ(p->regs[0].type, param_kind::radio);
  EXPECT_EQ(p->regs[0].int_default, 0);
  EXPECT_EQ(p->regs[0].choices, (std::vector<std::string>{"Upper", "Lower"}));
  EXPECT_EQ(p->regs[0].offset, 0);
  EXPECT_EQ(p->regs[1].name, "text");
  EXPECT_EQ(p->regs[1].type, param_kind::text);
  EXPECT_EQ(p->regs[1].size1, 512);
  EXPECT_EQ(p->regs[1].size2, 256);
  EXPECT_EQ(p->regs[1].index, 1);
  EXPECT_EQ(p->regs[1].offset, zel_slot_size);
  EXPECT_EQ(p->user_data_size, 0);
  ASSERT_EQ(p->info_texts.size(), 1u);
  EXPECT_EQ(p->info_texts[0].first, "info");
  EXPECT_EQ(p->info_texts[0].second,
            "Ormond 0.1\nDo conversion of ASCII strings to upper or lower case.\n\n"
            "Current container must hold a string.\n\nparameters:\n"
            "   FUNCTION*Ormond*text_case - int; 0: upper, 1: lower\n"
            "   FUNCTION*Ormond*text      - string\n\n");
}

TEST_F(ormond_test, writes_utf8_text_in_the_other_case_through_latin1) {
  const struct {
    const char* text_case;
    const char* text;
    const char* written;
  } cases[] = {
      {"1", "ÀB€", "àb?"},
      {"0", "straße été", "STRAßE ÉTÉ"},
      {"2", "Mixed À", "Mixed À"},
      {"0", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    set(text_case, c.text_case);
    // Clears the write caused by the case change before the text is set.
    sent();
    set(text, c.text);
    EXPECT_EQ(sent(), (std::vector<std::string>{"-1 " + ref() + "*GEOM*TEXT SET " + c.written}));
    EXPECT_EQ(get("$title*GEOM*TEXT"), c.written);
    // On the UTF-8 route the parameter keeps what it had.
    EXPECT_EQ(get(text), c.text);  // the parameter keeps what it had
  }
  EXPECT_TRUE(h.gui_errors.empty());
}

// The first write uses the default case, upper; changing only text_case sends a second write, now
// in lower case.
TEST_F(ormond_test, a_change_of_the_case_alone_writes_the_text_again) {
  set(text, "Abc");
  EXPECT_EQ(get("$title*GEOM*TEXT"), "ABC");
  set(text_case, "1");
  EXPECT_EQ(sent(), (std::vector<std::string>{"-1 " + ref() + "*GEOM*TEXT SET ABC",
                                              "-1 " + ref() + "*GEOM*TEXT SET abc"}));
  EXPECT_EQ(get("$title*GEOM*TEXT"), "abc");
}

TEST_F(ormond_test, the_text_reveal_plugin_takes_the_text_when_the_container_carries_it) {
  // A stub ZubWrite with one string parameter "Text" is added to $title, so target() picks it; the
  // geometry text stays empty.
  zelhost::registration reveal_text;
  reveal_text.type = param_kind::string;
  reveal_text.name = "Text";
  reveal_text.size1 = reveal_text.size2 = 512;
  h.declare_stub("ZubWrite", 2, {reveal_text});
  function("$title", "ZubWrite");
  set(text, "abc");
  EXPECT_EQ(sent(), (std::vector<std::string>{"-1 " + ref() + "*FUNCTION*ZubWrite*Text SET ABC"}));
  EXPECT_EQ(get("$title*FUNCTION*ZubWrite*Text"), "ABC");
  EXPECT_EQ(get("$title*GEOM*TEXT"), "");
}

TEST_F(ormond_test, the_process_locale_is_the_same_after_a_conversion) {
  // The categories are made to differ before the conversion, which sets LC_CTYPE to the user's
  // Latin-1 locale, so the comparison checks every category.
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  ASSERT_NE(std::setlocale(LC_TIME, "de_DE.ISO-8859-1"), nullptr);
  const std::string before = std::setlocale(LC_ALL, nullptr);
  set(text, "abc");
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
  // Returns to "C" for the tests that follow.
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace ormond_testing
