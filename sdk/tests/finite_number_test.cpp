/*
 * Checks that finite_float and finite_double read only a whole string holding a finite number, and
 * throw boost::bad_lexical_cast for NaN, infinity, overflow, empty text, surrounding spaces, words
 * and a decimal comma. The float is compared with the expected value cast to float, so exact
 * equality holds; 1e300 still fits a double but overflows a float.
 */
#include "sdk/finite_number.h"

#include <boost/lexical_cast.hpp>

#include <gtest/gtest.h>

namespace {

TEST(finite_number, reads_whole_finite_numbers_and_refuses_the_rest) {
  const struct {
    const char* text;
    bool reads;
    double value;
  } table[] = {
      {"1.5", true, 1.5},     {"-2", true, -2},       {"1e3", true, 1000},
      {"nan", false, 0},      {"NaN", false, 0},      {"inf", false, 0},
      {"-inf", false, 0},     {"infinity", false, 0}, {"1e999", false, 0},
      {"", false, 0},         {" 1", false, 0},       {"1 ", false, 0},
      {"left", false, 0},     {"1,5", false, 0},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    if (row.reads) {
      EXPECT_EQ(zelutil::finite_float(row.text), static_cast<float>(row.value));
      EXPECT_EQ(zelutil::finite_double(row.text), row.value);
    } else {
      EXPECT_THROW(zelutil::finite_float(row.text), boost::bad_lexical_cast);
      EXPECT_THROW(zelutil::finite_double(row.text), boost::bad_lexical_cast);
    }
  }
  // A float overflows where a double still reads.
  EXPECT_THROW(zelutil::finite_float("1e300"), boost::bad_lexical_cast);
  EXPECT_EQ(zelutil::finite_double("1e300"), 1e300);
}

}  // namespace
