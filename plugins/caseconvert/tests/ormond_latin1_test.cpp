/*
 * With the font code "DEFAULT", Ormond converts the text parameter in place, so the parameter, the
 * geometry and the sent command all hold the converted text.
 */
#include "plugins/caseconvert/ormond.h"

#include "ormond_fixture.h"

namespace ormond_testing {
namespace {

// The host's texts are Latin-1: the parameter itself is converted.
class ormond_latin1_test : public ormond_test {
 protected:
  void SetUp() override {
    // This has to be set before the base SetUp, which writes the font code into the host
    // configuration.
    font_code = "DEFAULT";
    ormond_test::SetUp();
  }
};

TEST_F(ormond_latin1_test, converts_the_parameter_in_place_and_writes_it) {
  const struct {
    const char* text_case;
    const char* text;
    const char* written;
  } cases[] = {
      {"0", "abc", "ABC"},
      {"1", "\300B\326", "\340b\366"},
      {"2", "Mixed", "Mixed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    set(text_case, c.text_case);
    // Drops the command caused by the case change, so only the write for the new text is compared.
    sent();
    set(text, c.text);
    EXPECT_EQ(sent(), (std::vector<std::string>{"-1 " + ref() + "*GEOM*TEXT SET " + c.written}));
    EXPECT_EQ(get("$title*GEOM*TEXT"), c.written);
    EXPECT_EQ(get(text), c.written);
  }
}

}  // namespace
}  // namespace ormond_testing
