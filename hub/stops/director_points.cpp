/*
 * Builds a DirectorPoints record from host answers. The constructor asks for one director's event
 * list, and reload scans the whole stage's director data for the same name to read its object id,
 * time range and events. Both split answers with stop_tokens and read events as "id time kind"
 * triples. Each boost lexical cast failure is turned into the bad-cast text, so callers catch
 * std::runtime_error alone.
 */
#include "hub/stops/director_points.h"

#include "hub/stops/stop_tokens.h"

#include "sdk/scene.h"
#include "sdk/system.h"
#include "sdk/zelutil.h"

#include <boost/lexical_cast.hpp>

#include <stdexcept>

namespace {

constexpr char scene_not_valid[] = "Current scene is not valid.";
constexpr char invalid_data[] = "Invalid director data.";
constexpr char bad_cast[] = "Parsing of stop points failed. Bad lexical cast.";
constexpr char error_answer[] = "ERROR";
constexpr char director_word[] = "DIRECTOR";
constexpr char opening_brace[] = "{";
constexpr char closing_brace[] = "}";
constexpr int stop_kind = 0;
// In the director data a later director's name stands three tokens after "DIRECTOR".
constexpr std::size_t name_after_director = 3;

std::runtime_error not_defined(const std::string& name) {
  return std::runtime_error("Director " + name + " is not defined.");
}

std::string scene_reference() {
  SCENE scene;
  scene.get_local();
  if (!scene.valid()) throw std::runtime_error(scene_not_valid);
  return "#" + std::to_string(scene.get_id());
}

// A token by position; running out of tokens is malformed data, never a read past the end.
const std::string& token_at(const std::vector<std::string>& tokens, std::size_t at) {
  if (at >= tokens.size()) throw std::runtime_error(invalid_data);
  return tokens[at];
}

}  // namespace

DirectorPoints::DirectorPoints(const std::string& director_name) : name(director_name) {
  std::string command = "1 " + scene_reference() + "*STAGE*DIRECTOR*" + name + "*EVENT GET";
  const char* answer = nullptr;
  TARNAK::send_command(command.c_str(), &answer);
  std::vector<std::string> tokens = stop_tokens::split(answer ? answer : "");
  // A lone "ERROR" has one token and counts as invalid data, not as an unknown director.
  if (tokens.size() < 2) throw std::runtime_error(invalid_data);
  if (tokens[0] == error_answer) throw not_defined(name);
  try {
    // Index 1 skips the opening "{".
    read_events(tokens, 1);
  } catch (const boost::bad_lexical_cast&) {
    throw std::runtime_error(bad_cast);
  }
}

void DirectorPoints::reload() {
  std::vector<std::string> tokens = stop_tokens::split(
      zelutil::send_query(scene_reference() + "*STAGE*ANIMATION GET_DIRECTOR_DATA"));
  std::size_t at = 0;
  // Checks token 0 for the name, then jumps from each "DIRECTOR" to the token three later. In
  // "Default #3 { } { } DIRECTOR 2 NAME Canned #8 ..." the search moves from 0 to 9. Running out
  // first, empty data included, means the director is not defined.
  while (at >= tokens.size() || tokens[at] != name) {
    std::size_t next = at + 1;
    while (next < tokens.size() && tokens[next] != director_word) ++next;
    if (next >= tokens.size() || next + name_after_director >= tokens.size()) throw not_defined(name);
    at = next + name_after_director;
  }
  try {
    const std::string& reference = token_at(tokens, at + 1);
    // Drops the "#" of "#8" and reads 8.
    id = stop_tokens::to_int(reference.substr(reference.empty() ? 0 : 1));
    found = true;
    at += 3;  // past the name, the reference and the time group's "{"
    // An empty time group "{ }" leaves the range at 0 and 0; stepping 2 passes its "}" and the
    // events' "{".
    if (token_at(tokens, at) == closing_brace) {
      range_begin = range_end = 0;
      at += 2;
    } else {
      // With "{ 1 2 3 } { 5 6 1 }" the range is 1 to 2, and the extra 3 is skipped up to "}".
      // Events then start at 5, giving one tag.
      range_begin = stop_tokens::to_float(tokens[at]);
      range_end = stop_tokens::to_float(token_at(tokens, at + 1));
      at += 2;
      while (token_at(tokens, at) != closing_brace) ++at;
      at += 2;
    }
    tags.clear();
    stops.clear();
    read_events(tokens, at);
  } catch (const boost::bad_lexical_cast&) {
    throw std::runtime_error(bad_cast);
  }
}

void DirectorPoints::read_events(const std::vector<std::string>& tokens, std::size_t at) {
  while (at < tokens.size() && tokens[at] != closing_brace) {
    int event = stop_tokens::to_int(tokens[at]);
    float time = stop_tokens::to_float(token_at(tokens, at + 1));
    int kind = stop_tokens::to_int(token_at(tokens, at + 2));
    at += 3;
    // Kind 0 is a stop; 1, 7 or any other kind becomes a tag.
    if (kind == stop_kind)
      stops.emplace_back(event, time);
    else
      tags.emplace_back(event, time);
  }
}
