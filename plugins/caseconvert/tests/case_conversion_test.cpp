/*
 * Tests convert under the C locale and under a Latin-1 locale loaded from the test locale
 * directory, and tests that locale_keeper restores every category. The fixture's members point
 * LOCPATH at that directory and keep the process locale, so each test's locale changes end with
 * the test.
 */
#include "plugins/caseconvert/case_conversion.h"

#include "host/testing/scoped_env.h"

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>

namespace {

using case_conversion::convert;
using zelhost::testing::scoped_env;

constexpr char latin1_locale[] = "de_DE.ISO-8859-1";

std::string converted(std::string text, int text_case) {
  convert(text.data(), text_case);
  return text;
}

class case_conversion_test : public ::testing::Test {
 protected:
  scoped_env locales{"LOCPATH", ZEL_TEST_LOCALE_DIR};
  case_conversion::locale_keeper keeper;
};

TEST_F(case_conversion_test, the_c_locale_changes_only_ascii_letters) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
  // Under the C locale, bytes beyond ASCII pass unchanged in both directions.
  EXPECT_EQ(converted("abc Xyz 12!\340", case_conversion::upper), "ABC XYZ 12!\340");
  EXPECT_EQ(converted("ABC Xyz 12!\300", case_conversion::lower), "abc xyz 12!\300");
  // Case values other than upper and lower leave the text as it is.
  EXPECT_EQ(converted("abc", 2), "abc");
  EXPECT_EQ(converted("abc", -1), "abc");
  EXPECT_EQ(converted("", case_conversion::upper), "");
  convert(nullptr, case_conversion::upper);  // nothing to do
}

TEST_F(case_conversion_test, a_latin1_locale_changes_the_case_of_its_letters_beyond_ascii) {
  ASSERT_NE(std::setlocale(LC_CTYPE, latin1_locale), nullptr) << "test locales missing";
  EXPECT_EQ(converted("\300B\326\337", case_conversion::lower), "\340b\366\337");
  EXPECT_EQ(converted("\340b\366\327", case_conversion::upper), "\300B\326\327");
}

TEST_F(case_conversion_test, the_keeper_restores_every_category_also_after_an_exception) {
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  // LC_TIME is set apart from the other categories, so restoring only one shared setting would not
  // pass.
  ASSERT_NE(std::setlocale(LC_TIME, latin1_locale), nullptr) << "test locales missing";
  const std::string before = std::setlocale(LC_ALL, nullptr);
  try {
    case_conversion::locale_keeper inner;
    std::setlocale(LC_ALL, latin1_locale);
    throw std::runtime_error("failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
  // LC_CTYPE, which the inner keeper saw changed, is back to "C".
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
}

}  // namespace
