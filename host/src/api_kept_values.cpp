// Host command paths that deliverable plug-ins send and that nothing in the simulator acts on:
// the host keeps what they set and answers it back. The shape viewer's "<c>*EXPERT SET
// EXPERT*Expert" (gives the container its expert settings) and "<c>*EXPERT*BACKSIDE SET 1", the
// clip names of director keyframes ("RENDERER*STAGE*DIRECTOR*<d>*KEY*$<k>*CLIPNAME", also
// "...*AUDIO*<n>*KEY*$<k>*CLIPNAME"), and a scene's own transformation ("<scene>*TRANSFORMATION
// *POSITION", ROTATION and SCALING, three numbers). Device parameters ("DEVICE*10*PARAMETER*x")
// are kept with the configuration values.
#include "zelhost/host.h"
#include "handlers.h"
#include "zelhost/text_util.h"

// The handlers are installed while the library loads, which makes the host, which takes over
// std::clog; including <iostream> makes sure the standard streams exist by then.
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zelhost {

namespace {

constexpr int code_expert = 11;

std::map<std::pair<int, std::string>, std::string>& kept() {
  static auto* values = new std::map<std::pair<int, std::string>, std::string>();
  return *values;
}

bool keep_value(int object, const std::string& property, const std::string& verb,
                const std::string& argument, const std::string& initial, command_result& r) {
  auto key = std::make_pair(object, property);
  if (verb == "SET") {
    kept()[key] = argument;
    return true;
  }
  if (verb != "GET") return false;
  auto it = kept().find(key);
  r.answer = it == kept().end() ? initial : it->second;
  return true;
}

bool is_clip_name(const std::vector<std::string>& p) {
  if (p.size() < 5 || p[0] != "STAGE" || p[1] != "DIRECTOR" || p.back() != "CLIPNAME")
    return false;
  size_t key = p.size() - 3;  // "KEY", "$<name>", "CLIPNAME"
  if (p[key] != "KEY" || p[key + 1].size() < 2 || p[key + 1][0] != '$') return false;
  return key == 3 || (key == 5 && p[3] == "AUDIO");
}

bool kept_property(int object, const std::string& property, const std::string& verb,
                   const std::string& argument, command_result& r) {
  host& h = host::get();
  std::vector<std::string> p = split(property, '*');
  if (container* c = h.find_container(object)) {
    if (property == "EXPERT" && verb == "SET" && argument == "EXPERT*Expert") {
      h.sub_object(c->id, code_expert);
      return true;
    }
    if (p.size() == 2 && p[0] == "EXPERT")
      return keep_value(object, property, verb, argument, "0", r);
    return false;
  }
  if (!h.find_scene(object)) return false;
  if (is_clip_name(p)) return keep_value(object, property, verb, argument, "", r);
  if (p.size() == 2 && p[0] == "TRANSFORMATION" &&
      (p[1] == "POSITION" || p[1] == "ROTATION" || p[1] == "SCALING"))
    return keep_value(object, property, verb, argument, p[1] == "SCALING" ? "1 1 1" : "0 0 0", r);
  return false;
}

}  // namespace

void install_kept_value_handlers(host& h) {
  h.property_handlers.push_back(kept_property);
  h.reset_hooks.push_back([] { kept().clear(); });
}

}  // namespace zelhost
