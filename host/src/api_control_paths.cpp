// Host command paths that the container, image and clock controls address and that no other
// part of the simulator models:
//   "#<c>*IMAGE SET <location>": the texture image of a container, from "IMAGE*<name>" (an image
//   the host holds) or a file location, quoted or not; "ERROR ..." when there is no such image
//   ("#<c>*IMAGE GET" answers as "TEXTURE*IMAGE GET")
//   "#<c>*TEXTURE*IMAGE GET": the texture image's location, or "IMAGE*<name>" for an image that
//   has none; empty without an image
//   "#<c>*TEXTURE*POSITION" and "#<c>*TEXTURE*SCALING": two numbers, GET and SET
//   "#<c>*TRANSFORMATION*POSITION*ANIMATION*KEY*$<key>*VALUE[*X|*Y|*Z]": the value of a named
//   key of the container's position (rotation, scaling) animation, GET and SET
//   "#<c>*GEOM*CLOCK*GENERATOR GET": the reference of the host clock that the container's clock
//   geometry ("Clock", its parameter clock holds the clock's number) shows
//   "#<c>*GEOM*CLOCK*UPDATE_TEXT <text>": the text kept in the clock geometry's text parameter
//   "#<clock>*TIME", "*LIMIT", "*DIRECTION" GET and SET; "#<clock> START", "STOP", "CONTINUE"
#include "zelhost/host.h"
#include "handlers.h"
#include "zelhost/stage.h"
#include "zelhost/surface.h"

#include <cstdlib>
#include <cstring>
// The handlers are installed while the library loads, which makes the host, which takes over
// std::clog; including <iostream> makes sure the standard streams exist by then.
#include <iostream>
#include <string>
#include <vector>

