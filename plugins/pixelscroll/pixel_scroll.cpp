/*
 * Moves its container across the output window in whole-pixel steps, one step per field, and keeps
 * all scroll progress inside the host's instance data block. Each entry point builds a
 * pixel_scroll over the block. The constructor copies the state out, and save() must be called
 * afterwards to write it back. Start and Prepare record the box corners, place the box just past
 * the exit edge and then just before the entry edge to measure the whole travel in pixels, and
 * park it at the scroll offset along that path. Each running field advances the reference pixel
 * and moves the container onto it through a scroll_view of the current camera. It stops once the
 * box is wholly out of the window and fires the armed trigger when its position is reached.
 */
#include "plugins/pixelscroll/pixel_scroll.h"

#include "plugins/pixelscroll/scroll_view.h"

#include "sdk/container.h"
#include "sdk/scene.h"
#include "sdk/system.h"
#include "sdk/transformation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace pixel_scroll {

namespace {

// The plugin type given to tkRegisterPluginType; the registration test expects 2.
constexpr int function_plugin_type = 2;
// Highest index of the four-entry Direction and Speed radios. Values read from the block are
// clamped into 0..last_choice.
constexpr int last_choice = 3;
// A window coordinate a hair below a pixel edge through rounding counts as on the edge.
constexpr float pixel_tolerance = 1e-3f;
// Offsets are stored as 0 to 100 and divided by this to give a fraction of the travel.
constexpr float percent = 100;

// The order must match the direction enum (up, down, left, right), because the radio's stored
// index is read as a direction. The null entry ends the list.
const char* direction_choices[] = {"Up", "Down", "Left", "Right", nullptr};
// Choice i moves 2*i+2 pixels per field through step_pixels, not the number on the label.
const char* speed_choices[] = {"1", "2", "3", "4", nullptr};

// Byte position of the private scroll_state after the parameter slots. The constructor and save()
// copy at this offset.
constexpr std::size_t state_offset = offsetof(saffel_block, state);

// Returns the centre of the pixel holding the coordinate. For example, 12.3 gives 12.5, and
// 11.9995 also gives 12.5 because the tolerance lifts it over the edge.
float pixel_centre(float window_coordinate) {
  return std::floor(window_coordinate + pixel_tolerance) + 0.5f;
}

bool vertical(int dir) { return dir == up || dir == down; }

// Any value other than up, down or left counts as right, so its opposite is left.
int opposite(int dir) {
  switch (dir) {
    case up: return down;
    case down: return up;
    case left: return right;
    default: return left;
  }
}

VECTOR3 own_position() {
  POSITION p;
  p.get_local();
  VECTOR3 v;
  p.get(&v.x, &v.y, &v.z);
  return v;
}

// Starts at unit scaling, which is returned if get writes nothing.
VECTOR3 own_scaling() {
  SCALING s;
  s.get_local();
  VECTOR3 v(1, 1, 1);
  s.get(&v.x, &v.y, &v.z);
  return v;
}

CONTAINER own_container() {
  CONTAINER c;
  c.get_local();
  return c;
}

// Depth first from c and its following siblings: each container, then its sub-containers.
bool find_named(CONTAINER c, const std::string& name, CONTAINER& found) {
  // Walks c and each later sibling and finishes a whole subtree before moving on. So a deeper
  // match under an earlier sibling wins over a later sibling with the same name.
  for (; c.valid(); c.next()) {
    const char* n = nullptr;
    // Containers with no name, or whose get_name fails, are not matched, but their children are
    // still searched.
    if (c.get_name(&n) && n && name == n) {
      found = c;
      return true;
    }
    // A copy is lowered so that c stays on its own level for next().
    CONTAINER child = c;
    child.level_down();
    if (child.valid() && find_named(child, name, found)) return true;
  }
  return false;
}

}  // namespace

// The eight projected corners plus the indices of the corners with the smallest and largest window
// x and y. Callers use these to pick the leading or trailing corner for a direction.
struct pixel_scroll::box {
  VECTOR3 window[8];
  int min_x = 0, max_x = 0, min_y = 0, max_y = 0;  // the corners that give each extreme
};

