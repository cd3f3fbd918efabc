#pragma once
// One of the toggle plug-in's two placeholders: a holder container below the plug-in's own
// container with its generated name, its empty object (first sub-container, no object loaded),
// the sub-container shown, the video channel it stands for and the objects loaded into it.
#include "sdk/container.h"

#include <map>
#include <string>

namespace toggle {

struct placeholder {
  CONTAINER holder;
  std::string name;  // the directors are name + "X" (transition) and name + "O" (objects)
  CONTAINER empty_object;
  CONTAINER selected;  // named "current" or "other"; deselected ones "inactive"
  std::string video_channel;
  std::map<std::string, CONTAINER> cache;  // normalised object location -> its container

  // Takes h as holder, names it with the suffix ("A" or "B"), gives it a crossfade, makes sure
  // it has its empty object on the object director, and deletes every loaded object.
  void set_up(const CONTAINER& h, const std::string& suffix);
  // The objects loaded before go (they are loaded again on demand), except those in the cache
  // and the one selected; what the designer put into the placeholder stays. A scene that is
  // loaded again merges the objects of its containers only after the plug-in above them has
  // started: the set-up cannot tell them yet, and the load's end runs this again.
  void delete_loaded_objects();
  void deselect();
  void select_as_other(const CONTAINER& container);
  // Shows the empty object again, named n.
  void reset_to_empty(const std::string& n);
  // The path of the holder's directors as the host names the holder now, without "X" or "O".
  std::string director_path() const;

  bool shows_empty_object() const { return selected.get_id() == empty_object.get_id(); }
};

// The generated name: the names of parent and its ancestors, each followed by ",", until the
// text holds 20 characters or more, its last 20 characters, then the suffix.
std::string placeholder_name(const CONTAINER& parent, const std::string& suffix);

}  // namespace toggle
