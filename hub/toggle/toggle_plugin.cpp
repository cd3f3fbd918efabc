// Set-up, switching and the push-button operations of the toggle plug-in.
#include "hub/toggle/toggle_plugin.h"

#include "hub/stops/director_points.h"
#include "hub/stops/stop_tokens.h"
#include "hub/toggle/toggle_registration.h"
#include "hub/toggle/transitions.h"
#include "sdk/scene.h"
#include "sdk/system.h"
#include "sdk/transformation.h"
#include "sdk/zelutil.h"

namespace toggle {

namespace {

// Suffixes added to a placeholder's director path: X reaches its transition director, O the
// director that the object commands go to.
constexpr char transition_director[] = "X";
constexpr char object_director[] = "O";
constexpr char current_name[] = "current";
constexpr char other_name[] = "other";
constexpr float b_offset_z = -1.0f;
// Placeholder b stands a little in front of a and a little larger, so the two never fight
// over the same pixels.
constexpr float b_scaling = 1.0004f;
constexpr float preview_time = 10.0f;

}  // namespace

// Each placeholder gets its own video channel; data_ is kept for the parameter reads of the push
// buttons.
toggle_plugin::toggle_plugin(void* data) : data_(data) {
  a.video_channel = "3";
  b.video_channel = "4";
}

void toggle_plugin::initialise(const std::string& preload) {
  CONTAINER self;
  self.get_local();
  CONTAINER holder_a = self;
  // holder_a is the first child of the own container when level_down finds one; otherwise the copy
  // is reset to self and a holder is added.
  if (!holder_a.level_down()) {
    holder_a = self;
    holder_a.add_mode_3();
  }
  a.set_up(holder_a, "A");
  CONTAINER holder_b = a.holder;
  bool created = false;
  // holder_b is the sibling after holder_a; only a newly made holder is moved to z -1 and scaled
  // by 1.0004 on every axis.
  if (!holder_b.next()) {
    holder_b = a.holder;
    holder_b.add_mode_1();
    created = true;
    POSITION position;
    position.get_from_container(holder_b);
    position.set(0, 0, b_offset_z);
    SCALING scaling;
    scaling.get_from_container(holder_b);
    scaling.set(b_scaling, b_scaling, b_scaling);
  }
  b.set_up(holder_b, "B");
  current().selected.set_name(current_name);
  other().selected.set_name(other_name);
  preload_objects(preload);
  // The editor tree is refreshed only when holder_b was made.
  if (created) {
    GUI::container_set_open(self, 0);
    GUI::tree_editor_update();
  }
}

void toggle_plugin::swap() {
  a_is_current = !a_is_current;
  current().selected.set_name(current_name);
  other().selected.set_name(other_name);
}

void toggle_plugin::out() {
  const std::string path = current().director_path();
  zelutil::send_command(path + transition_director + " START REVERSE");
  // With auto_continue set, the object director also gets CONTINUE right after the reverse start.
  if (get_bool(data_, slots::auto_continue)) zelutil::send_command(path + object_director + " CONTINUE");
}

void toggle_plugin::in() {
  const std::string path = current().director_path();
  zelutil::send_command(path + transition_director + " START");
  zelutil::send_command(path + object_director + " START");
}

void toggle_plugin::switch_in() {
  // Swapping first makes in() start the placeholder that was other until now.
  swap();
  in();
}

void toggle_plugin::switch_in_preview() {
  // The outgoing transition goes to time 0 before the swap; the new current one is then shown at
  // preview_time and the scene rendered as a TARGA preview.
  zelutil::send_command(current().director_path() + transition_director + " SHOW 0");
  swap();
  const std::string path = current().director_path();
  zelutil::send_command(path + transition_director + " SHOW " + stop_tokens::time_text(preview_time));
  zelutil::send_command(path + object_director + " SHOW 0.5");
  zelutil::send_command(path + object_director + " SHOW $kestle1");
  zelutil::send_command("RENDERER PREVIEW " + scene_reference() + " TARGA");
}

void toggle_plugin::switch_without_animation() {
  zelutil::send_command(current().director_path() + transition_director + " SHOW 0");
  swap();
  // reload reads the stop points fresh, so the jump goes to the present end of the transition's
  // range.
  DirectorPoints transition(zelutil::get_container_name(current().holder) + transition_director);
  transition.reload();
  zelutil::send_command(current().director_path() + transition_director + " SHOW " +
                        stop_tokens::time_text(transition.range_end));
}

void toggle_plugin::clear_other() {
  if (!other().shows_empty_object()) other().select_as_other(other().empty_object);
}

void toggle_plugin::reset() {
  // Only current's two directors are set back to time 0.
  other().reset_to_empty(other_name);
  current().reset_to_empty(current_name);
  const std::string path = current().director_path();
  zelutil::send_command(path + transition_director + " SHOW 0.0");
  zelutil::send_command(path + object_director + " SHOW 0.0");
}

void toggle_plugin::director_command_on_other() {
  // An empty parameter sends the object director path followed by one space.
  zelutil::send_command(other().director_path() + object_director + " " +
                        get_text_or_empty(data_, slots::director_command));
}

void toggle_plugin::director_command_on_current() {
  zelutil::send_command(current().director_path() + object_director + " " +
                        get_text_or_empty(data_, slots::director_command));
}

void toggle_plugin::after_load() {
  // Each holder's own director and those of its direct children go to frame 0; a holder without
  // children skips the loop.
  for (placeholder* p : {&a, &b}) {
    p->delete_loaded_objects();
    CONTAINER c = p->holder;
    DIRECTOR director;
    if (c.get_director(director)) director.set_animation_frame(0);
    if (!c.level_down()) continue;
    do {
      if (c.get_director(director)) director.set_animation_frame(0);
    } while (c.next());
  }
}

std::string normalise_location(const std::string& location) {
  static const std::string prefix = "GEOM*";
  // rfind at position 0 tests the start: MyDir/MyLogo becomes GEOM*MyDir/MyLogo, while
  // GEOM*MyDir/MyLogo stays as is.
  return location.rfind(prefix, 0) == 0 ? location : prefix + location;
}

}  // namespace toggle
