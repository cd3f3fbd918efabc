#pragma once
// The instance of the toggle plug-in: two placeholders below the plug-in's own container, one
// current (showing) and one other (waiting to be shown). Objects are loaded into the other one;
// a switch runs the transition animations and swaps the roles.
#include "hub/toggle/placeholder.h"

#include <string>

namespace toggle {

class toggle_plugin {
 public:
  // data: the instance data block, from which the parameters are read.
  explicit toggle_plugin(void* data);

  // Sets up both placeholders (making what is missing), deletes every loaded object and loads
  // the objects of the preload text.
  void initialise(const std::string& preload);

  // ---- push buttons ----
  void out();
  void in();
  void switch_in();
  void switch_in_preview();
  void switch_without_animation();
  void clear_other();
  void reset();
  void director_command_on_other();
  void director_command_on_current();
  // Action keys of the own function around the own director's stop points; failures go to
  // the editor.
  void default_keyframes();
  void delete_default_keyframes();
  // Continues the current object's director unless the current object's hub filters it.
  void carry_on();

  // The object parameter changed: loads the object into both placeholders when needed and
  // shows it in the other one.
  void object_changed();
  // Before the instance goes: the action keys, the animations made and the four directors.
  void clean_up();
  // After a scene load: every director of the placeholders back to frame 0.
  void after_load();

  placeholder& current() { return a_is_current ? a : b; }
  placeholder& other() { return a_is_current ? b : a; }

  CONTAINER own;
  placeholder a, b;
  bool a_is_current = true;

 private:
  void swap();
  void load(const std::string& location);
  void preload_objects(const std::string& text);
  // remove: "remove_stops", else "restore_stops", invoked on the hub of "$other$object".
  void stop_point_command(bool remove);
  void video_stop(const placeholder& p);
  void video_hand_off(const placeholder& p);
  void own_director();
  void create_key(const std::string& channel, float time, const char* direction);

  void* data_;
};

// "GEOM*" in front of a location that does not start with it.
std::string normalise_location(const std::string& location);

}  // namespace toggle
