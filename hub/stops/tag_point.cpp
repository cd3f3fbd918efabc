/*
 * Sends host commands for single director events: creating an event at the point's time with a
 * kind, naming it, and reading an event's name from its data. Names are fetched lazily through
 * get_name, so a point copied before the first read asks the host on its own.
 */
#include "hub/stops/tag_point.h"

#include "hub/stops/stop_tokens.h"

#include "sdk/system.h"
#include "sdk/zelutil.h"

#include <cctype>
#include <stdexcept>

namespace {

constexpr char tag_kind[] = " TAG";
constexpr char stop_kind[] = " STOP";
constexpr char unnamed[] = "unnamed";
// The event data answers "{", the time, the kind, the name when there is one, and "}".
constexpr std::size_t name_token = 3;
constexpr char closing_brace[] = "}";

// "#" and decimal digits, and nothing else.
bool is_object_reference(const std::string& text) {
  // "#" alone or "#12a" is rejected; "#12" passes.
  if (text.size() < 2 || text[0] != '#') return false;
  for (std::size_t i = 1; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

}  // namespace

TagPoint::TagPoint(int id, float time) : id(id), time(time) {}

void TagPoint::add_event(const std::string& scene_reference, const std::string& director_name) {
  add_event_of_kind(scene_reference, director_name, tag_kind);
}

void StopPoint::add_event(const std::string& scene_reference, const std::string& director_name) {
  add_event_of_kind(scene_reference, director_name, stop_kind);
}

void TagPoint::add_event_of_kind(const std::string& scene_reference,
                                 const std::string& director_name, const char* kind) {
  std::string event = zelutil::send_query(scene_reference + "*STAGE*DIRECTOR*" + director_name +
                                          "*EVENT ADD " + stop_tokens::time_text(time) + kind);
  // The answer starts the next command, so an error text must not.
  if (!is_object_reference(event))
    throw std::runtime_error("Cannot create event on director " + director_name + ".");
  // get_name queries the host with this point's id when the name is still empty.
  zelutil::send_command(event + "*NAME SET " + get_name());
}

const std::string& TagPoint::get_name() {
  // A host giving no name leaves it empty, so every call asks again.
  if (name.empty()) read_name();
  return name;
}

void TagPoint::read_name() {
  const char* answer = nullptr;
  std::string command = "1 #" + std::to_string(id) + "*DATA GET";
  TARNAK::send_command(command.c_str(), &answer);
  std::vector<std::string> tokens = stop_tokens::split(answer ? answer : "");
  // For "{ 1.5 0 stop1 }" index 3 holds "stop1"; an unnamed event has "}" there and the name stays
  // empty.
  if (tokens.size() > name_token && tokens[name_token] != closing_brace) name = tokens[name_token];
}

std::ostream& operator<<(std::ostream& out, TagPoint& point) {
  const std::string& name = point.get_name();
  return out << "[" << point.time << "," << (name.empty() ? unnamed : name) << "]";
}