// Registration order fixes each parameter's slot index and follows the parameter enum that
// int_parameter and float_parameter read by. The buttons carry the button enum ids that
// exec_action switches on.
void register_plugin() {
  namespace n = pixel_scroll_names;
  tkRegisterPlugin(n::plugin);
  tkRegisterPluginFolder(n::folder);
  tkRegisterPluginType(function_plugin_type);
  tkRegisterParameterRadio(n::direction, n::direction, 0, direction_choices);
  tkRegisterParameterRadio(n::speed, n::speed, 0, speed_choices);
  tkRegisterParameterFloat(n::scroll_offset, n::scroll_offset, 0, 0, 100);
  tkRegisterParameterFloat(n::trigger_offset, n::trigger_offset, 0, 0, 100);
  // ScrollTime is computed and written by prepare(), in seconds for the full travel.
  tkRegisterParameterFloat(n::scroll_time, n::scroll_time, 0, 0, 10000);
  tkRegisterParameterBool(n::use_trigger, n::use_trigger, 0);
  tkRegisterParameterBool(n::use_director, n::use_director, 0);
  tkRegisterParameterString(n::command, n::command, "", n::command_width, n::command_max_length, "");
  tkRegisterPushButton(n::start, n::start, start_id);
  tkRegisterPushButton(n::pause, n::pause, pause_id);
  tkRegisterPushButton(n::resume, n::resume, continue_id);
  tkRegisterPushButton(n::prepare, n::prepare, prepare_id);
  tkRegisterTotalSize(static_cast<int>(sizeof(saffel_block)));
}

// Copies the state out of the block. Changes made by the methods stay in s_ until save().
pixel_scroll::pixel_scroll(void* data) : data_(static_cast<unsigned char*>(data)) {
  std::memcpy(&s_, data_ + state_offset, sizeof s_);
}

void pixel_scroll::save() const { std::memcpy(data_ + state_offset, &s_, sizeof s_); }

int pixel_scroll::step_pixels(int speed_choice) {
  // Choices 0..3 give 2, 4, 6 or 8 pixels. Out-of-range choices clamp, so 7 gives 8 and -1 gives
  // 2.
  return 2 * std::clamp(speed_choice, 0, last_choice) + 2;
}

int pixel_scroll::int_parameter(int index) const {
  std::int32_t v;
  // Each parameter sits at the start of its own zel_slot_size slot. memcpy reads it without
  // assuming alignment.
  std::memcpy(&v, data_ + index * zel_slot_size, sizeof v);
  return v;
}

float pixel_scroll::float_parameter(int index) const {
  float v;
  std::memcpy(&v, data_ + index * zel_slot_size, sizeof v);
  return v;
}

const char* pixel_scroll::command() const {
  const char* text = nullptr;
  // The string slot holds a pointer to the host's text, not the characters. A null pointer becomes
  // an empty command.
  std::memcpy(&text, data_ + command_index * zel_slot_size, sizeof text);
  return text ? text : "";
}

int pixel_scroll::direction() const { return std::clamp(int_parameter(direction_index), 0, last_choice); }
int pixel_scroll::step() const { return step_pixels(int_parameter(speed_index)); }

void pixel_scroll::init() {
  // Zeroing clears box_valid, so the first prepare() measures the box. The -1 values mark no
  // director container, no field yet and no reference corner.
  std::memset(&s_, 0, sizeof s_);
  s_.director_container = -1;
  s_.field_counter = -1;
  s_.run_state = never_run;
  s_.corner_index = -1;
}

void pixel_scroll::exec_action(int id) {
  switch (id) {
    case start_id:
      // Start always takes fresh corners, so a changed box is picked up.
      take_corners();
      prepare();
      // These must follow prepare(), which leaves the scroll stopped and disarmed.
      s_.run_state = running;
      s_.trigger_armed = 1;
      break;
    case pause_id:
      // Pause acts only on a running scroll and Continue only on a paused one, so neither can
      // start a never-run or prepared scroll.
      if (s_.run_state == running) s_.run_state = paused;
      break;
    case continue_id:
      if (s_.run_state == paused) s_.run_state = running;
      break;
    case prepare_id:
      // Re-measures and repositions; through prepare() this also stops any run in progress.
      take_corners();
      prepare();
      break;
    default: break;
  }
}

void pixel_scroll::changed(int index) {
  // Only ScrollOffset repositions at once. Other parameter changes leave the container where it
  // is.
  if (index == scroll_offset_index) prepare();
}

void pixel_scroll::take_corners() {
  float low[3], high[3];
  own_container().get_bounding_box(&low[0], &low[1], &low[2], &high[0], &high[1], &high[2]);
  // Corner k takes high or low on each axis from bit axis of k. For example, k=5 (binary 101) is
  // high x, low y, high z. Corners are in the container's own space.
  for (int k = 0; k < 8; ++k)
    for (int axis = 0; axis < 3; ++axis) s_.corners[k][axis] = (k >> axis) & 1 ? high[axis] : low[axis];
  s_.box_valid = 1;
}

