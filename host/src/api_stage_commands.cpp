// Host command texts that animate containers and drive the renderer's outputs, as the toggle
// plug-in sends them:
//   "#<c>*TRANSFORMATION*POSITION SET 0 0 1", "#<c>*ALPHA SET ALPHA*Alpha", "#<c>*ALPHA*ALPHA SET 0"
//   "#<c>*ANIMATION*KEY UPDATE 1": a key at that time for the property set last on the container
//   "#<c>*ANIMATION GET": the reference of the container's animation (empty when nothing on it is
//   animated); "<that reference> DELETE" deletes every animation of the container
//   "#<c>*ANIMATION*VISIBLE*KEY*<n>*TIME GET": the time of the n-th key of its visibility channel
//   "RENDERER*TARGA3200*CHANNEL*<n>*CLIP_CONTROL STOP" and "RENDERER PREVIEW #<scene> TARGA"
#include "zelhost/host.h"
#include "handlers.h"
#include "zelhost/objects.h"
#include "zelhost/stage.h"
#include "zelhost/surface.h"
#include "zelhost/text_util.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
// The handlers are installed while the library loads, which makes the host, which takes over
// std::clog; including <iostream> makes sure the standard streams exist by then.
#include <iostream>
#include <map>

namespace zelhost {

namespace {

const char* const error_answer = "ERROR";
// The object that stands for all animations of one container (its sub-object of this code).
constexpr int code_container_animation = 1020;
const char* const visible_channel = "VISIBLE";
const char* const video_prefix = "TARGA3200*CHANNEL*";
// Keys closer than this stand at the same time.
constexpr double same_time = 1e-6;

// Per container: the sub-object code of the property a command set last.
std::map<int, int>& last_set() {
  static std::map<int, int> codes;
  return codes;
}

bool fail(const std::string& why, command_result& r) {
  host::get().diagnostics.add(why);
  r = command_result{false, std::string(error_answer) + " " + why};
  return true;
}

// The animations of everything on a container: itself, its sub-objects, functions, geometry.
std::vector<int> animations_of(host& h, int container_id) {
  std::vector<int> owners;
  for (const auto& [id, a] : stage_store::get().animations) {
    instance* inst = h.find_instance(a.owner);
    if (a.owner == container_id || h.info(a.owner).owner == container_id ||
        (inst && inst->container == container_id))
      owners.push_back(a.owner);
  }
  return owners;
}

// A key at time t of the property set last, holding the property's current value.
bool key_update(host& h, container& c, const std::string& time, command_result& r) {
  double t = 0;
  auto code = last_set().find(c.id);
  if (!number(time, t)) return fail("bad time " + time, r);
  if (code == last_set().end()) return fail("nothing to key on " + h.container_path(c.id), r);
  stage_store& s = stage_store::get();
  int owner = h.find_sub_object(c.id, code->second);
  animation* a = s.animation_of(owner, true);
  const char* name = code->second == code_alpha      ? "ALPHA"
                   : code->second == code_position ? "POSITION"
                   : code->second == code_rotation ? "ROTATION"
                                                   : "SCALING";
  channel* ch = a ? s.channel_named(*a, name, true) : nullptr;
  if (!ch) return fail("no animation on " + h.container_path(c.id), r);
  keyframe* key = nullptr;
  for (int k : ch->keys)
    if (std::fabs(s.keys[k].time - t) < same_time) key = &s.keys[k];
  if (!key) key = s.add_key(*ch, t);
  if (code->second == code_alpha) {
    auto& values = surface_store::get().values[owner];
    key->value = values.count("alpha") ? static_cast<float>(values["alpha"]) : 100.0f;
  } else {
    const float* v = code->second == code_position ? c.position
                   : code->second == code_rotation ? c.rotation
                                                   : c.scaling;
    std::copy(v, v + 3, key->xyz);
  }
  return true;
}

bool animation_command(host& h, container& c, const std::vector<std::string>& p,
                       const std::string& verb, const std::string& arg, command_result& r) {
  if (p.size() == 1 && verb == "GET") {
    r.answer = animations_of(h, c.id).empty()
                   ? std::string()
                   : "#" + std::to_string(h.sub_object(c.id, code_container_animation));
    return true;
  }
  if (p.size() == 2 && p[1] == "KEY" && verb == "UPDATE") return key_update(h, c, arg, r);
  // "ANIMATION*VISIBLE*KEY*<n>*TIME": keys counted from 1.
  if (p.size() == 5 && p[1] == visible_channel && p[2] == "KEY" && p[4] == "TIME" && verb == "GET") {
    stage_store& s = stage_store::get();
    animation* a = s.animation_of(c.id, false);
    channel* ch = a ? s.channel_named(*a, visible_channel, false) : nullptr;
    int n = std::atoi(p[3].c_str());
    if (!ch || n < 1 || n > static_cast<int>(ch->keys.size())) return fail("no visibility key " + p[3], r);
    char text[32];
    std::snprintf(text, sizeof text, "%g", s.keys[ch->keys[static_cast<size_t>(n - 1)]].time);
    r.answer = text;
    return true;
  }
  return false;
}

bool container_property(host& h, container& c, const std::string& property, const std::string& verb,
                        const std::string& arg, command_result& r) {
  std::vector<std::string> p = split(property, '*');
  if (p[0] == "ANIMATION") return animation_command(h, c, p, verb, arg, r);
  if (property == "ALPHA" && verb == "SET") {
    if (arg != "ALPHA*Alpha") return fail("no alpha function " + arg, r);
    h.sub_object(c.id, code_alpha);
    return true;
  }
  if (property == "ALPHA*ALPHA") {
    int alpha = h.find_sub_object(c.id, code_alpha);
    if (alpha < 0) return fail("no alpha on " + h.container_path(c.id), r);
    auto& values = surface_store::get().values[alpha];
    double v = 0;
    if (verb == "GET") {
      r.answer = format_float(values.count("alpha") ? static_cast<float>(values["alpha"]) : 100.0f);
    } else if (verb == "SET" && number(arg, v)) {
      values["alpha"] = v;
      last_set()[c.id] = code_alpha;
    } else {
      return fail("bad alpha command " + verb + " " + arg, r);
    }
    return true;
  }
  // The transformation itself is the core's; what matters here is that it was set last.
  if (p.size() == 2 && p[0] == "TRANSFORMATION" && verb == "SET") {
    if (p[1] == "POSITION") last_set()[c.id] = code_position;
    else if (p[1] == "ROTATION") last_set()[c.id] = code_rotation;
    else if (p[1] == "SCALING") last_set()[c.id] = code_scaling;
  }
  return false;
}

// "TARGA3200*CHANNEL*<n>*<property>": GET answers what was set, SET sets it, any other verb
// (START, STOP, ...) becomes the property's value.
bool video_property(const std::string& property, const std::string& verb, const std::string& arg,
                    command_result& r) {
  std::string rest = property.substr(std::strlen(video_prefix));
  size_t star = rest.find('*');
  std::string number_text = rest.substr(0, star);
  if (star == std::string::npos || number_text.empty() ||
      number_text.find_first_not_of("0123456789") != std::string::npos)
    return fail("no video channel in " + property, r);
  video_channel& ch = video_board::get().channels[std::atoi(number_text.c_str())];
  std::string name = rest.substr(star + 1);
  if (verb == "GET") r.answer = ch.values[name];
  else if (verb == "SET") ch.values[name] = arg;
  else ch.values[name] = arg.empty() ? verb : verb + " " + arg;
  return true;
}

bool handle(int object, const std::string& property, const std::string& verb, const std::string& arg,
            command_result& r) {
  host& h = host::get();
  if (container* c = h.find_container(object)) return container_property(h, *c, property, verb, arg, r);
  object_info i = h.info(object);
  if (i.kind == object_kind::sub_object && i.code == code_container_animation && property.empty() &&
      verb == "DELETE") {
    for (int owner : animations_of(h, i.owner)) stage_store::get().delete_animation(owner);
    return true;
  }
  if (h.find_scene(object)) {
    if (property.rfind(video_prefix, 0) == 0) return video_property(property, verb, arg, r);
    if (property.empty() && verb == "PREVIEW") {
      video_board::get().previews.push_back(arg);
      return true;
    }
  }
  return false;
}

}  // namespace

void install_stage_property_handlers(host& h) {
  h.property_handlers.push_back(handle);
  h.reset_hooks.push_back([] { last_set().clear(); });
  h.delete_hooks.push_back([](int id) { last_set().erase(id); });
}

}  // namespace zelhost
