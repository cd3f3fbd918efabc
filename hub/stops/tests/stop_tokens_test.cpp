/*
 * Tests the text helpers used for stop data: split breaks an answer at blanks and makes each brace
 * a token of its own, to_int and to_float accept only a whole token and throw
 * boost::bad_lexical_cast otherwise, and time_text writes a float with at most seven significant
 * digits.
 */
#include "hub/stops/stop_tokens.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tokens = std::vector<std::string>;

TEST(stop_tokens, blanks_separate_and_braces_stand_alone) {
  // Each row pairs an answer with the tokens split must return; empty or all-blank input gives no
  // tokens at all.
  const struct {
    const char* answer;
    tokens expected;
  } table[] = {
      {"{ 12 1.5 0 }", {"{", "12", "1.5", "0", "}"}},
      {"{12 1.5 0}", {"{", "12", "1.5", "0", "}"}},
      {"  a\t\tb\n\nc  ", {"a", "b", "c"}},
      {"x{y}z", {"x", "{", "y", "}", "z"}},
      {"{}", {"{", "}"}},
      {"", {}},
      {" \t\n", {}},
  };
  for (const auto& row : table) EXPECT_EQ(stop_tokens::split(row.answer), row.expected) << row.answer;
}

TEST(stop_tokens, numbers_are_read_only_as_a_whole) {
  EXPECT_EQ(stop_tokens::to_int("12"), 12);
  EXPECT_EQ(stop_tokens::to_int("-3"), -3);
  EXPECT_FLOAT_EQ(stop_tokens::to_float("1.5"), 1.5f);
  EXPECT_FLOAT_EQ(stop_tokens::to_float("3"), 3.0f);
  // A fraction, a trailing or leading letter, an inner blank or a leading '#' makes the whole
  // token fail.
  for (const char* bad : {"12a", "", "a12", "1.5", "1 2", "#12"})
    EXPECT_THROW(stop_tokens::to_int(bad), boost::bad_lexical_cast) << bad;
  for (const char* bad : {"2.x", "", "1.5a", "x"})
    EXPECT_THROW(stop_tokens::to_float(bad), boost::bad_lexical_cast) << bad;
}

TEST(stop_tokens, times_have_at_most_seven_significant_digits) {
  EXPECT_EQ(stop_tokens::time_text(12.5f), "12.5");
  EXPECT_EQ(stop_tokens::time_text(0.02f), "0.02");
  EXPECT_EQ(stop_tokens::time_text(10.0f), "10");
  // 1.0f + 0.02f is not exactly 1.02 in a float; seven significant digits round that error away,
  // as they do for 2.0f - 0.02f.
  EXPECT_EQ(stop_tokens::time_text(1.0f + 0.02f), "1.02");
  EXPECT_EQ(stop_tokens::time_text(2.0f - 0.02f), "1.98");
  EXPECT_EQ(stop_tokens::time_text(1.0f / 3.0f), "0.3333333");
  // Past seven digits the text turns to exponent form: 12345678 rounds to 1.234568e+07.
  EXPECT_EQ(stop_tokens::time_text(12345678.0f), "1.234568e+07");
}

}  // namespace