pixel_scroll::box pixel_scroll::project_box(const scroll_view& view) const {
  const VECTOR3 position = own_position(), scaling = own_scaling();
  box b;
  for (int k = 0; k < 8; ++k) {
    const float* c = s_.corners[k];
    // A corner's parent-space point is the container position plus the corner scaled per axis.
    b.window[k] = view.project(position + VECTOR3(c[0] * scaling.x, c[1] * scaling.y, c[2] * scaling.z));
    // All four indices start at corner 0, which k=0 compares with itself, so after the loop each
    // names a corner holding that extreme.
    if (b.window[k].x < b.window[b.min_x].x) b.min_x = k;
    if (b.window[k].x > b.window[b.max_x].x) b.max_x = k;
    if (b.window[k].y < b.window[b.min_y].y) b.min_y = k;
    if (b.window[k].y > b.window[b.max_y].y) b.max_y = k;
  }
  return b;
}

// Reads the current local position and writes it back shifted by the given amount in parent space.
void pixel_scroll::move_container_by(float dx, float dy, float dz) {
  const VECTOR3 p = own_position();
  POSITION position;
  position.get_local();
  position.set(p.x + dx, p.y + dy, p.z + dz);
}

void pixel_scroll::place_at_start(int dir, const scroll_view& view) {
  // Twice: under perspective the first move can change which corner leads.
  for (int pass = 0; pass < 2; ++pass) {
    const box b = project_box(view);
    int k = 0;
    float x = 0, y = 0;
    // The leading corner goes onto the entry edge. For up, the highest corner goes onto y=0, so
    // the box sits just below the window. For down, the lowest corner goes onto the top edge. For
    // left, the leftmost corner goes onto the right edge. For right, the rightmost corner goes
    // onto x=0.
    switch (dir) {
      case up: k = b.max_y; x = b.window[k].x; y = 0; break;
      case down: k = b.min_y; x = b.window[k].x; y = static_cast<float>(view.height()); break;
      case left: k = b.min_x; x = static_cast<float>(view.width()); y = b.window[k].y; break;
      default: k = b.max_x; x = 0; y = b.window[k].y; break;
    }
    // Unprojecting at the corner's own window depth keeps its distance from the camera, so only
    // its window x or y changes.
    const VECTOR3 target = view.unproject(x, y, b.window[k].z);
    const VECTOR3 position = own_position(), scaling = own_scaling();
    const float* c = s_.corners[k];
    const VECTOR3 corner = position + VECTOR3(c[0] * scaling.x, c[1] * scaling.y, c[2] * scaling.z);
    move_container_by(target.x - corner.x, target.y - corner.y, target.z - corner.z);
    s_.reference[0] = target.x;
    s_.reference[1] = target.y;
    s_.reference[2] = target.z;
    // The second pass decides which corner becomes the reference.
    s_.corner_index = k;
  }
  // current is the window pixel centre of the reference, reprojected after the final move.
  const VECTOR3 w = view.project(VECTOR3(s_.reference[0], s_.reference[1], s_.reference[2]));
  s_.current[0] = pixel_centre(w.x);
  s_.current[1] = pixel_centre(w.y);
}

void pixel_scroll::place_at_pixel(float x, float y, const scroll_view& view) {
  const VECTOR3 reference(s_.reference[0], s_.reference[1], s_.reference[2]);
  // Flooring maps a pixel centre such as 12.5 back to its edge 12. The target stays on the
  // camera-facing plane through the old reference, so depth does not drift from step to step.
  const VECTOR3 target = view.on_facing_plane(std::floor(x), std::floor(y), reference);
  move_container_by(target.x - reference.x, target.y - reference.y, target.z - reference.z);
  s_.reference[0] = target.x;
  s_.reference[1] = target.y;
  s_.reference[2] = target.z;
}

