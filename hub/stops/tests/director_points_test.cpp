/*
 * Checks DirectorPoints against a simulated host. Some tests feed canned event lists and director
 * data through the fixture, others build real directors and events on the stage. Construction and
 * reload run inside run(), which supplies a scene. failure_of turns a thrown failure into its
 * text, so tables list expected texts beside the answers.
 */
#include "hub/stops/director_points.h"

#include "stops_fixture.h"

#include <stdexcept>
#include <string>

namespace {

using stops_test::stops_fixture;

class director_points_test : public stops_fixture {
 protected:
  // The failure text of building the record inside the probe, or "" when it was built.
  std::string failure_of(const std::function<void(DirectorPoints&)>& then = nullptr,
                         const std::string& name = "Canned") {
    std::string text;
    run([&] {
      try {
        DirectorPoints points(name);
        // The callback runs only after construction succeeded, so its checks never see a
        // half-built record.
        if (then) then(points);
      } catch (const std::runtime_error& e) {
        text = e.what();
      }
    });
    return text;
  }
};

TEST_F(director_points_test, the_event_list_gives_stops_and_tags_in_the_hosts_order) {
  // Kind 0 makes ids 12 and 14 stops; kinds 1 and 7 make 13 and 15 tags.
  event_answer = "{ 12 1.5 0 13 3 1 14 4 0 15 0.5 7 }";
  run([] {
    DirectorPoints points("Canned");
    EXPECT_EQ(points.name, "Canned");
    // Only reload sets found and id, so a freshly built record keeps their defaults.
    EXPECT_FALSE(points.found);
    EXPECT_EQ(points.id, 0);
    ASSERT_EQ(points.stops.size(), 2u);
    EXPECT_EQ(points.stops[0].id, 12);
    EXPECT_FLOAT_EQ(points.stops[0].time, 1.5f);
    EXPECT_EQ(points.stops[1].id, 14);
    ASSERT_EQ(points.tags.size(), 2u);
    EXPECT_EQ(points.tags[0].id, 13);
    EXPECT_FLOAT_EQ(points.tags[0].time, 3.0f);
    EXPECT_EQ(points.tags[1].id, 15);
    EXPECT_TRUE(points.stops[0].name.empty()) << "names are read only when asked for";
  });
}

TEST_F(director_points_test, answers_that_are_no_event_list_fail_with_the_documented_texts) {
  const struct {
    const char* answer;
    const char* failure;
  } table[] = {
      {"{ }", ""},
      {"{}", ""},
      {"ERROR no such director", "Director Canned is not defined."},
      {"ERROR", "Invalid director data."},
      {"", "Invalid director data."},
      {"{ 12a 1.5 0 }", "Parsing of stop points failed. Bad lexical cast."},
      {"{ 12 1.5x 0 }", "Parsing of stop points failed. Bad lexical cast."},
      // An event cut short is malformed data, not a read past the end of the answer.
      {"{ 12 1.5", "Invalid director data."},
      {"{ 12", "Invalid director data."},
  };
  // "{}" splits into two brace tokens and succeeds like "{ }". A lone "ERROR" is invalid data,
  // while "ERROR" followed by more words is an unknown director.
  for (const auto& row : table) {
    event_answer = row.answer;
    EXPECT_EQ(failure_of(), row.failure) << row.answer;
  }
}

TEST_F(director_points_test, a_director_of_the_stage_is_read_with_its_events) {
  std::string stop = add_event("Default", "1.5", "STOP", "stop1");
  std::string tag = add_event("Default", "2.25", "TAG", "flash");
  std::string unnamed = add_event("Default", "3", "STOP");
  h.command_log.clear();
  run([&] {
    DirectorPoints points("Default");
    ASSERT_EQ(points.stops.size(), 2u);
    ASSERT_EQ(points.tags.size(), 1u);
    EXPECT_EQ(points.stops[0].id, id_of(stop));
    EXPECT_EQ(points.stops[1].id, id_of(unnamed));
    EXPECT_EQ(points.tags[0].id, id_of(tag));
    EXPECT_EQ(points.stops[0].get_name(), "stop1");
    EXPECT_EQ(points.tags[0].get_name(), "flash");
    EXPECT_EQ(points.stops[1].get_name(), "");
  });
  // One EVENT GET for construction, then one DATA GET per get_name call in the order asked, shows
  // names are fetched lazily and singly.
  EXPECT_EQ(h.command_log, (std::vector<std::string>{"1 " + director("Default") + "*EVENT GET",
                                                     "1 " + stop + "*DATA GET", "1 " + tag + "*DATA GET",
                                                     "1 " + unnamed + "*DATA GET"}));
}

TEST_F(director_points_test, an_unknown_director_of_the_stage_is_not_defined) {
  EXPECT_EQ(failure_of(nullptr, "Nobody"), "Director Nobody is not defined.");
}

TEST_F(director_points_test, without_a_scene_nothing_is_asked) {
  h.command_log.clear();
  try {
    DirectorPoints points("Default");  // outside any plug-in instance: no scene of its own
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Current scene is not valid.");
  }
  // The scene check throws before any command is sent.
  EXPECT_TRUE(h.command_log.empty());
}

TEST_F(director_points_test, reload_finds_the_director_in_the_stage_data) {
  send("0 " + scene() + "*STAGE ADD Intro");
  std::string stop = add_event("Intro", "1", "STOP", "s");
  add_event("Intro", "4", "TAG");
  add_event("Default", "2", "STOP");
  run([&] {
    DirectorPoints points("Intro");
    // Clearing the stops first shows that reload fills them again.
    points.stops.clear();
    points.reload();
    EXPECT_TRUE(points.found);
    EXPECT_EQ(points.id, id_of(send("1 " + director("Intro") + " GET_OBJECT").answer));
    EXPECT_FLOAT_EQ(points.range_begin, 0);
    EXPECT_FLOAT_EQ(points.range_end, 4);
    ASSERT_EQ(points.stops.size(), 1u);
    // The stop at 2 on Default is not among Intro's stops.
    EXPECT_EQ(points.stops[0].id, id_of(stop));
    ASSERT_EQ(points.tags.size(), 1u);
    EXPECT_FLOAT_EQ(points.tags[0].time, 4);
  });
}

TEST_F(director_points_test, reload_reads_the_data_by_token_positions) {
  // An empty event list lets every construction succeed, so each row's failure comes from reload.
  event_answer = "{ }";
  const struct {
    const char* data;
    const char* failure;
    int id;
    float begin, end;
    std::size_t stops, tags;
  } table[] = {
      {"Canned #7 { 0.5 9 } { 1 2 0 3 4 1 }", "", 7, 0.5f, 9, 1, 1},
      {"Canned #7 { } { 1 2 0 }", "", 7, 0, 0, 1, 0},
      {"Default #3 { } { } DIRECTOR 2 NAME Canned #8 { 1 2 3 } { 5 6 1 }", "", 8, 1, 2, 0, 1},
      {"Default #3 { } { }", "Director Canned is not defined.", 0, 0, 0, 0, 0},
      {"", "Director Canned is not defined.", 0, 0, 0, 0, 0},
      {"Default #3 { } { } DIRECTOR 2", "Director Canned is not defined.", 0, 0, 0, 0, 0},
      {"Canned #x7 { } { }", "Parsing of stop points failed. Bad lexical cast.", 0, 0, 0, 0, 0},
      {"Canned #7 { 1 } { }", "Parsing of stop points failed. Bad lexical cast.", 0, 0, 0, 0, 0},
      {"Canned #7 { 0 1", "Invalid director data.", 0, 0, 0, 0, 0},
      {"Canned", "Invalid director data.", 0, 0, 0, 0, 0},
  };
  // "Canned #7 { 1 } { }" reads "}" as range end and fails the cast, and "Canned #7 { 0 1" runs
  // out looking for "}". "Canned" alone has no reference token, and "#x7" leaves "x7", which is no
  // number.
  for (const auto& row : table) {
    director_data = row.data;
    std::string failure = failure_of([&](DirectorPoints& points) {
      points.reload();
      EXPECT_TRUE(points.found);
      EXPECT_EQ(points.id, row.id);
      EXPECT_FLOAT_EQ(points.range_begin, row.begin);
      EXPECT_FLOAT_EQ(points.range_end, row.end);
      EXPECT_EQ(points.stops.size(), row.stops);
      EXPECT_EQ(points.tags.size(), row.tags);
    });
    EXPECT_EQ(failure, row.failure) << row.data;
  }
}

}  // namespace
