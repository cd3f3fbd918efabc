/*
 * Tests the `stops` text format. stops_text_point writes one point as "(time/name)".
 * parse_stops_text fills a vector of stored_point, with points before ";" read as stops and points
 * after it as tags, and throws invalid_data on malformed points. Each case compares a compact
 * rendering of the parsed points and the failure text.
 */
#include "hub/elmora/stops_text.h"

#include "hub/elmora/toggle_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace elmora {
namespace {

// std::to_string(1.5f) gives "1.500000", which is cut to "1.50", so a stop named a reads "S1.50:a
// ".
std::string show(const std::vector<stored_point>& points) {
  std::string out;
  for (const auto& p : points) out += (p.stop ? "S" : "T") + std::to_string(p.time).substr(0, 4) + ":" + p.name + " ";
  return out;
}

TEST(stops_text, points_are_written_with_seven_digit_times_and_unnamed_for_no_name) {
  EXPECT_EQ(stops_text_point(1.5f, "stop1"), "(1.5/stop1)");
  EXPECT_EQ(stops_text_point(3.0f, ""), "(3/unnamed)");
  EXPECT_EQ(stops_text_point(0.02f, "x"), "(0.02/x)");
  // A third is written with seven significant digits and no trailing zeros.
  EXPECT_EQ(stops_text_point(1.0f / 3.0f, "x"), "(0.3333333/x)");
}

TEST(stops_text, parsing_reads_stops_then_tags_and_keeps_what_was_read_before_a_failure) {
  const struct {
    const char* text;
    const char* points;
    const char* failure;
  } table[] = {
      {"(1.5/stop1),(3/unnamed);(2.25/flash)", "S1.50:stop1 S3.00:unnamed T2.25:flash ", ""},
      {";", "", ""},
      {"", "", ""},
      {"(1/a)", "S1.00:a ", ""},
      {";(1/a)", "T1.00:a ", ""},
      {"(1.5/a),(2.x/b);(1/c)", "S1.50:a ", "Cannot extract stop point time data."},
      {"(1.5a)", "", "Cannot find separator in stop point data."},
      {"(1/a);(2/b),(x/c)", "S1.00:a T2.00:b ", "Cannot extract stop point time data."},
      {"(1/a/b)", "S1.00:a/b ", ""},
      {"junk(1/a)junk,(2/b", "S1.00:a ", ""},
      {"(/a)", "", "Cannot extract stop point time data."},
      {"(1 /a)", "", "Cannot extract stop point time data."},
  };
  // A row keeps the points read before a failure, so in "(1.5/a),(2.x/b);(1/c)" the first point
  // survives. Text outside parentheses and an unclosed last point are skipped without failure.
  // Only the first "/" separates, so "(1/a/b)" is named "a/b".
  for (const auto& row : table) {
    std::vector<stored_point> points;
    std::string failure;
    try {
      parse_stops_text(row.text, points);
    } catch (const invalid_data& e) {
      failure = e.what();
    }
    EXPECT_EQ(show(points), row.points) << row.text;
    EXPECT_EQ(failure, row.failure) << row.text;
  }
}

TEST(stops_text, any_name_survives_a_store_and_a_restore) {
  for (const char* name : {"a(b)c", "x;y", "one,two", "100%", "%28", "(/);,%", "unnamed"}) {
    // Each name, including ones holding "(", ")", "/", ";", "," or "%", is written twice around a
    // plain point and must come back as written, the second copy as a tag.
    std::string text = stops_text_point(1, name) + "," + stops_text_point(2, "next") + ";" + stops_text_point(3, name);
    std::vector<stored_point> points;
    parse_stops_text(text, points);
    ASSERT_EQ(points.size(), 3u) << text;
    EXPECT_EQ(points[0].name, name) << text;
    EXPECT_EQ(points[1].name, "next") << text;
    EXPECT_EQ(points[2].name, name) << text;
    EXPECT_FALSE(points[2].stop);
  }
  std::vector<stored_point> points;
  parse_stops_text("(1/100%)", points);  // as older texts hold it
  EXPECT_EQ(points.at(0).name, "100%");
}

}  // namespace
}  // namespace elmora