namespace zelhost {

namespace {

constexpr char error_answer[] = "ERROR";
constexpr char image_prefix[] = "IMAGE*";
constexpr char clock_geometry[] = "Clock";
constexpr char clock_number_param[] = "clock";
constexpr char clock_text_param[] = "text";
constexpr char key_marker[] = "ANIMATION*KEY*$";
constexpr char value_word[] = "VALUE";

bool fail(const std::string& why, command_result& r) {
  host::get().diagnostics.add(why);
  r = command_result{false, std::string(error_answer) + " " + why};
  return true;
}

// Blank-separated numbers; false when fewer than n read.
bool numbers(const std::string& text, float* v, int n) {
  const char* p = text.c_str();
  for (int i = 0; i < n; ++i) {
    char* end = nullptr;
    v[i] = std::strtof(p, &end);
    if (end == p) return false;
    p = end;
  }
  return true;
}

std::string unquoted(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    return text.substr(1, text.size() - 2);
  return text;
}

int texture_of(host& h, int container_id) { return h.sub_object(container_id, code_texture); }

bool set_texture_image(host& h, int container_id, const std::string& location, command_result& r) {
  surface_store& s = surface_store::get();
  image* img = nullptr;
  if (location.rfind(image_prefix, 0) == 0) {
    img = s.image_named(location.substr(std::strlen(image_prefix)));
  } else {
    std::string file = unquoted(location);
    img = s.image_named(file);
    if (!img) img = s.find_image(s.load_image(file));
  }
  if (!img) return fail("no image " + location, r);
  s.texture_of(texture_of(h, container_id))->image = img->id;
  return true;
}

std::string texture_image_answer(host& h, int container_id) {
  surface_store& s = surface_store::get();
  texture* t = s.texture_of(h.find_sub_object(container_id, code_texture));
  image* img = t ? s.find_image(t->image) : nullptr;
  if (!img) return std::string();
  return img->location.empty() ? image_prefix + img->name : img->location;
}

bool texture_pair(host& h, int container_id, const char* x_name, const char* y_name,
                  double fallback, const std::string& verb, const std::string& arg,
                  command_result& r) {
  texture* t = surface_store::get().texture_of(texture_of(h, container_id));
  if (verb == "GET") {
    auto value = [&](const char* name) {
      auto it = t->values.find(name);
      return format_float(static_cast<float>(it == t->values.end() ? fallback : it->second));
    };
    r.answer = value(x_name) + " " + value(y_name);
    return true;
  }
  float v[2];
  if (verb != "SET" || !numbers(arg, v, 2))
    return fail("bad texture command " + verb + " " + arg, r);
  t->values[x_name] = v[0];
  t->values[y_name] = v[1];
  return true;
}

// "TRANSFORMATION*<NAME>*ANIMATION*KEY*$<key>*VALUE[*<axis>]".
bool transformation_key(host& h, container& c, const std::string& property, const std::string& verb,
                        const std::string& arg, command_result& r) {
  const std::string head = "TRANSFORMATION*";
  size_t marker = property.find(std::string("*") + key_marker);
  if (property.rfind(head, 0) != 0 || marker == std::string::npos) return false;
  std::string name = property.substr(head.size(), marker - head.size());
  int code = name == "POSITION"   ? code_position
             : name == "ROTATION" ? code_rotation
             : name == "SCALING"  ? code_scaling
                                  : 0;
  std::string rest = property.substr(marker + 1 + std::strlen(key_marker));
  size_t star = rest.find('*');
  if (!code || star == std::string::npos) return false;
  std::string key_name = rest.substr(0, star);
  std::string tail = rest.substr(star + 1);
  int axis = -1;
  if (tail == value_word)
    axis = 3;
  else if (tail == "VALUE*X")
    axis = 0;
  else if (tail == "VALUE*Y")
    axis = 1;
  else if (tail == "VALUE*Z")
    axis = 2;
  if (axis < 0) return false;

  stage_store& s = stage_store::get();
  animation* a = s.animation_of(h.sub_object(c.id, code), false);
  channel* ch = a ? s.channel_named(*a, name, false) : nullptr;
  keyframe* key = nullptr;
  if (ch)
    for (int k : ch->keys)
      if (s.keys[k].name == key_name) key = &s.keys[k];
  if (!key) return fail("no key " + key_name + " on " + h.container_path(c.id), r);
  if (verb == "GET") {
    r.answer = axis < 3 ? format_float(key->xyz[axis])
                        : format_float(key->xyz[0]) + " " + format_float(key->xyz[1]) + " " +
                              format_float(key->xyz[2]);
    return true;
  }
  float v[3];
  if (verb != "SET" || !numbers(arg, v, axis < 3 ? 1 : 3))
    return fail("bad key command " + verb, r);
  if (axis < 3)
    key->xyz[axis] = v[0];
  else
    for (int i = 0; i < 3; ++i) key->xyz[i] = v[i];
  return true;
}

bool clock_geometry_property(host& h, container& c, const std::string& property,
                             const std::string& verb, const std::string& arg, command_result& r) {
  const std::string head = "GEOM*CLOCK*";
  if (property.rfind(head, 0) != 0) return false;
  instance* g = h.find_instance(c.geometry);
  if (!g || g->plugin->name != clock_geometry)
    return fail("no clock geometry on " + h.container_path(c.id), r);
  std::string what = property.substr(head.size());
  if (what == "GENERATOR" && verb == "GET") {
    std::string number;
    h.get_parameter(*g, clock_number_param, number);
    host_clock* clock = stage_store::get().clock_number(std::atoi(number.c_str()));
    if (clock) r.answer = "#" + std::to_string(clock->id);
    return true;
  }
  if (what == "UPDATE_TEXT") {
    h.set_parameter(*g, clock_text_param, arg.empty() ? verb : verb + " " + arg, true);
    return true;
  }
  return fail("unknown clock property " + what, r);
}

bool clock_property(host_clock& clock, const std::string& property, const std::string& verb,
                    const std::string& arg, command_result& r) {
  double v = 0;
  char* end = nullptr;
  if (verb == "SET") {
    v = std::strtod(arg.c_str(), &end);
    if (arg.empty() || *end) return fail("bad clock value " + arg, r);
  }
  if (property.empty()) {
    if (verb == "START")
      clock.running = true;
    else if (verb == "STOP")
      clock.running = false;
    else if (verb == "CONTINUE")
      clock.running = true;
    else
      return fail("unknown clock verb " + verb, r);
    return true;
  }
  if (verb != "GET" && verb != "SET") return fail("unknown clock verb " + verb, r);
  bool get = verb == "GET";
  if (property == "TIME") {
    if (get)
      r.answer = format_float(static_cast<float>(clock.time));
    else
      clock.time = v;
  } else if (property == "LIMIT") {
    if (get) {
      r.answer = format_float(static_cast<float>(clock.limit));
    } else {
      clock.limit = v;
      clock.has_limit = true;
    }
  } else if (property == "DIRECTION") {
    if (get)
      r.answer = std::to_string(clock.direction);
    else if (v == 1 || v == -1)
      clock.direction = static_cast<int>(v);
    else
      return fail("bad clock direction " + arg, r);
  } else {
    return fail("unknown clock property " + property, r);
  }
  return true;
}

bool handle(int object, const std::string& property, const std::string& verb,
            const std::string& arg, command_result& r) {
  host& h = host::get();
  if (host_clock* clock = stage_store::get().find_clock(object))
    return clock_property(*clock, property, verb, arg, r);
  container* c = h.find_container(object);
  if (!c) return false;
  if (property == "IMAGE" && verb == "SET") return set_texture_image(h, c->id, arg, r);
  if ((property == "IMAGE" || property == "TEXTURE*IMAGE") && verb == "GET") {
    r.answer = texture_image_answer(h, c->id);
    return true;
  }
  if (property == "TEXTURE*POSITION")
    return texture_pair(h, c->id, "map_pos_x", "map_pos_y", 0, verb, arg, r);
  if (property == "TEXTURE*SCALING")
    return texture_pair(h, c->id, "map_scale_x", "map_scale_y", 1, verb, arg, r);
  if (transformation_key(h, *c, property, verb, arg, r)) return true;
  return clock_geometry_property(h, *c, property, verb, arg, r);
}

// The host's clock geometry: which clock it shows and the text it was last told.
void declare_clock_geometry(host& h) {
  registration number;
  number.type = param_kind::integer;
  number.name = clock_number_param;
  number.int_max = 99;
  registration text;
  text.type = param_kind::string;
  text.name = clock_text_param;
  text.size1 = text.size2 = 256;
  h.declare_stub(clock_geometry, 1, {number, text});
}

}  // namespace

void install_control_path_handlers(host& h) {
  h.property_handlers.push_back(handle);
  declare_clock_geometry(h);
}

}  // namespace zelhost
