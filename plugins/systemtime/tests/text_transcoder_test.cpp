/*
 * Checks transcoding against a fake host that answers every query with one fixed font code and
 * records each path it was asked.
 */
#include "plugins/systemtime/text_transcoder.h"

#include <gtest/gtest.h>

namespace {

class answering_transcoder final : public system_time::text_transcoder {
 public:
  explicit answering_transcoder(std::string answer) : answer_(std::move(answer)) {}
  std::string query(const std::string& path) override {
    asked.push_back(path);
    return answer_;
  }
  std::vector<std::string> asked;

 private:
  std::string answer_;
};

// Only the exact text UTF_8 turns Latin-1 bytes into UTF-8. Lower-case or empty answers leave them
// as they are, and ASCII text is unchanged either way.
TEST(text_transcoder, turns_latin1_into_utf8_only_for_the_utf8_font_code) {
  const struct {
    const char* font_code;
    const char* expected;
  } cases[] = {
      {"UTF_8", "M\xc3\xa4rz \xc3\xbf"},
      {"DEFAULT", "M\xe4rz \xff"},
      {"", "M\xe4rz \xff"},
      {"utf_8", "M\xe4rz \xff"},
  };
  for (const auto& c : cases) {
    answering_transcoder t(c.font_code);
    EXPECT_EQ(t.transcode("M\xe4rz \xff"), c.expected) << c.font_code;
    EXPECT_EQ(t.transcode("12:00"), "12:00");
    // Asked once in the transcoder's life, an empty answer included.
    EXPECT_EQ(t.asked, (std::vector<std::string>{"MAIN*CONFIGURATION*FONT_CODE"}));
  }
}

}  // namespace
