/*
 * Drives the Saffel plugin inside a simulated host. A $scroll container with a 100 by 40 box gets
 * the function, parameters are set and buttons pressed through host commands, and fields are
 * rendered one by one. box() projects the four box corners with the current camera into a 720 by
 * 576 window, using the same position-plus-scaling placement as the plugin, so each test can check
 * in pixels where the box sits.
 */
#include "plugins/pixelscroll/pixel_scroll.h"

#include "host_test.h"
#include "zelhost/stage.h"
#include "zelhost/view.h"

#include "sdk/camera.h"
#include "sdk/math/matrix.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using zelhost::param_kind;
using zelhost::reg_kind;

// box() projects into this size, and the pixel checks assume it is the host's window.
constexpr int window_width = 720, window_height = 576;
constexpr float fields_per_second = 50;  // the simulator's PAL output

// The container's box in window pixels, as the current camera sees it.
struct window_box {
  float min_x, max_x, min_y, max_y;
  float height() const { return max_y - min_y; }
  float width() const { return max_x - min_x; }
};

class saffel_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    scroll = container("$scroll");
    // The box spans -50..50 by -20..20 at z 0, so the four corners box() uses cover it.
    _api__container_set_bounding_box(scroll, -50, -20, 0, 50, 20, 0);
    ASSERT_GE(function("$scroll", "Saffel"), 0);
  }
  void param(const std::string& name, const std::string& value) {
    set("$scroll*FUNCTION*Saffel*" + name, value);
  }
  // Sends the button's INVOKE command, which reaches exec_action with that button's id.
  void press(const std::string& button) { send("0 $scroll*FUNCTION*Saffel*" + button + " INVOKE"); }
  float scroll_time() { return std::stof(get("$scroll*FUNCTION*Saffel*ScrollTime")); }
  window_box box() {
    CAMERA camera;
    camera.get_by_number(CAMERA::current);
    MATRIX view, projection;
    camera.get_matrix(view.m);
    camera.get_projection_matrix(projection.m);
    const zelhost::container& c = *h.find_container(scroll);
    // Starts inverted so the first corner sets every extreme.
    window_box b{1e9f, -1e9f, 1e9f, -1e9f};
    for (float x : {-50.0f, 50.0f})
      for (float y : {-20.0f, 20.0f}) {
        VECTOR3 p(c.position[0] + c.scaling[0] * x, c.position[1] + c.scaling[1] * y, c.position[2]);
        p.project(view, projection, 0, 0, window_width, window_height);
        b.min_x = std::min(b.min_x, p.x);
        b.max_x = std::max(b.max_x, p.x);
        b.min_y = std::min(b.min_y, p.y);
        b.max_y = std::max(b.max_y, p.y);
      }
    return b;
  }
  int scroll = -1;
};

