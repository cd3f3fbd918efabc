// The hub's stop-point management. An object designed in a scene of its own keeps its stop and
// tag points on the director "Default"; merged into a toggle placeholder, its animation runs on
// the placeholder's object director instead. Store writes the points of "Default" into `stops`,
// restore creates them on the placeholder's director, remove deletes that director's points.
#include "hub/elmora/stop_points.h"

#include "hub/elmora/elmora_parameters.h"
#include "hub/elmora/own_parameters.h"
#include "hub/elmora/redirector.h"
#include "hub/elmora/stops_text.h"
#include "hub/elmora/toggle_error.h"
#include "hub/stops/director_points.h"
#include "sdk/container.h"
#include "sdk/scene.h"
#include "sdk/zelutil.h"

#include <boost/lexical_cast.hpp>

#include <iostream>
#include <set>
#include <stdexcept>
#include <tuple>

namespace elmora {

namespace {

constexpr char default_director[] = "Default";
constexpr char object_director_suffix[] = "O";
constexpr char function_not_valid[] = "Function not valid!\n";
constexpr char unable_to_serialize[] = "Unable to serialize stop points.\n";
constexpr char parsing_failed[] = "Elmora: parsing of stop points failed.\n";
constexpr char unable_to_restore[] = "Unable to restore stops: ";
constexpr char scene_not_valid[] = "Current scene is not valid.";
constexpr char no_valid_parent[] = "No valid parent found, container path is: ";
constexpr char no_container_name[] = "Cannot get container name.";

// The object director of the toggle placeholder that holds the merged object the hub sits in:
// up to the top of the object, out to the container that loaded it, up to the placeholder.
std::string placeholder_director() {
  CONTAINER container;
  container.get_local();
  bool found = container.valid() != 0;
  if (found) {
    for (CONTAINER up = container; up.level_up() && up.valid();) container = up;
    found = container.level_up_2() && container.valid() && container.level_up() && container.valid();
  }
  if (!found) throw invalid_container(no_valid_parent + zelutil::local_container_path());
  std::string name;
  try {
    name = zelutil::get_container_name(container);
  } catch (const zelutil::name_lookup_failure&) {
  }
  if (name.empty()) throw invalid_container(no_container_name);
  return name + object_director_suffix;
}

// The points a director has, as (kind, time, name); a director that cannot be read has none.
typedef std::set<std::tuple<bool, float, std::string>> point_set;
point_set points_of(const std::string& director) {
  point_set have;
  try {
    DirectorPoints points(director);
    for (StopPoint& p : points.stops) have.emplace(true, p.time, p.get_name());
    for (TagPoint& p : points.tags) have.emplace(false, p.time, p.get_name());
  } catch (const std::runtime_error&) {
  }
  return have;
}

SCENE local_scene() {
  SCENE scene;
  scene.get_local();
  if (!scene.valid()) throw std::runtime_error(scene_not_valid);
  return scene;
}

}  // namespace

void store_stop_points(redirector& runner) {
  try {
    DirectorPoints points(default_director);
    std::string text;
    for (std::size_t i = 0; i < points.stops.size(); ++i)
      text += (i ? "," : "") + stops_text_point(points.stops[i].time, points.stops[i].get_name());
    text += ";";
    for (std::size_t i = 0; i < points.tags.size(); ++i)
      text += (i ? "," : "") + stops_text_point(points.tags[i].time, points.tags[i].get_name());

    // With several hubs on one container the host's first one is not necessarily this one:
    // the points go to the hub that runs the operation, as its results do.
    if (!runner.own_container().valid()) return;
    FUNCTION hub = runner.own_function();
    if (!hub.valid()) {
      std::clog << function_not_valid;
      return;
    }
    own_parameter_records& records = own_parameters();
    records.stops.set_string(text.c_str());
    hub.set_params(records.stops);
  } catch (const boost::bad_lexical_cast&) {
    std::clog << unable_to_serialize;
  } catch (const std::runtime_error& e) {
    std::clog << e.what() << "\n";
  }
}

void restore_stop_points(redirector& hub, bool by_message) {
  std::string director;
  try {
    director = placeholder_director();
  } catch (const invalid_container&) {
    if (by_message) throw;
    director = default_director;
  }
  try {
    const std::string scene = "#" + std::to_string(local_scene().get_id());
    std::vector<stored_point> points;
    try {
      parse_stops_text(get_text_or_empty(hub.data(), slots::stops), points);
    } catch (const invalid_data&) {
      std::clog << parsing_failed;
    }
    // Restoring again must not give the director each point twice (the next store would
    // write them twice as well).
    point_set have = points_of(director);
    for (const stored_point& p : points) {
      if (!have.emplace(p.stop, p.time, p.name).second) continue;
      if (p.stop) {
        StopPoint point(-1, p.time);
        point.name = p.name;
        point.add_event(scene, director);
      } else {
        TagPoint point(-1, p.time);
        point.name = p.name;
        point.add_event(scene, director);
      }
    }
  } catch (const std::runtime_error& e) {
    std::clog << unable_to_restore << e.what() << "\n";
  }
}

void remove_stop_points(redirector&) {
  const std::string director = placeholder_director();
  try {
    DirectorPoints points(director);
    const std::string prefix =
        zelutil::object_reference(local_scene()) + "*STAGE*DIRECTOR*" + director + "*KEY*#";
    for (const StopPoint& p : points.stops) zelutil::send_command(prefix + std::to_string(p.id) + " DELETE");
    for (const TagPoint& p : points.tags) zelutil::send_command(prefix + std::to_string(p.id) + " DELETE");
  } catch (const boost::bad_lexical_cast&) {
    std::clog << unable_to_serialize;
  } catch (const std::runtime_error& e) {
    std::clog << e.what() << "\n";
  }
}

}  // namespace elmora
