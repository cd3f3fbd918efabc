// The action keys the toggle plug-in lays on its own director around the director's stop
// points, and the clean-up when the plug-in goes.
#include "hub/stops/director_points.h"
#include "hub/toggle/toggle_plugin.h"
#include "hub/toggle/toggle_registration.h"
#include "hub/toggle/transitions.h"
#include "sdk/animation.h"
#include "sdk/scene.h"
#include "sdk/system.h"
#include "sdk/zelutil.h"

#include <boost/lexical_cast.hpp>

#include <stdexcept>

namespace toggle {

namespace {

// How far before and after a stop point its action keys lie, in seconds.
constexpr float key_offset = 0.02f;
// Channel names on the plug-in's function; the action keys of default_keyframes go on the first
// two.
constexpr char switch_in_channel[] = "switch_in";
constexpr char out_channel[] = "out";
constexpr char switch_channel[] = "switch";
constexpr char normal[] = "NORMAL";
constexpr char reverse[] = "REVERSE";
// The error texts shown in the editor when the keyframes cannot be laid.
constexpr char no_stop_points[] = "No stop points defined.";
constexpr char stop_points_not_named[] = "Stop points not named.";
constexpr char protocol_error[] = "Error during parsing of zel forge protocol.";

FUNCTION own_function(const CONTAINER& own) {
  FUNCTION function;
  own.get_function(function, names::plugin);
  return function;
}

}  // namespace

// Makes sure a director named after the plug-in's own container exists and points it at that
// container.
void toggle_plugin::own_director() {
  CONTAINER self;
  self.get_local();
  const std::string name = zelutil::get_container_name(self);
  ensure_director(name);
  zelutil::send_command(director_path(name) + "*OBJECT SET " + zelutil::object_reference(self));
}

// Adds one key at the given time to a named channel of the own function, creating the channel if
// needed, then sets its direction by command; the own director is ensured on every call.
void toggle_plugin::create_key(const std::string& channel_name, float time, const char* direction) {
  CONTAINER self;
  self.get_local();
  FUNCTION function = own_function(self);
  own_director();
  CHANNEL channel = zelutil::get_or_create_function_channel(function, channel_name);
  KEYFRAME key;
  channel.create_keyframe(time, 0, key);
  zelutil::send_command(reference(key) + "*DIRECTION SET " + direction);
}

void toggle_plugin::default_keyframes() {
  try {
    CONTAINER self;
    self.get_local();
    DirectorPoints points(zelutil::get_container_name(self));
    // Both checks run before own_director, so a scene with no stop points or unnamed ones gets no
    // director from this method.
    if (points.stops.empty()) throw std::runtime_error(no_stop_points);
    for (StopPoint& stop : points.stops)
      if (stop.get_name().empty()) throw std::runtime_error(stop_points_not_named);
    own_director();
    // Cannot wrap below zero because an empty list was rejected above.
    const std::size_t last = points.stops.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
      const float t = points.stops[i].time;
      // The first stop gets only keys after it; with one stop, i is both 0 and last and gets keys
      // on both sides.
      if (i == 0) {
        create_key(switch_in_channel, t + key_offset, reverse);
        create_key(out_channel, t + key_offset, normal);
      }
      // Middle stops get a key on each side of the stop on both channels.
      if (i > 0 && i < last) {
        create_key(switch_in_channel, t - key_offset, normal);
        create_key(switch_in_channel, t + key_offset, reverse);
        create_key(out_channel, t - key_offset, reverse);
        create_key(out_channel, t + key_offset, normal);
      }
      if (i == last) {
        create_key(switch_in_channel, t - key_offset, normal);
        create_key(out_channel, t - key_offset, reverse);
      }
    }
    // Makes sure the switch channel exists even though it gets no keys.
    zelutil::get_or_create_function_channel(own_function(self), switch_channel);
  } catch (const boost::bad_lexical_cast&) {
    GUI::send_error_msg(protocol_error);
  } catch (const std::runtime_error& e) {
    GUI::send_error_msg(e.what());
  }
}

// Does nothing when no director is named after the own container; otherwise the keys of the three
// channels are cleared and the channels kept.
void toggle_plugin::delete_default_keyframes() {
  CONTAINER self;
  self.get_local();
  DIRECTOR director;
  if (!zelutil::find_director(zelutil::get_container_name(self), director)) return;
  FUNCTION function = own_function(self);
  for (const char* name : {out_channel, switch_in_channel, switch_channel}) {
    CHANNEL channel = zelutil::get_function_channel(function, name);
    if (channel.valid()) channel.clear();
  }
}

// Without a scene or a stage nothing is removed.
void toggle_plugin::clean_up() {
  SCENE scene;
  scene.get_local();
  if (!scene.valid()) return;
  STAGE stage;
  scene.get_stage(stage);
  if (!stage.valid()) return;
  delete_default_keyframes();

  // Deletes the animation a container's query names, if the answer is an object reference.
  auto delete_animation = [](const CONTAINER& c) {
    if (!c.valid()) return;
    std::string animation = zelutil::send_query(reference(c) + "*ANIMATION GET");
    // Only an object reference may start the command; an error text would make it another.
    if (is_object_reference(animation)) zelutil::send_command(animation + " DELETE");
  };
  CONTAINER holder = a.holder;
  // At most two holders, a and then b, each with its animation and the animations of every object
  // below it.
  for (int n = 0; n < 2 && holder.valid(); ++n) {
    delete_animation(holder);
    CONTAINER below = holder;
    if (below.level_down()) {
      do delete_animation(below);
      while (below.next());
    }
    holder.next();  // the holder of b stands after the holder of a
  }

  std::string path;
  try {
    // The directors' base path is taken from the current holder's director path.
    path = current().director_path();
  } catch (const zelutil::name_lookup_failure&) {
    return;  // a holder without a name has no directors of ours
  }
  path = path.substr(0, path.size() - 2);  // without "," and the suffix letter
  // Deletes all four directors by query; one that is missing does not stop the others.
  for (const char* director : {",AX", ",BX", ",AO", ",BO"}) zelutil::send_query(path + director + " DELETE");
}

}  // namespace toggle