TEST_F(saffel_test, registers_a_function_with_an_empty_folder_its_parameters_and_buttons) {
  zelhost::plugin_file* p = h.plugin("Saffel");
  EXPECT_EQ(p->type, 2);
  EXPECT_TRUE(p->folder_registered);
  EXPECT_EQ(p->folder, "");
  EXPECT_TRUE(p->info_texts.empty());
  EXPECT_EQ(p->total_size, static_cast<int>(sizeof(pixel_scroll::saffel_block)));
  // Eight parameters and then four buttons, in registration order.
  ASSERT_EQ(p->regs.size(), 12u);
  const struct {
    const char* name;
    param_kind kind;
  } params[] = {{"Direction", param_kind::radio},      {"Speed", param_kind::radio},
                {"ScrollOffset", param_kind::floating}, {"TriggerOffset", param_kind::floating},
                {"ScrollTime", param_kind::floating},   {"UseTrigger", param_kind::boolean},
                {"UseDirector", param_kind::boolean},   {"Command", param_kind::string}};
  for (int i = 0; i < 8; ++i) {
    const auto& r = p->regs[static_cast<size_t>(i)];
    SCOPED_TRACE(params[i].name);
    EXPECT_EQ(r.name, params[i].name);
    EXPECT_EQ(r.label, params[i].name);
    EXPECT_EQ(r.type, params[i].kind);
    // Each slot index equals the parameter's position in the parameter enum.
    EXPECT_EQ(r.index, i);
  }
  EXPECT_EQ(p->regs[0].choices, (std::vector<std::string>{"Up", "Down", "Left", "Right"}));
  EXPECT_EQ(p->regs[1].choices, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(p->regs[2].float_max, 100);
  EXPECT_EQ(p->regs[4].float_max, 10000);
  EXPECT_EQ(p->regs[7].size1, 0);
  EXPECT_EQ(p->regs[7].size2, 65000);
  const char* buttons[] = {"Start", "Pause", "Continue", "Prepare"};
  for (int i = 0; i < 4; ++i) {
    const auto& r = p->regs[static_cast<size_t>(8 + i)];
    EXPECT_EQ(r.kind, reg_kind::push_button);
    EXPECT_EQ(r.name, buttons[i]);
    EXPECT_EQ(r.label, buttons[i]);
    EXPECT_EQ(r.button_id, i + 1);
  }
}

TEST_F(saffel_test, scrolls_from_just_outside_the_entry_edge_by_whole_pixels_per_field) {
  const struct {
    const char* direction;
    const char* speed;
    int pixels;
    // The box edge that leads in, where Prepare puts it and how it moves each field.
    float window_box::*edge;
    float start;
    int sign;
  } cases[] = {
      {"0", "0", 2, &window_box::max_y, 0, 1},
      {"1", "1", 4, &window_box::min_y, window_height, -1},
      {"2", "2", 6, &window_box::min_x, window_width, -1},
      {"3", "3", 8, &window_box::max_x, 0, 1},
  };
  // Speed choice i moves 2i+2 pixels. Up starts with the top edge at y 0 and moves it up; down
  // starts with the bottom edge at 576 and moves it down.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    param("Direction", c.direction);
    param("Speed", c.speed);
    press("Prepare");
    const window_box prepared = box();
    EXPECT_NEAR(prepared.*c.edge, c.start, 1e-3);
    h.render_fields(3);  // prepared, not running
    EXPECT_NEAR(box().*c.edge, c.start, 1e-3);
    // Start prepares again from the same spot and then runs, so field n moves the edge by n steps.
    // For down at 4 pixels, the edge is at 576-8=568 after field 2.
    press("Start");
    for (int field = 1; field <= 4; ++field) {
      h.render_fields(1);
      EXPECT_NEAR(box().*c.edge, c.start + static_cast<float>(c.sign * c.pixels * field), 1e-3) << field;
    }
    // Across the motion the box keeps its place and size.
    const window_box now = box();
    EXPECT_NEAR(now.width(), prepared.width(), 1e-3);
    EXPECT_NEAR(now.height(), prepared.height(), 1e-3);
    // Returns the container to the origin so the next direction starts from the same place.
    h.find_container(scroll)->position[0] = h.find_container(scroll)->position[1] = 0;
  }
}

TEST_F(saffel_test, scroll_time_and_offset_follow_the_whole_way_through_the_window) {
  param("Speed", "1");  // 4 pixels a field
  press("Prepare");
  // The top edge starts at 0, and the run ends with the bottom edge at the top of the window, so
  // the travel is the window height plus the box height. For a 40-pixel box that is 616 pixels, or
  // 3.08 s at 4 pixels a field.
  const float travel = window_height + box().height();
  // The tolerance is the time of one pixel, which covers rounding to pixel centres.
  EXPECT_NEAR(scroll_time(), travel / (4 * fields_per_second), 1.0f / (4 * fields_per_second));
  // prepare() must also ask the editor to refresh this container.
  EXPECT_NE(std::find(zelhost::view_store::get().system.container_updates.begin(),
                      zelhost::view_store::get().system.container_updates.end(), scroll),
            zelhost::view_store::get().system.container_updates.end());

  param("ScrollOffset", "50");  // prepares again, half-way along
  // At 50 the top edge sits half-way along the travel from 0.
  EXPECT_NEAR(box().max_y, travel / 2, 1.0);
  param("ScrollOffset", "100");
  // At 100 the box is at the end, with its bottom edge on the top of the window.
  EXPECT_NEAR(box().min_y, window_height, 1.0);
}

