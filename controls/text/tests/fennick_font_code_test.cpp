// Built twice, once per font code (FENNICK_FONT_CODE): the host asks for it once per process.
#include "host_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string font_code = FENNICK_FONT_CODE;
const bool utf8 = font_code == "UTF_8";

// Fennick with rich text on $show$title below a hub on $show, with a text effect beside it that
// every applied rich text makes take it up (a host command).
class fennick_font_code_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    h.config["MAIN*CONFIGURATION*FONT_CODE"] = font_code;
    zelhost::registration progress;
    progress.type = zelhost::param_kind::floating;
    progress.name = "progress";
    h.declare_stub("ZubFade", 2, {progress});
    function("$show", "Elmora");
    h.set_geometry(container("$show$title"), "Text");
    function("$show$title", "ZubFade");
    id_ = function("$show$title", "Fennick");
    h.set_parameter(inst(id_), "field_id", "t", true);
    h.set_parameter(inst(id_), "richtext", "1", true);
    request("ON t SET before");
    h.command_log.clear();
    log();
  }
  // A request to the hub; what the plug-ins sent while it ran is left in `sent`.
  std::string request(const std::string& text) {
    h.command_log.clear();
    set("$show*FUNCTION*Elmora*in", text);
    sent.clear();
    for (const auto& c : h.command_log)  // all but the request itself
      if (c.find("Elmora*in SET ") == std::string::npos) sent.push_back(c);
    return get("$show*FUNCTION*Elmora*result");
  }
  std::string hub_error() { return get("$show*FUNCTION*Elmora*error"); }
  std::string text() { return get("$show$title*GEOM*TEXT"); }
  // The effect's commands of the last request: one for every rich text applied.
  size_t effect_updates() {
    size_t n = 0;
    for (const auto& c : sent) n += c.find("ZubFade*progress SET") != std::string::npos;
    return n;
  }

  int id_ = -1;
  std::vector<std::string> sent;
};

// Bytes that are not UTF-8, each in a wrapper: under UTF-8 the whole value is refused, nothing
// applied and no command sent; under any other font code each byte is a character as before.
TEST_F(fennick_font_code_test, rich_text_that_is_not_utf8_is_refused_only_under_utf8) {
  const std::string cases[] = {
      "caf\xE9",                 // Latin-1
      "a\xC0\xAF" "b",           // an overlong slash
      "\xC3(b",                  // a lead byte without its continuation
      "ab\xE2\x82",              // cut short at the end
      "x\xED\xA0\x80y",          // a surrogate
      "\xFF" "bcdefg",
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes);
    request("ON t SET <fo:wrapper pos-x=\"1\">" + bytes + "</fo:wrapper>");
    if (utf8) {
      EXPECT_EQ(hub_error(),
                "Elmora error. Field id 't' refused the value: Fennick: the rich text is not "
                "UTF-8 text; refused.\n");
      EXPECT_EQ(text(), "before");
      EXPECT_EQ(sent, std::vector<std::string>{});
      EXPECT_EQ(log(), "Fennick: the rich text is not UTF-8 text; refused.\n");
    } else {
      EXPECT_EQ(hub_error(), "");
      EXPECT_EQ(text(), bytes);
      EXPECT_EQ(effect_updates(), 1u);
    }
    request("ON t SET before");
    log();
  }
}

TEST_F(fennick_font_code_test, utf8_rich_text_is_applied_a_character_each) {
  request("ON t SET <fo:wrapper pos-x=\"1\">\xC3\xA9</fo:wrapper>z");
  EXPECT_EQ(hub_error(), "");
  EXPECT_EQ(text(), "\xC3\xA9z");
  EXPECT_EQ(effect_updates(), 1u);
  EXPECT_EQ(log(), "");
}

// The editor's input takes the same path: not applied under UTF-8, and logged.
TEST_F(fennick_font_code_test, the_editors_input_is_held_to_utf8_as_well) {
  h.set_parameter(inst(id_), "input", "caf\xE9", true);
  EXPECT_EQ(text(), utf8 ? "before" : "caf\xE9");
  EXPECT_EQ(log(), utf8 ? "Fennick: the rich text is not UTF-8 text; refused.\n" : "");
}

}  // namespace
