#include "scroll/ambrel.h"

#include "ambrel_fixture.h"

namespace ambrel_testing {
namespace {

// The two elements rolling up through the area.
class motion_test : public two_elements_test {
 protected:
  // The top edge of a copy in the scroll's coordinates: group, copy and the copy's box.
  float top_of(int i, float box_top) {
    return position(scroll + "$active_elements").y + position(copy(i)).y + box_top;
  }
  std::string point(const std::string& pause) {
    return data_of(ease("stop", value("out_length", "0.000001") + value("in_length", "0.000001") +
                                 value("pause_time", pause)));
  }
};

TEST_F(motion_test, the_content_enters_from_the_bottom_edge_of_the_area) {
  roll({});
  EXPECT_EQ(current(), 0);
  EXPECT_EQ(position(scroll + "$active_elements"), (xyz{0, -187.5f, 0}));
  EXPECT_EQ(position(copy(0)), (xyz{0, -100, 0}));  // the box from 0 to 100 around y = 50
  EXPECT_EQ(position(copy(1)), (xyz{0, -150, 0}));
  EXPECT_EQ(top_of(0, 100), -187.5f);
  EXPECT_EQ(param("totalTime"), "10.5");  // (150 + 375) / 50 fields per second
  // Standing still until started; then one speed per field.
  fields(10);
  EXPECT_EQ(current(), 0);
  press("start");
  fields(100);
  EXPECT_EQ(current(), 100);
  EXPECT_EQ(top_of(1, 50), -187.5f);  // the second element enters at 100
}

TEST_F(motion_test, auto_start_moves_on_the_field_that_ends_settling) {
  roll({{"autostart", "1"}, {"speed", "2"}});
  EXPECT_EQ(current(), 2);
  fields(3);
  EXPECT_EQ(current(), 8);
  press("stop");
  fields(3);
  EXPECT_EQ(current(), 8);
  press("continue");
  fields(1);
  EXPECT_EQ(current(), 10);
  // A new start position takes effect at once and again on the next start.
  param("startPos", "40");
  EXPECT_EQ(current(), 40);
  press("start");
  EXPECT_EQ(current(), 40);
}

TEST_F(motion_test, steps_keep_video_field_speed_at_another_refresh_rate) {
  zelhost::view_store::get().system.refresh_rate = 60;
  roll({{"autostart", "1"}, {"speed", "1.2"}});
  fields(59);
  EXPECT_NEAR(current(), 60, 1e-3);  // 1.2 x 50 / 60 per rendered field
}

TEST_F(motion_test, a_pause_holds_the_running_scroll_for_its_seconds) {
  // The point is reached when a's middle is in the middle of the area: 187.5 + 50.
  roll({{"autostart", "1"}, {"speed", "2.5"}}, point("2"));
  fields(94);
  EXPECT_EQ(current(), 237.5f);
  fields(100);  // 2 seconds at 50 fields per second
  EXPECT_EQ(current(), 237.5f);
  fields(1);
  EXPECT_GT(current(), 237.5f);
  EXPECT_LT(current(), 237.6f);  // leaving the point at the slowest speed
  EXPECT_NE(log().find("passed ease point, pause time 2\n"), std::string::npos);
}

TEST_F(motion_test, a_negative_pause_stops_the_scroll_until_continued) {
  roll({{"autostart", "1"}, {"speed", "2.5"}}, point("-1"));
  fields(200);
  EXPECT_EQ(current(), 237.5f);
  press("continue");
  fields(2);
  EXPECT_GT(current(), 240);
}

TEST_F(motion_test, stop_and_continue_drop_a_pending_pause) {
  roll({{"autostart", "1"}, {"speed", "2.5"}}, point("2"));
  fields(95);
  EXPECT_EQ(current(), 237.5f);
  press("stop");
  press("continue");
  fields(1);
  EXPECT_GT(current(), 237.5f);
}

TEST_F(motion_test, the_end_director_continues_once_when_the_content_has_passed) {
  send("0 #" + std::to_string(h.current_scene) + "*STAGE ADD Outro");
  roll({{"autostart", "1"}, {"speed", "5"}, {"endDirector", "Outro"}});
  zelhost::stage_store& stages = zelhost::stage_store::get();
  zelhost::director* outro =
      stages.director_named(stages.stage_of_scene(h.current_scene)->id, "Outro");
  ASSERT_NE(outro, nullptr);
  fields(103);  // to 520
  EXPECT_EQ(outro->state, zelhost::play_state::stopped);
  fields(1);  // 525 = 150 + 375
  EXPECT_EQ(outro->state, zelhost::play_state::forward);
  outro->state = zelhost::play_state::stopped;
  fields(20);
  EXPECT_EQ(outro->state, zelhost::play_state::stopped);
  EXPECT_TRUE(gui_errors().empty());
}

TEST_F(motion_test, a_missing_end_director_is_reported_when_the_end_is_crossed) {
  roll({{"autostart", "1"}, {"speed", "5"}, {"endDirector", "Nowhere"}});
  fields(110);
  EXPECT_EQ(gui_errors(),
            std::vector<std::string>{"Ambrel plugin: Failed to trigger director named Nowhere"});
}

TEST_F(motion_test, looping_re_places_each_copy_a_laid_length_further_on) {
  roll({{"loop", "1"}, {"autostart", "1"}, {"speed", "10"}, {"endDirector", "Nowhere"}});
  // 2.1 areas are filled by six cycles of 150: twelve copies, 900 laid out.
  EXPECT_EQ(children(scroll + "$active_elements").size(), 12u);
  EXPECT_EQ(position(copy(11)), (xyz{0, -850 - 25 - 25, 0}));
  fields(88);
  EXPECT_EQ(current(), 890);
  EXPECT_EQ(position(copy(0)).y, -100);
  fields(1);
  EXPECT_EQ(current(), 900);
  EXPECT_EQ(position(copy(0)).y, -1000);  // its next turn, 900 further down
  EXPECT_EQ(position(copy(1)).y, -150);
  // Positions past the range's end are brought back by whole cycles: 666 x 150 - 900 = 99000.
  press("stop");
  param("currentPos", "99995");
  fields(1);
  press("continue");
  fields(1);
  EXPECT_EQ(current(), 1005);
  // No end director while looping, however far the content has passed.
  press("continue");
  fields(60);
  EXPECT_TRUE(gui_errors().empty());
}

TEST_F(motion_test, a_wanted_time_sets_the_speed_and_the_total_time) {
  roll({{"targetTime", "10.5"}, {"startPos", "0"}});
  EXPECT_EQ(param("speed"), "1");
  EXPECT_EQ(param("totalTime"), "10.5");
  EXPECT_TRUE(gui_errors().empty());
  param("targetTime", "0.05");
  fields(1);
  EXPECT_EQ(param("speed"), "100");
  EXPECT_EQ(param("totalTime"), "0.105");
  // A wanted time that no speed meets is told, with the time the scroll takes.
  EXPECT_EQ(gui_errors(), std::vector<std::string>{"Ambrel plugin: wanted total time 0.05 s "
                                                   "cannot be met, nearest reachable time 0.105 s"});
  // Without a wanted time a new speed is taken up on the next field while stopped.
  param("targetTime", "0");
  fields(1);
  param("speed", "2");
  fields(1);
  EXPECT_EQ(param("totalTime"), "5.25");
}

TEST_F(motion_test, a_wanted_time_the_count_steps_over_near_the_bracket_is_met_by_a_speed_beside_it) {
  // Six lines 20 high; the second and the fifth hold a point reached without a slow-down and
  // left with a long speed-up from the slowest factor. How far past such a point a step lands
  // sets what its speed-up costs, so the total time falls with the speed in teeth of a dozen
  // fields and more: the two neighbouring speeds that bracket 308.9 s (15,445 fields) give
  // 15,463 and 15,421 fields, while a speed 0.14 % slower gives 15,445.
  pool_block("line", 300, 20);
  const std::string point = data_of(ease(
      "p", value("out_length", "0") + value("in_length", "150") + value("pause_time", "0")));
  std::string lines;
  for (int i = 0; i < 6; ++i)
    lines += element("l" + std::to_string(i), "line", i == 1 || i == 4 ? point : "");
  send("0 #" + std::to_string(h.current_scene) + "*STAGE ADD Outro");
  make_scroll({{"targetTime", "308.9"}, {"autostart", "1"}, {"endDirector", "Outro"}});
  deliver(lines);
  fields(2);
  EXPECT_EQ(param("totalTime"), "308.9");
  EXPECT_TRUE(gui_errors().empty());
  // The running scroll takes those 15,445 fields (its first step on the field that settled).
  zelhost::stage_store& stages = zelhost::stage_store::get();
  zelhost::director* outro =
      stages.director_named(stages.stage_of_scene(h.current_scene)->id, "Outro");
  ASSERT_NE(outro, nullptr);
  fields(15443);
  EXPECT_EQ(outro->state, zelhost::play_state::stopped);
  fields(1);
  EXPECT_EQ(outro->state, zelhost::play_state::forward);
}

TEST_F(motion_test, progress_post_recording_and_editing_place_the_scroll_by_time) {
  roll({});
  param("progress", "50");  // half of 10.5 seconds at 1 per field
  EXPECT_EQ(current(), 262.5f);
  param("animateProgress", "1");
  set(scroll + "*GEOM*progress", "20");
  fields(1);
  EXPECT_EQ(current(), 105);
  param("animateProgress", "0");

  zelhost::system_state& system = zelhost::view_store::get().system;
  system.post_recording = true;
  system.post_time = 2;
  fields(1);
  EXPECT_EQ(current(), 100);
  system.post_recording = false;
  system.nle = true;
  zelhost::stage_store::get().stage_of_scene(h.current_scene)->show_time = 3;
  fields(1);
  EXPECT_EQ(current(), 150);
}

TEST_F(motion_test, a_stop_point_holds_for_ever_while_post_recording) {
  roll({{"speed", "2.5"}}, point("-1"));
  zelhost::system_state& system = zelhost::view_store::get().system;
  system.post_recording = true;
  system.post_time = 100;
  fields(1);
  EXPECT_EQ(current(), 237.5f);
}

TEST_F(motion_test, alignment_places_the_copies_across_the_axis) {
  struct row {
    const char* alignment;
    float x;
  };
  // Both boxes run from 0 to 300 across.
  const row table[] = {{"0", 0}, {"1", 0}, {"2", -150}, {"3", -300}};
  roll({});
  for (const row& r : table) {
    param("alignment", r.alignment);
    fields(1);
    EXPECT_EQ(position(copy(1)).x, r.x) << r.alignment;
  }
}

TEST_F(motion_test, an_animated_copy_gets_a_stage_director_of_its_own) {
  roll({});
  const int copy0 = find(copy(0));
  zelhost::stage_store::get().animation_of(h.sub_object(copy0, 3), true);
  h.command_log.clear();
  param("spacing", "1");
  fields(1);
  const std::string scene = "0 #" + std::to_string(h.current_scene);
  const std::string director = "$show$scroll$active_elements$active_element_0";
  EXPECT_EQ(commands_sent(scene + "*STAGE"),
            (std::vector<std::string>{scene + "*STAGE ADD " + director,
                                      scene + "*STAGE*DIRECTOR*" + director + "*OBJECT SET #" +
                                          std::to_string(copy0)}));
  command("REMOVE_ELEMENT b");
  command("REMOVE_ELEMENT a");  // waits for the layout that the first asked for
  fields(2);
  EXPECT_EQ(commands_sent(scene + "*STAGE"),
            std::vector<std::string>{scene + "*STAGE*DIRECTOR*" + director + " DELETE"});
  EXPECT_TRUE(children(scroll + "$active_elements").empty());
}

}  // namespace
}  // namespace ambrel_testing
