/*
 * Builds host command texts that animate containers and tie them to directors on the scene's
 * stage. Objects are addressed by "#" and their id, and a property is set and keyed at times 0 and
 * 1 through key_update. transition then hands the location to a director that ensure_director adds
 * when missing, and assign_director and crossfade are both built on it.
 */
#include "hub/toggle/transitions.h"

#include "sdk/scene.h"
#include "sdk/system.h"
#include "sdk/zelutil.h"

#include <cctype>

namespace toggle {

namespace {

constexpr char position_property[] = "TRANSFORMATION*POSITION";
constexpr char away[] = "0 0 1";
constexpr char in_place[] = "0 0 0";
constexpr char alpha_function[] = "*ALPHA SET ALPHA*Alpha";
constexpr char alpha_property[] = "ALPHA*ALPHA";
constexpr char transparent[] = "0";
constexpr char opaque[] = "100.0";
constexpr char animation_word[] = "ANIMATION";

}  // namespace

std::string scene_reference() {
  SCENE scene;
  scene.get_local();
  // A scene with id 42 gives #42.
  return "#" + std::to_string(scene.get_id());
}

std::string director_path(const std::string& director) {
  return scene_reference() + "*STAGE*DIRECTOR*" + director;
}

std::string reference(const OBJECT& object) { return "#" + std::to_string(object.get_id()); }

bool is_object_reference(const std::string& answer) {
  // #17 passes; # alone, 17 and #1a do not.
  if (answer.size() < 2 || answer[0] != '#') return false;
  for (std::size_t i = 1; i < answer.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(answer[i]))) return false;
  return true;
}

void ensure_director(const std::string& name) {
  DIRECTOR director;
  if (zelutil::find_director(name, director)) return;
  SCENE scene;
  scene.get_local();
  SCENE::add_director(scene, name.c_str());
  zelutil::find_director(name, director);
}

void key_update(const std::string& location, int time) {
  zelutil::send_command(location + "*ANIMATION" + "*KEY UPDATE " + std::to_string(time));
}

void transition(const std::string& location, const std::string& property, const std::string& value_0,
                const std::string& value_1, const std::string& director) {
  zelutil::send_command(location + "*" + property + " SET " + value_0);
  key_update(location, 0);
  zelutil::send_command(location + "*" + property + " SET " + value_1);
  key_update(location, 1);
  ensure_director(director);
  zelutil::send_command(director_path(director) + "*OBJECT SET " + location);
}

std::string director_name(const CONTAINER& container) {
  DIRECTOR assigned;
  if (!container.get_director(assigned)) return std::string();
  const char* name = nullptr;
  assigned.get_name(&name);
  return name ? name : std::string();
}

void assign_director(const CONTAINER& container, const std::string& director) {
  // Already tied to this director means nothing is keyed. Otherwise position is keyed at 0 0 1 for
  // time 0 and 0 0 0 for time 1, and key 0 is then updated with the current 0 0 0, so both keys
  // rest in place.
  if (director_name(container) == director) return;
  const std::string location = reference(container);
  transition(location, position_property, away, in_place, director);
  key_update(location, 0);
}

void crossfade(const CONTAINER& holder, const std::string& director) {
  const char* answer = nullptr;
  const std::string query = "1 " + reference(holder) + "*PROPERTIES GET";
  TARNAK::send_command(query.c_str(), &answer);
  // An answer containing ANIMATION counts as animated and leaves the holder untouched; a null
  // answer goes on to the crossfade.
  if (answer && std::string(answer).find(animation_word) != std::string::npos) return;
  const std::string location = reference(holder);
  zelutil::send_command(location + alpha_function);
  // Alpha runs from 0 at time 0 to 100.0 at time 1, after which the director is shown at its
  // beginning.
  transition(location, alpha_property, transparent, opaque, director);
  zelutil::send_command(director_path(director) + " SHOW BEGIN");
}

}  // namespace toggle
