#pragma once
// Ormond on $title, which carries the host's text geometry, under the test locales: the
// conversion takes the user's locale from the environment, here a Latin-1 one.
#include "host_test.h"
#include "scoped_env.h"

#include <clocale>

namespace ormond_testing {

class ormond_test : public zelhost::testing::host_test {
 protected:
  static constexpr const char* text = "$title*FUNCTION*Ormond*text";
  static constexpr const char* text_case = "$title*FUNCTION*Ormond*text_case";

  void SetUp() override {
    host_test::SetUp();
    if (font_code) h.config["MAIN*CONFIGURATION*FONT_CODE"] = font_code;
    title = container("$title");
    h.set_geometry(title, "Text");
    id = function("$title", "Ormond");
    ASSERT_GE(id, 0);
    h.command_log.clear();
  }
  // The commands Ormond sent since the last call.
  std::vector<std::string> sent() {
    std::vector<std::string> out;
    for (const auto& c : h.command_log)
      if (c.rfind("-1 ", 0) == 0) out.push_back(c);
    h.command_log.clear();
    return out;
  }
  std::string ref() { return "#" + std::to_string(title); }

  const char* font_code = nullptr;  // the host's, unless a test program sets its own
  int title = -1, id = -1;
  zelhost::testing::scoped_env locales{"LOCPATH", ZEL_TEST_LOCALE_DIR};
  zelhost::testing::scoped_env user_locale{"LC_ALL", "de_DE.ISO-8859-1"};
};

}  // namespace ormond_testing
