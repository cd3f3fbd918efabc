/*
 * Tests the checks that decide whether a value may be set into an Elmora field. read_field_limits
 * parses a colon-separated details text whose columns are type, minimum, maximum, characters,
 * label and options. check_value then judges a value against those limits and returns a
 * value_check verdict, writing an error message for the control side. value_taken must give the
 * same verdict without the message. details_with_size rewrites the characters column for listing,
 * and function_parameter splits a function location into plug-in and parameter.
 */
#include "hub/elmora/field_values.h"

#include <gtest/gtest.h>

namespace {

using elmora::check_value;
using elmora::field_limits;
using elmora::read_field_limits;
using elmora::value_check;

// A float value must parse as a whole, be finite and lie inside whichever bounds the details give,
// minimum and maximum each on its own. "3.4e38" fits a float but exceeds 10000; "1e39" is refused
// even with no range because no float holds it; "1e-400" reads as 0 and lies within 0..10.
TEST(field_values, numbers_are_held_to_the_listed_range_and_to_finite_values) {
  struct row {
    const char* details;
    const char* value;
    value_check expected;
  };
  // "float:::::t" has empty minimum and maximum columns, so these rows test only parsing and
  // finiteness.
  const row table[] = {
      {"float:0:10000::Wanted total time", "3.4e38", value_check::refused},
      {"float:0:10000::Wanted total time", "10000", value_check::taken},
      {"float:0:10000::Wanted total time", "0.5", value_check::taken},
      {"float:0:10000::Wanted total time", "-0.001", value_check::refused},
      {"float:0:10000::t", "9e9abc", value_check::refused},
      {"float:::::t", "1e39", value_check::refused},       // no float holds it
      {"float:::::t", "nan", value_check::refused},
      {"float:::::t", "-inf", value_check::refused},
      {"float:::::t", "1e30", value_check::taken},
      {"integer:0:1000::Switch", "-5", value_check::refused},
      {"float:0:::bars", "-1", value_check::refused},      // a minimum alone
      {"float::5::t", "6", value_check::refused},          // a maximum alone
      {"text:0:1::t", "7", value_check::taken},            // no number field
      {"float:0:1000000::Stop", "-4", value_check::refused},
      // Decimal, a sign in front allowed.
      {"float:0:10::t", "+10", value_check::taken},
      {"float:0:10::t", "+10.000001", value_check::refused},
      {"float:0:10::t", "-0", value_check::taken},
      {"float:0:10::t", "1e1", value_check::taken},
      {"float:0:10::t", ".5e+1", value_check::taken},
      {"float:0:10::t", "0x10", value_check::refused},       // hexadecimal
      {"float:0:10::t", "-0x1p-2", value_check::refused},
      {"float:::::t", "1e400", value_check::refused},        // beyond any double
      {"float:0:10::t", "1e-400", value_check::taken},       // below any double: 0
  };
  // Every row requires the message to stay empty when the value is taken and to be filled when it
  // is refused.
  for (const row& r : table) {
    SCOPED_TRACE(std::string(r.details) + " <- " + r.value);
    std::string message;
    EXPECT_EQ(check_value("k", read_field_limits(r.details), r.value, message), r.expected);
    EXPECT_EQ(message.empty(), r.expected == value_check::taken);
  }
  // The same message string is reused for the next check, and the exact comparison there shows
  // that check_value replaces the text rather than appending to it.
  std::string message;
  // The range in the message is printed as the details give it, 0 to 10000, not as the value was
  // parsed.
  check_value("1.scroll_target_time", read_field_limits("float:0:10000::t"), "3.4e38",
              message);
  EXPECT_EQ(message,
            "Elmora error. Value '3.4e38' refused: field id '1.scroll_target_time' takes a "
            "number from 0 to 10000.\n");
  // With no bounds in the details, a refusal names finiteness instead of a range.
  check_value("k", read_field_limits("float:::::t"), "inf", message);
  EXPECT_EQ(message, "Elmora error. Value 'inf' refused: field id 'k' takes a finite number.\n");
}

// Every type LIST gives, each with what it takes and what it refuses; a malformed value is
// refused like one out of range.
TEST(field_values, every_listed_type_is_held_to_its_values) {
  // One case: the details text, the value offered, and the verdict expected for it.
  struct row {
    const char* details;
    const char* value;
    value_check expected;
  };
  // Where minimum and maximum agree on an axis, that axis is locked. Here x must be 0 and z must
  // be 5, while y may run from -10 to 10, so "7 0 5" is refused.
  const char* const triplet = "triplet:0 -10 5:0 10 5::Position";  // x and z locked
  // Both axes run from 0 to 1000, so "1 -1" fails on y and "1000 1000.5" fails on the upper bound.
  const char* const duplet = "duplet:0.0 0.0:1000.0 1000.0::Scaling";
  // The options column lists four choices separated by '|', so the indexes 0 to 3 are taken. An
  // index past the end, a negative one, a choice's text and a fraction are all refused.
  const char* const radio = "radio::::Scroll direction:choices=Up (roll)|Down|Left (crawl)|Right";
  // In "choices=A|B, expert_mode" the choices end at the comma, so there are two of them and index
  // 2 is refused.
  const row table[] = {
      {triplet, "0 -10 5", value_check::taken},
      {triplet, "  0   10  5 ", value_check::taken},
      {triplet, "0 10 5 and more", value_check::refused},     // a word more is no part of it
      {triplet, "0 10 5 0", value_check::refused},
      {triplet, "0\t0 5", value_check::taken},                // a tab separates as a blank does
      {triplet, "\t0 \t 0\t5\t", value_check::taken},
      {duplet, "3\t4", value_check::taken},
      {triplet, "+0 1e1 5.0", value_check::taken},
      {triplet, "7 0 5", value_check::refused},               // a locked axis moved
      {triplet, "0 0 5.0001", value_check::refused},
      {triplet, "0 10.001 5", value_check::refused},
      {triplet, "0 0", value_check::refused},                 // two numbers of three
      {triplet, "", value_check::refused},
      {triplet, "4,5,6", value_check::refused},
      {triplet, "0 nan 5", value_check::refused},
      {triplet, "0 inf 5", value_check::refused},
      {triplet, "0 0x1 5", value_check::refused},
      {triplet, "0 1e39 5", value_check::refused},
      {"triplet:::::t", "1e38 -1e38 0", value_check::taken},  // no range: finite floats
      {"triplet:::::t", "1e39 0 0", value_check::refused},
      {duplet, "3 4", value_check::taken},
      {duplet, "1 -1", value_check::refused},
      {duplet, "1000 1000.5", value_check::refused},
      {duplet, "1", value_check::refused},
      {"duplet:-1000.0 -1000.0:1000.0 1000.0::Pos", "5000 0", value_check::refused},
      {radio, "0", value_check::taken},
      {radio, "3", value_check::taken},
      {radio, "4", value_check::refused},
      {radio, "7", value_check::refused},
      {radio, "-1", value_check::refused},
      {radio, "Down", value_check::refused},
      {radio, "1.0", value_check::refused},
      {radio, "", value_check::refused},
      {"radio::::d:choices=A|B, expert_mode", "1", value_check::taken},
      {"radio::::d:choices=A|B, expert_mode", "2", value_check::refused},
      {"radio::::d", "12", value_check::taken},  // no choices listed: any index
      {"radio::::d", "x", value_check::refused},
      {"bool::::Auto start", "0", value_check::taken},
      {"bool::::Auto start", "1", value_check::taken},
      {"bool::::Auto start", "2", value_check::refused},
      {"bool::::Auto start", "true", value_check::refused},
      {"bool::::Auto start", " 1", value_check::refused},
      {"bool::::Auto start", "", value_check::refused},
      {"integer:0:1000::Switch", "3", value_check::taken},
      {"integer:0:1000::Switch", "2.5", value_check::refused},  // a switch has whole values
      {"integer:0:1000::Switch", "1001", value_check::refused},
      {"text:::256:d", "7 0 0", value_check::taken},
      {"image::::d", "IMAGE*a", value_check::taken},
  };
  // value_taken must agree with check_value on every row, so the two readers of the limits cannot
  // drift apart.
  for (const row& r : table) {
    SCOPED_TRACE(std::string(r.details) + " <- " + r.value);
    std::string message;
    EXPECT_EQ(check_value("k", read_field_limits(r.details), r.value, message),
              r.expected);
    EXPECT_EQ(message.empty(), r.expected == value_check::taken);
    EXPECT_EQ(elmora::value_taken(read_field_limits(r.details), r.value),
              r.expected == value_check::taken);
  }
  std::string message;
  // A radio refusal states the index range, 0 to 3 for four choices, followed by the choices as
  // listed.
  check_value("1.scroll_mode", read_field_limits(radio), "7", message);
  EXPECT_EQ(message,
            "Elmora error. Value '7' refused: field id '1.scroll_mode' takes the index of a "
            "choice, from 0 to 3 (Up (roll)|Down|Left (crawl)|Right).\n");
  check_value("b", read_field_limits("bool::::d"), "on", message);
  EXPECT_EQ(message, "Elmora error. Value 'on' refused: field id 'b' takes 0 or 1.\n");
  // For a vector field the message gives the minimum and maximum vectors exactly as written in the
  // details.
  check_value("p", read_field_limits(triplet), "7 0 5", message);
  EXPECT_EQ(message,
            "Elmora error. Value '7 0 5' refused: field id 'p' takes three numbers separated by "
            "blanks, from 0 -10 5 to 0 10 5.\n");
  check_value("s", read_field_limits("integer:0:1000::Switch"), "2.5", message);
  EXPECT_EQ(message,
            "Elmora error. Value '2.5' refused: field id 's' takes a whole number from 0 to "
            "1000.\n");
  // A mapped input takes fractions and values outside its range.
  field_limits mapped = read_field_limits("integer:0:10::k");
  // extrapolates is set after reading the limits. It lifts both the whole-number rule and the
  // range, so 2.5 is taken by an integer field from 0 to 10.
  mapped.extrapolates = true;
  EXPECT_EQ(check_value("k", mapped, "2.5", message), value_check::taken);
}

// A float or integer field takes one number and nothing else, whichever way its value travels
// (set into a parameter, or delivered by name): text instead of the number, text after it or
// blanks around it reach no control, which would refuse them in its log only or read them as
// some other number. The one other value an integer field takes is a switch's list, delivered
// by name to the control that counts its elements.
TEST(field_values, a_single_number_field_takes_one_number_and_nothing_else) {
  // by_parameter tells whether the value travels through a parameter or is delivered by name. The
  // loop maps it onto limits.by_name, inverted.
  struct row {
    const char* details;
    const char* value;
    bool by_parameter;
    value_check expected;
  };
  const char* const size = "float:0:100::Size";
  const char* const spacing = "float:::::Spacing";
  const char* const count = "integer:0:1000::Switch";
  // A count field takes a list of entry elements, or an empty list, only when delivered by name.
  // Through a parameter it takes only a whole number, so "" and "<entry>…" are refused there. A
  // blank in front of the list is refused even by name.
  const row table[] = {
      {size, "5", true, value_check::taken},
      {size, "-0", true, value_check::taken},
      {size, "+5.5", false, value_check::taken},
      {size, "5.", true, value_check::taken},
      {size, ".5", true, value_check::taken},
      {size, "5e1", true, value_check::taken},
      {size, "big", true, value_check::refused},
      {size, "big", false, value_check::refused},
      {size, "5 km", true, value_check::refused},
      {size, "5km", false, value_check::refused},
      {size, "5 ", true, value_check::refused},
      {size, " 5", true, value_check::refused},
      {size, "\t5", true, value_check::refused},
      {size, "", true, value_check::refused},
      {size, "", false, value_check::refused},
      {size, "-", true, value_check::refused},
      {size, ".", true, value_check::refused},
      {size, "-.", true, value_check::refused},
      {size, "+-1", true, value_check::refused},
      {size, "--1", true, value_check::refused},
      {size, "1e", true, value_check::refused},
      {size, "1e+", true, value_check::refused},
      {size, "12/5", true, value_check::refused},
      {size, "N/A", true, value_check::refused},
      {size, "5,5", true, value_check::refused},
      {size, "1 2 3", true, value_check::refused},
      {size, "<entry><element/></entry>", true, value_check::refused},
      {size, "<entry><element/></entry>", false, value_check::refused},
      {spacing, "infinity", true, value_check::refused},
      {spacing, "nan(1)", true, value_check::refused},
      {spacing, "-1e38", true, value_check::taken},
      {count, "7", true, value_check::taken},
      {count, "+7", false, value_check::taken},
      {count, "7 items", true, value_check::refused},
      {count, "7 items", false, value_check::refused},
      {count, "2.0", true, value_check::refused},  // no reader of a whole number takes it
      {count, "1e3", true, value_check::refused},
      {count, "lots", true, value_check::refused},
      {count, "<entry><element/></entry>", true, value_check::refused},
      {count, "<entry><element/><element/></entry>", false, value_check::taken},
      {count, "", false, value_check::taken},      // a list of no elements
      {count, "", true, value_check::refused},
      {count, " <entry/>", false, value_check::refused},
  };
  // Each case is checked with both check_value and value_taken under the same by_name setting.
  for (const row& r : table) {
    SCOPED_TRACE(std::string(r.details) + " <- '" + r.value + "'" +
                 (r.by_parameter ? "" : " by name"));
    std::string message;
    field_limits limits = read_field_limits(r.details);
    // by_name is not part of the details text, so it has to be set on the limits after reading
    // them.
    limits.by_name = !r.by_parameter;
    EXPECT_EQ(check_value("k", limits, r.value, message), r.expected);
    EXPECT_EQ(message.empty(), r.expected == value_check::taken);
    EXPECT_EQ(elmora::value_taken(limits, r.value), r.expected == value_check::taken);
  }
  std::string message;
  // A float with a range names that range in its message; spacing, with no range, gets the shorter
  // "takes a number".
  check_value("size", read_field_limits(size), "big", message);
  EXPECT_EQ(message,
            "Elmora error. Value 'big' refused: field id 'size' takes a number from 0 to 100.\n");
  check_value("temperature", read_field_limits(spacing), "5 km", message);
  EXPECT_EQ(message, "Elmora error. Value '5 km' refused: field id 'temperature' takes a number.\n");
  // Even by name, where a list would be accepted, text that is neither a list nor a whole number
  // gets the whole-number message with the range.
  field_limits switch_limits = read_field_limits(count);
  switch_limits.by_name = true;
  check_value("s", switch_limits, "7 items", message);
  EXPECT_EQ(message,
            "Elmora error. Value '7 items' refused: field id 's' takes a whole number from 0 to "
            "1000.\n");
  // A mapped input takes any number, outside its range too, but only a number.
  field_limits mapped = read_field_limits("integer:0:10::k");
  // Extrapolation widens the range but not the syntax: "abc" is still refused, and the message
  // still cites 0 to 10.
  mapped.extrapolates = true;
  EXPECT_EQ(check_value("k", mapped, "abc", message), value_check::refused);
  EXPECT_EQ(message, "Elmora error. Value 'abc' refused: field id 'k' takes a number from 0 to 10.\n");
}

// A value outside the range of an extrapolating field gets its own verdict, taken_outside_range,
// and unlike a plain taken value it comes with a message. "20" against 0..10 is applied as given,
// while "nan" is still refused.
TEST(field_values, an_extrapolating_field_takes_a_value_outside_its_range_and_says_so) {
  field_limits limits = read_field_limits("float:0:10::v");
  limits.extrapolates = true;
  std::string message;
  EXPECT_EQ(check_value("k", limits, "20", message), value_check::taken_outside_range);
  EXPECT_EQ(message,
            "Elmora error. Value '20' lies outside the range of field id 'k', from 0 to 10; "
            "applied as it is: the field extrapolates it.\n");
  EXPECT_EQ(check_value("k", limits, "nan", message), value_check::refused);
}

// The size limit counts bytes of the value and is inclusive: 256 bytes are taken against size 256,
// and 257 are refused.
TEST(field_values, texts_are_held_to_the_size_of_the_parameter_behind_the_field) {
  field_limits limits = read_field_limits("text::::Votes");
  limits.size = 256;
  std::string message;
  EXPECT_EQ(check_value("votes", limits, std::string(256, 'x'), message),
            value_check::taken);
  EXPECT_EQ(check_value("votes", limits, std::string(257, 'x'), message),
            value_check::refused);
  EXPECT_EQ(message,
            "Elmora error. Value of 257 bytes refused: field id 'votes' takes at most 256 bytes "
            "of UTF-8 text.\n");
  // Delivered by name, the value never passes through the parameter: no size holds it.
  limits.size = -1;
  EXPECT_EQ(check_value("votes", limits, std::string(257, 'a'), message),
            value_check::taken);
}

// details_with_size fills the characters column with the parameter size. A listed limit of -1 or a
// non-number is replaced, a smaller limit stays, and a larger one is lowered to the size. A size
// of -1 leaves the details untouched, as do details such as "float:0" and "text:::" that end
// before or at that column.
TEST(field_values, the_listing_gives_the_parameter_size_in_the_characters_column) {
  struct row {
    const char* details;
    long size;
    const char* listed;
  };
  const row table[] = {
      {"float:0:100::Votes", 256, "float:0:100:256:Votes"},
      {":::::d", 8192, ":::8192::d"},
      {"richtext:::-1:d:single_line, location=1/1", 65536,
       "richtext:::65536:d:single_line, location=1/1"},   // -1: no limit of the control's own
      {"richtext:::100:d:upper", 65536, "richtext:::100:d:upper"},  // a smaller one stays
      {"richtext:::99999:d", 65536, "richtext:::65536:d"},
      {"text:::many:d", 64, "text:::64:d"},
      {"float:0:100::Votes", -1, "float:0:100::Votes"},  // no text parameter behind the field
      {"float:0", 10, "float:0"},                        // no characters column
      {"text:::", 10, "text:::"},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.details);
    EXPECT_EQ(elmora::details_with_size(r.details, r.size), r.listed);
  }
}

// A location splits on '*' into reference, FUNCTION, plug-in and parameter. It is refused when the
// second part is not FUNCTION, when there is no parameter or an extra part, or when the plug-in or
// parameter is empty.
TEST(field_values, reads_the_plug_in_and_parameter_of_a_location) {
  std::string plugin, parameter;
  EXPECT_TRUE(elmora::function_parameter("#3*FUNCTION*Wexley*input", plugin, parameter));
  EXPECT_EQ(plugin, "Wexley");
  EXPECT_EQ(parameter, "input");
  for (const char* location : {"#3*GEOM*TEXT", "#3*FUNCTION*Wexley", "#3*FUNCTION*W*a*b",
                               "#3*FUNCTION**input", "#3*FUNCTION*W*"})
    EXPECT_FALSE(elmora::function_parameter(location, plugin, parameter)) << location;
}

}  // namespace
