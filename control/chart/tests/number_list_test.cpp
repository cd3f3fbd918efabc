/*
 * Checks the number list helpers: splitting text at any delimiter character into floats or into
 * number texts, formatting a float so that it reads back unchanged, and joining texts with the
 * whole delimiter.
 */
#include "control/chart/number_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(number_list, splits_at_every_delimiter_character) {
  const struct {
    const char* text;
    const char* delimiters;
    std::vector<float> values;
  } table[] = {
      {"1;2;3", ";", {1, 2, 3}},
      {"1;2,3", ";,", {1, 2, 3}},
      {"1;;2;", ";", {1, 2}},          // no empty values
      {"4,x,5", ",", {4, 0, 5}},       // what is no number counts as 0
      {"10, 20 ,30", ",", {10, 20, 30}},  // blanks around a number
      {"1.5,-2e3", ",", {1.5f, -2000}},
      {"nan,inf,7", ",", {0, 0, 7}},
      {"", ",", {}},
      {"1,2", "", {0}},  // without a delimiter the whole text is one piece
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(split_number_list(row.text, row.delimiters), row.values);
  }
}

TEST(number_list, texts_keep_each_number_as_written) {
  // Texts keep each number as written, "1.50" and not "1.5". Empty pieces are dropped, and "x" and
  // "nan" become "0".
  EXPECT_EQ(split_number_texts("1.50; 2;;x;nan;1e3", ";"),
            (std::vector<std::string>{"1.50", "2", "0", "0", "1e3"}));
}

TEST(number_list, written_numbers_read_back_as_the_same_float) {
  const float values[] = {12345678.0f, 1234.5678f, 0.1f, -2.5f, 0, 3.4028235e38f, 1e-7f};
  for (float value : values) {
    const std::string text = round_trip_number(value);
    SCOPED_TRACE(text);
    EXPECT_EQ(split_number_list(text, ","), std::vector<float>{value});
  }
  EXPECT_EQ(round_trip_number(12345678.0f), "12345678");
  EXPECT_EQ(round_trip_number(0.1f), "0.1");
  EXPECT_EQ(round_trip_number(15), "15");
}

TEST(number_list, joins_with_the_whole_delimiter_text) {
  // The whole ";," goes between neighbours. Splitting that again at ";," finds an empty piece
  // between the two characters and drops it.
  EXPECT_EQ(join_number_list({"1", "2", "3"}, ";,"), "1;,2;,3");
  EXPECT_EQ(join_number_list({"7"}, ","), "7");
  EXPECT_EQ(join_number_list({}, ","), "");
  // What is joined splits back into the same numbers.
  EXPECT_EQ(split_number_list(join_number_list({"1", "0", "2.5"}, ";,"), ";,"),
            (std::vector<float>{1, 0, 2.5f}));
}

}  // namespace
