// What the host says of its text geometry beyond the parameters of "Text":
//   "#<c>*GEOM GET": "GEOM*#<geometry>", the geometry of the container by object id
//   "GEOM*#<geometry>*TBOX*STATE GET" / "SET n": the state of the text box (1: it wraps; 0 at
//   first)
//   "#<c>*GEOM*FONT GET" / "SET name": the font of the text geometry (empty at first)
#include "zelhost/host.h"
#include "handlers.h"

// The handlers are installed while the library loads, which makes the host, which takes over
// std::clog; including <iostream> makes sure the standard streams exist by then.
#include <iostream>
#include <map>
#include <string>

namespace zelhost {

namespace {

const char* const error_answer = "ERROR";
const char* const text_geometry = "Text";
const char* const geometry_word = "GEOM";
const char* const text_box_state = "TBOX*STATE";
const char* const font_word = "GEOM*FONT";

struct text_geometry_state {
  std::string text_box_state = "0";
  std::string font;
};

// Per geometry id.
std::map<int, text_geometry_state>& states() {
  static std::map<int, text_geometry_state> values;
  return values;
}

bool fail(const std::string& why, command_result& r) {
  host::get().diagnostics.add(why);
  r = command_result{false, std::string(error_answer) + " " + why};
  return true;
}

bool is_text_geometry(host& h, int id) {
  instance* g = h.find_instance(id);
  return g && g->geometry && g->plugin->name == text_geometry;
}

bool get_or_set(std::string& value, const std::string& verb, const std::string& argument,
                command_result& r) {
  if (verb == "GET") r.answer = value;
  else if (verb == "SET") value = argument;
  else return fail("unknown verb " + verb, r);
  return true;
}

bool text_geometry_property(int object, const std::string& property, const std::string& verb,
                            const std::string& argument, command_result& r) {
  host& h = host::get();
  if (container* c = h.find_container(object)) {
    if (property == geometry_word && verb == "GET" && h.find_instance(c->geometry)) {
      r.answer = std::string(geometry_word) + "*#" + std::to_string(c->geometry);
      return true;
    }
    if (property == font_word && is_text_geometry(h, c->geometry))
      return get_or_set(states()[c->geometry].font, verb, argument, r);
    return false;
  }
  if (property == text_box_state && is_text_geometry(h, object))
    return get_or_set(states()[object].text_box_state, verb, argument, r);
  return false;
}

}  // namespace

void install_text_geometry_handlers(host& h) {
  h.property_handlers.push_back(text_geometry_property);
  h.reset_hooks.push_back([] { states().clear(); });
  h.delete_hooks.push_back([](int id) { states().erase(id); });
}

}  // namespace zelhost