void pixel_scroll::prepare() {
  // Corners are measured here only if none are stored; Start and Prepare always measure first.
  if (!s_.box_valid) take_corners();
  const CONTAINER own = own_container();
  const scroll_view view(own);
  const int dir = direction();
  // Placing for the opposite direction puts the box just past this direction's exit edge. The
  // position there is the end of the run.
  place_at_start(opposite(dir), view);
  const VECTOR3 end_position = own_position();
  // Then the real start, which also sets reference, corner_index and current for dir.
  place_at_start(dir, view);
  const VECTOR3 start_position = own_position();
  s_.start[0] = s_.current[0];
  s_.start[1] = s_.current[1];

  // The end is where the same reference corner lies with the box just beyond the exit edge,
  // so that start to end is the whole way the scroll travels.
  const VECTOR3 end_window = view.project(VECTOR3(s_.reference[0], s_.reference[1], s_.reference[2]) +
                                          (end_position - start_position));
  const int axis = vertical(dir) ? 1 : 0;
  const float start = s_.start[axis];
  // Travel is a whole number of pixels because both ends are pixel centres. For up, with a
  // 40-pixel-high box in a 576-pixel window, start 0.5 and end 616.5 give 616.
  const float travel = pixel_centre(axis == 1 ? end_window.y : end_window.x) - start;
  // With a travel of 616, ScrollOffset 50 places the reference 308 pixels along, and 100 places it
  // at the end.
  s_.current[axis] = start + travel * float_parameter(scroll_offset_index) / percent;
  s_.trigger[axis] = start + travel * float_parameter(trigger_offset_index) / percent;
  // The trigger shares the scroll's cross-axis pixel, so only the moving axis decides when it is
  // reached.
  s_.trigger[1 - axis] = s_.current[1 - axis];
  place_at_pixel(s_.current[0], s_.current[1], view);
  // A prepared scroll is stopped and disarmed; Start arms it afterwards.
  s_.field_counter = -1;
  s_.run_state = stopped;
  s_.trigger_armed = 0;

  float rate = 0;
  TARNAK::get_refreshrate(&rate);
  // Seconds for the full travel, whatever the offset. For example, 616 pixels at 4 per field and
  // 50 fields a second is 3.08. A refresh rate of zero or less gives 0.
  const float seconds = rate > 0 ? std::fabs(travel) / (static_cast<float>(step()) * rate) : 0;
  // Written straight into the ScrollTime slot, then pushed to the editor so the shown value
  // updates.
  std::memcpy(data_ + scroll_time_index * zel_slot_size, &seconds, sizeof seconds);
  GUI::container_editor_update(own);
}

void pixel_scroll::exec_per_field() {
  // Stopped, paused and never-run scrolls do not move.
  if (s_.run_state != running) return;
  ++s_.field_counter;
  const scroll_view view(own_container());
  const float s = static_cast<float>(step());
  switch (direction()) {
    // Window y grows upward, so up adds and down subtracts.
    case up: s_.current[1] += s; break;
    case down: s_.current[1] -= s; break;
    case left: s_.current[0] -= s; break;
    default: s_.current[0] += s; break;
  }
  place_at_pixel(s_.current[0], s_.current[1], view);
  // The stop is checked after the move, so the last step carries the box fully past the edge. The
  // trigger check still runs on that field.
  if (has_left_window(view)) s_.run_state = stopped;
  // Needs UseTrigger, an armed trigger and the trigger reached. fire_trigger disarms, so it fires
  // once per Start.
  if (int_parameter(use_trigger_index) && s_.trigger_armed && trigger_reached()) fire_trigger();
}

bool pixel_scroll::has_left_window(const scroll_view& view) const {
  const box b = project_box(view);
  switch (direction()) {
    // True only when the corner nearest the window has passed the exit edge, which means every
    // corner is outside. For up, that is the lowest corner above the top.
    case up: return b.window[b.min_y].y > static_cast<float>(view.height());
    case down: return b.window[b.max_y].y < 0;
    case left: return b.window[b.max_x].x < 0;
    default: return b.window[b.min_x].x > static_cast<float>(view.width());
  }
}

bool pixel_scroll::trigger_reached() const {
  switch (direction()) {
    // Reached once current is at or past the trigger in the direction of travel. With
    // TriggerOffset 0 this holds on the first running field.
    case up: return s_.trigger[1] <= s_.current[1];
    case down: return s_.current[1] <= s_.trigger[1];
    case left: return s_.current[0] <= s_.trigger[0];
    default: return s_.trigger[0] <= s_.current[0];
  }
}

void pixel_scroll::fire_trigger() {
  // Disarming comes first, so even a command that leads nowhere fires only once per Start.
  s_.trigger_armed = 0;
  if (!int_parameter(use_director_index)) {
    const char* answer = nullptr;
    // The command text goes to the host as it stands; the answer is not used.
    TARNAK::send_command(command(), &answer);
    return;
  }
  SCENE scene;
  scene.get_local();
  CONTAINER root, found;
  // With UseDirector the command text is a container name, looked up depth first from the scene
  // root. An unknown name does nothing.
  if (!scene.get_root(root) || !find_named(root, command(), found)) return;
  // Recorded even when that container has no valid director.
  s_.director_container = found.get_id();
  DIRECTOR director;
  found.get_director(director);
  if (director.valid()) director.start_animation();
}

}  // namespace pixel_scroll
