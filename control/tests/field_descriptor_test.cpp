#include "control/field_descriptor.h"

#include <gtest/gtest.h>

namespace {

TEST(field_descriptor, text_joins_the_fields_and_leaves_an_empty_aux_out) {
  control_field_descriptor d;
  d.field_id = "x";
  d.location = "#12*FUNCTION*P*input";
  d.type = "float";
  d.min = descriptor_number(0);
  d.max = descriptor_number(1.5);
  d.description = "a:b";
  EXPECT_EQ(d.text(), "x:#12*FUNCTION*P*input:float:0:1.5::a:b");
  d.aux = "choices=x|y";
  EXPECT_EQ(d.text(), "x:#12*FUNCTION*P*input:float:0:1.5::a:b:choices=x|y");
}

TEST(field_descriptor, numbers_have_seven_significant_digits) {
  const struct { double in; const char* out; } table[] = {
      {0, "0"}, {-1, "-1"}, {100, "100"}, {0.1, "0.1"}, {1234567, "1234567"},
      {12345678, "1.234568e+07"}, {3.14159265, "3.141593"}, {65536, "65536"}};
  for (const auto& row : table) EXPECT_EQ(descriptor_number(row.in), row.out) << row.in;
}

TEST(field_descriptor, prepare_escapes_the_description_and_marks_expert_fields) {
  const struct {
    const char* descriptor;
    const char* description;
    bool expert;
    const char* out;
  } table[] = {
      // Only the description's colons are escaped; the rest keeps its separators.
      {"x:$a*GEOM*TEXT:text:::8:a:b", "a:b", false, "x:$a*GEOM*TEXT:text:::8:a&#58;b"},
      {"x:$a*GEOM*TEXT:text:::8:a:b:choices=p|q", "a:b", false,
       "x:$a*GEOM*TEXT:text:::8:a&#58;b:choices=p|q"},
      {"x:loc:text::::plain", "plain", false, "x:loc:text::::plain"},
      // Fewer than six colons: nothing to escape.
      {"x:loc:a:b", "a:b", false, "x:loc:a:b"},
      // The description stands right behind the sixth colon or is left alone.
      {"x:loc:text::::other a:b", "a:b", false, "x:loc:text::::other a:b"},
      // An empty field id still counts its colon.
      {":loc:text::::a:b", "a:b", false, ":loc:text::::a&#58;b"},
      // Expert fields: seven fields get a colon and the marker, an aux field gets ", " and
      // the marker, an empty aux field the marker alone.
      {"x:loc:text::::d", "d", true, "x:loc:text::::d:expert_mode"},
      {"x:loc:radio::::d:choices=x|y", "d", true, "x:loc:radio::::d:choices=x|y, expert_mode"},
      {"x:loc:text::::d:", "d", true, "x:loc:text::::d:expert_mode"},
      {"x:loc:text::::a:b", "a:b", true, "x:loc:text::::a&#58;b:expert_mode"},
  };
  for (const auto& row : table)
    EXPECT_EQ(prepare_descriptor(row.descriptor, row.description, row.expert), row.out)
        << row.descriptor;
}

}  // namespace
