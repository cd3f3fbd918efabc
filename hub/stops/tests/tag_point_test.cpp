/*
 * Tests TagPoint and StopPoint on the simulated host of stops_fixture: a point's name is read
 * lazily from its event's DATA answer and taken from the fourth token, a point streams as
 * "[time,name]" or "[time,unnamed]", and add_event creates an event on a director and names it.
 * The host's command log shows which queries and commands each call sent.
 */
#include "hub/stops/tag_point.h"

#include "hub/stops/director_points.h"
#include "stops_fixture.h"

#include <sstream>
#include <stdexcept>

namespace {

using stops_test::stops_fixture;

class tag_point_test : public stops_fixture {};

TEST_F(tag_point_test, a_name_is_read_from_the_event_data_once) {
  std::string named = add_event("Default", "1.5", "TAG", "flash");
  std::string unnamed = add_event("Default", "2", "TAG");
  // Only the commands sent inside run are checked, so those of add_event are dropped.
  h.command_log.clear();
  run([&] {
    // Each point is built from the numeric id of its event reference and its time.
    TagPoint a(id_of(named), 1.5f), b(id_of(unnamed), 2.0f);
    EXPECT_EQ(a.get_name(), "flash");
    EXPECT_EQ(a.get_name(), "flash");
    EXPECT_EQ(b.get_name(), "");
    EXPECT_EQ(b.get_name(), "");
  });
  // Read once while named; asked again while the host still gives none.
  EXPECT_EQ(h.command_log, (std::vector<std::string>{"1 " + named + "*DATA GET", "1 " + unnamed + "*DATA GET",
                                                     "1 " + unnamed + "*DATA GET"}));
}

TEST_F(tag_point_test, the_fourth_token_of_the_event_data_names_the_point) {
  const int unnamed = id_of(add_event("Default", "1", "TAG"));
  const int named = id_of(add_event("Default", "2", "TAG"));
  const int cut = id_of(add_event("Default", "3", "TAG"));
  h.property_handlers.insert(h.property_handlers.begin(),
                             [=](int object, const std::string& property, const std::string& verb,
                                 const std::string&, zelhost::command_result& r) {
                               // Returning false lets every other request fall through to the
                               // handlers behind this one.
                               if (property != "DATA") return false;
                               // Split into tokens, "{ 1 0 }" has the closing brace fourth and
                               // gives no name, "{1 0 word}" gives "word", and the cut-off "{ 1"
                               // has no fourth token.
                               r.answer = object == unnamed ? "{ 1 0 }" : object == named ? "{1 0 word}" : "{ 1";
                               return true;
                             });
  run([=] {
    // Times are 0 because only the names are under test.
    TagPoint a(unnamed, 0), b(named, 0), c(cut, 0);
    a.read_name();
    b.read_name();
    c.read_name();
    EXPECT_EQ(a.name, "");
    EXPECT_EQ(b.name, "word");
    EXPECT_EQ(c.name, "");
  });
  // The fixture's TearDown erases the first handler, so this one must go first or the fixture's
  // own would be erased in its place.
  h.property_handlers.erase(h.property_handlers.begin());
}

TEST_F(tag_point_test, stream_output_shows_time_and_name_or_unnamed) {
  std::string named = add_event("Default", "1.5", "TAG", "flash");
  std::string unnamed = add_event("Default", "2", "STOP");
  run([&] {
    TagPoint a(id_of(named), 1.5f);
    StopPoint b(id_of(unnamed), 1.5f);
    std::ostringstream out;
    // b has no name, so the stream writes the placeholder "unnamed" without storing it.
    out << a << b;
    EXPECT_EQ(out.str(), "[1.5,flash][1.5,unnamed]");
    EXPECT_EQ(b.name, "") << "the written placeholder is not the point's name";
  });
}

TEST_F(tag_point_test, add_event_creates_the_event_and_names_it) {
  // The director Target must exist for EVENT ADD to be answered with an event reference.
  send("0 " + scene() + "*STAGE ADD Target");
  h.command_log.clear();
  run([&] {
    StopPoint stop(-1, 1.5f);
    stop.name = "stop1";
    TagPoint tag(-1, 0.02f);
    tag.name = "flash";
    stop.add_event(scene(), "Target");
    tag.add_event(scene(), "Target");
  });
  // Four commands: the ADD and then the NAME SET for each point, in that order.
  ASSERT_EQ(h.command_log.size(), 4u);
  std::string stop_ref = send("1 " + director("Target") + "*EVENT GET").answer;
  EXPECT_EQ(h.command_log[0], "1 " + director("Target") + "*EVENT ADD 1.5 STOP");
  EXPECT_EQ(h.command_log[2], "1 " + director("Target") + "*EVENT ADD 0.02 TAG");
  // The NAME SET goes to the reference the ADD returned; its id is not known here, so only the "#"
  // start and the part from the first '*' are compared.
  EXPECT_EQ(h.command_log[1].substr(0, 3), "0 #");
  EXPECT_EQ(h.command_log[1].substr(h.command_log[1].find('*')), "*NAME SET stop1");
  EXPECT_EQ(h.command_log[3].substr(h.command_log[3].find('*')), "*NAME SET flash");
  run([] {
    // Reading the director back proves both events exist with their times and names.
    DirectorPoints points("Target");
    ASSERT_EQ(points.stops.size(), 1u);
    ASSERT_EQ(points.tags.size(), 1u);
    EXPECT_EQ(points.stops[0].get_name(), "stop1");
    EXPECT_FLOAT_EQ(points.tags[0].time, 0.02f);
    EXPECT_EQ(points.tags[0].get_name(), "flash");
  });
}

TEST_F(tag_point_test, an_event_the_host_does_not_create_is_neither_named_nor_reported_as_made) {
  h.command_log.clear();
  run([&] {
    StopPoint stop(-1, 1.5f);
    stop.name = "stop1";
    try {
      // No director named Nobody exists, so the host answers with an error and add_event throws.
      stop.add_event(scene(), "Nobody");
      // Reached only when add_event returned without throwing.
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Cannot create event on director Nobody.");
    }
  });
  // The host's error answer never starts a command.
  EXPECT_EQ(h.command_log, std::vector<std::string>{"1 " + director("Nobody") + "*EVENT ADD 1.5 STOP"});
}

}  // namespace
