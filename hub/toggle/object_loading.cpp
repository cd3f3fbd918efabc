// Objects loaded into the placeholders and cached there, and what the toggle plug-in asks of
// the hub a loaded object carries: its stop points, whether to continue, its video channel.
#include "hub/toggle/toggle_plugin.h"
#include "hub/toggle/toggle_registration.h"
#include "hub/toggle/transitions.h"
#include "sdk/function.h"
#include "sdk/geometry.h"
#include "sdk/zelutil.h"

#include <boost/lexical_cast.hpp>

#include <iostream>

namespace toggle {

namespace {

// Name of the function looked up on loaded objects; the command paths below spell it out as well.
constexpr char hub_plugin[] = "Elmora";
constexpr char ignore_director[] = "ignore";
constexpr char current_object[] = "$current$object";
constexpr char other_object[] = "$other$object";
constexpr char line_breaks[] = "\r\n";
constexpr char blanks[] = " \t\r\n";
constexpr char comment = '#';
// The cancel_continues value that suppresses the continue.
constexpr int filtered = 1;

// A container after the placeholder's empty object, tied to "ignore", inactive, asked to load
// the object.
CONTAINER load_into(const placeholder& p, const std::string& location) {
  CONTAINER c = p.empty_object;
  c.add_mode_1();
  // The new container stays inactive and tied to "ignore" until select_as_other ties it to the
  // object director and activates it.
  assign_director(c, ignore_director);
  c.set_active(0);
  // Setting GEOM to the location makes the host load that object into the container.
  zelutil::send_command(reference(c) + "*GEOM SET " + location);
  return c;
}

}  // namespace

void toggle_plugin::load(const std::string& location) {
  // Both caches gain their entries together, so a hit in a's cache means the location is already
  // in both placeholders.
  if (a.cache.count(location)) return;
  CONTAINER in_a = load_into(a, location);
  GEOMETRY geometry;
  // The object goes into a first and is checked there; a location that does not load deletes that
  // container, adds nothing to either cache and is so tried again on the next request, and b gets
  // a container only after a succeeded.
  if (!in_a.get_geometry(geometry) || !geometry.valid()) {
    in_a.delete_container();
    std::clog << "Not a valid geometry: " << location << "\n";
    return;
  }
  CONTAINER in_b = load_into(b, location);
  a.cache[location] = in_a;
  b.cache[location] = in_b;
}

void toggle_plugin::preload_objects(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    // A line ends at '\r' or '\n'; "\r\n" leaves an empty line between the two, which the blank
    // check below skips.
    std::size_t end = text.find_first_of(line_breaks, at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    // Stepping past the break; after the last line at reaches or passes the size and the loop
    // ends.
    at = end + 1;
    std::size_t first = line.find_first_not_of(blanks);
    if (first == std::string::npos) continue;
    // Trims blanks at both ends, so "  GEOM*A  " becomes "GEOM*A"; lines then starting with '#'
    // are skipped.
    line = line.substr(first, line.find_last_not_of(blanks) - first + 1);
    if (line[0] == comment) continue;
    load(normalise_location(line));
  }
}

void toggle_plugin::object_changed() {
  placeholder& p = other();
  // Without a valid empty object in the other placeholder nothing is loaded and no command is
  // sent.
  if (!p.empty_object.valid()) {
    std::clog << "Toggle: 'other' is invalid.  Can't create geometry\n";
    return;
  }
  const std::string object = get_text_or_empty(data_, slots::object);
  // An empty object text shows the empty object again, unless it is already shown, without any
  // SHOW, stop or video command.
  if (object.empty()) {
    if (!p.shows_empty_object()) p.select_as_other(p.empty_object);
    return;
  }
  // Sets the other placeholder's object director to time 0.0 before its object changes.
  zelutil::send_command(p.director_path() + "O SHOW 0.0");
  // Stops of the object now shown as other are removed before it is replaced; the call with false
  // after the selection restores those of the new object.
  stop_point_command(true);
  const bool video = get_bool(data_, slots::controls_video);
  // The channel is stopped before the new object is selected and handed to its hub only after.
  if (video) video_stop(p);
  const std::string location = normalise_location(object);
  load(location);
  auto cached = p.cache.find(location);
  // A location that did not load leaves the selection as it was.
  if (cached == p.cache.end() || !cached->second.valid()) return;
  p.select_as_other(cached->second);
  if (video) video_hand_off(p);
  stop_point_command(false);
}

void toggle_plugin::carry_on() {
  CONTAINER object;
  object.get_by_name(current_object);
  if (object.valid()) {
    // Asks the hub function of the current object for its cancel_continues value.
    std::string answer = zelutil::send_query(scene_reference() + "*TREE*" + reference(object) +
                                             "*FUNCTION*Elmora*cancel_continues GET");
    try {
      // Only the number 1 suppresses the continue; any other number, or an answer that is not a
      // number, lets CONTINUE go out.
      if (boost::lexical_cast<int>(answer) == filtered) return;
    } catch (const boost::bad_lexical_cast&) {
      // Not a number: nothing filters the continue.
    }
  }
  // Without a current object no query is sent and the continue goes straight to the current
  // placeholder's object director.
  zelutil::send_command(current().director_path() + "O CONTINUE");
}

void toggle_plugin::stop_point_command(bool remove) {
  // With manage_stops off neither a command nor a log line is produced.
  if (!get_bool(data_, slots::manage_stops)) return;
  CONTAINER object;
  object.get_by_name(other_object);
  if (!object.valid()) return;
  FUNCTION hub;
  // An object without the hub function gets no command, only a log line.
  if (!object.get_function(hub, hub_plugin)) {
    std::clog << "Toggle: No Elmora found on merged object.\n";
    return;
  }
  zelutil::send_command(scene_reference() + "*TREE*" + reference(object) + "*FUNCTION*Elmora*" +
                        (remove ? "remove_stops" : "restore_stops") + " INVOKE");
}

void toggle_plugin::video_stop(const placeholder& p) {
  zelutil::send_command("RENDERER*TARGA3200*CHANNEL*" + p.video_channel + "*CLIP_CONTROL STOP");
}

void toggle_plugin::video_hand_off(const placeholder& p) {
  // Walks from the selected container downward with level_down_2 and hands the channel to the
  // first container holding a valid hub function, so a hub below the object's top is found too.
  for (CONTAINER c = p.selected; c.valid(); c.level_down_2()) {
    FUNCTION hub;
    if (c.get_function(hub, hub_plugin) && hub.valid()) {
      zelutil::send_command(reference(c) + "*FUNCTION*Elmora*in SET ON _video_channel SET " + p.video_channel);
      return;
    }
  }
  // Logs the plug-in's own container path when no container below holds a hub.
  std::clog << "Elmora not found for: " << zelutil::local_container_path() << "\n";
}

}  // namespace toggle