TEST_F(saffel_test, stops_once_the_box_has_left_the_window) {
  param("Speed", "3");
  press("Start");
  float last_min_y = box().min_y;
  int fields = 0;
  // Runs until the box stops moving, capped at 1000 fields.
  while (fields < 1000) {
    h.render_fields(1);
    ++fields;
    const float min_y = box().min_y;
    if (min_y == last_min_y) break;  // no longer moving
    // Any further move must come before the bottom edge has passed the top.
    ASSERT_LE(last_min_y, window_height) << "moved on after leaving the window";
    last_min_y = min_y;
  }
  EXPECT_GT(last_min_y, window_height);
  // It stops on the first step that carries the bottom edge past the top, so it ends at most one
  // 8-pixel step beyond.
  EXPECT_LT(last_min_y, window_height + 8 + 1e-3);
  // One extra field shows that nothing moved, hence fields-1. For 616 pixels this gives 77 moving
  // fields.
  EXPECT_EQ(fields - 1, static_cast<int>(std::ceil((window_height + box().height()) / 8)));
}

TEST_F(saffel_test, pause_and_continue_hold_and_resume_only_a_running_scroll) {
  press("Pause");
  press("Continue");
  h.render_fields(2);
  // Before any Start the state is never_run, which Pause and Continue leave as it is.
  EXPECT_EQ(h.find_container(scroll)->position[1], 0);  // never started: nothing moves

  press("Start");
  h.render_fields(2);
  const float after_two = box().max_y;
  // At the default 2 pixels, two fields from 0 give 4.
  EXPECT_NEAR(after_two, 4, 1e-3);
  press("Pause");
  h.render_fields(3);
  EXPECT_EQ(box().max_y, after_two);
  press("Continue");
  h.render_fields(1);
  EXPECT_NEAR(box().max_y, 6, 1e-3);

  // Prepare leaves the box at 0, and Continue acts only on a paused scroll, so the box stays
  // there.
  press("Prepare");  // stops the run
  press("Continue");
  h.render_fields(2);
  EXPECT_NEAR(box().max_y, 0, 1e-3);
}

TEST_F(saffel_test, the_trigger_sends_its_command_once_per_start_when_the_scroll_reaches_it) {
  container("$marker");
  param("UseTrigger", "1");
  param("Command", "0 $marker*ACTIVE SET 0");
  press("Start");  // TriggerOffset 0: the first running field fires
  h.render_fields(1);
  EXPECT_FALSE(h.find_container(h.find_path("$marker"))->active);
  set("$marker*ACTIVE", "1");
  h.render_fields(5);
  // Firing disarms the trigger, so the command is not sent again during the same run.
  EXPECT_TRUE(h.find_container(h.find_path("$marker"))->active);

  param("TriggerOffset", "50");
  param("Speed", "3");
  press("Start");
  // The trigger sits at half the travel and the speed is 8 pixels a field. For 616 pixels that is
  // ceil(38.5)=39 fields.
  const float travel = window_height + box().height();
  int fields = 0;
  while (h.find_container(h.find_path("$marker"))->active && fields < 200) {
    h.render_fields(1);
    ++fields;
  }
  EXPECT_EQ(fields, static_cast<int>(std::ceil(travel / 2 / 8)));
}

TEST_F(saffel_test, with_use_director_the_trigger_starts_the_director_of_the_named_container) {
  // The director goes on the deeper Flash, which the depth-first walk reaches first through
  // $show$inner.
  int flash = container("$show$inner$Flash");
  container("$show$Flash");  // found later in the depth-first walk
  zelhost::stage_store& stages = zelhost::stage_store::get();
  zelhost::director* d = stages.add_director(stages.stage_of_scene(h.current_scene)->id, "Blink");
  stages.set_director_of_container(flash, d->id);
  param("UseTrigger", "1");
  param("UseDirector", "1");
  param("Command", "Flash");
  press("Start");
  // Start alone does not fire; the first running field reaches TriggerOffset 0.
  EXPECT_EQ(d->state, zelhost::play_state::stopped);
  h.render_fields(1);
  EXPECT_EQ(d->state, zelhost::play_state::forward);

  // A name that no container has starts nothing and reports nothing.
  d->state = zelhost::play_state::stopped;
  param("Command", "Nowhere");
  press("Start");
  h.render_fields(2);
  EXPECT_EQ(d->state, zelhost::play_state::stopped);
  EXPECT_TRUE(h.gui_errors.empty());
}

}  // namespace
