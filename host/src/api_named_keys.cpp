// Keyframes addressed by name in the animation of a container, as the keyframe control sends
// them: "#<c>*ANIMATION*KEY*$<name>*VALUE SET v" / "GET" and "...*TIME SET t" / "GET", the key
// of that name in any animation of the container (itself, its sub-objects, its functions, its
// geometry). A value key takes one number, an xyz key up to three ("...*VALUE*X" one axis); an
// unknown key answers "ERROR".
#include "zelhost/host.h"
#include "handlers.h"
#include "zelhost/stage.h"
#include "zelhost/text_util.h"

#include <cstdlib>
// The handlers are installed while the library loads, which makes the host, which takes over
// std::clog; including <iostream> makes sure the standard streams exist by then.
#include <iostream>
#include <string>
#include <vector>

namespace zelhost {

namespace {

const char* const error_answer = "ERROR";

bool fail(const std::string& why, command_result& r) {
  host::get().diagnostics.add(why);
  r = command_result{false, std::string(error_answer) + " " + why};
  return true;
}

// The first key of that name in the animations whose owner passes the test.
template <typename Owner>
keyframe* key_named(const std::string& name, Owner&& owned) {
  stage_store& s = stage_store::get();
  for (const auto& [id, a] : s.animations) {
    if (!owned(a.owner)) continue;
    for (int ch : a.channels)
      for (int k : s.channels[ch].keys)
        if (s.keys[k].name == name) return &s.keys[k];
  }
  return nullptr;
}

// Reads up to `count` numbers; how many read.
int read_numbers(const std::string& text, float* out, int count) {
  const char* p = text.c_str();
  int read = 0;
  for (; read < count; ++read) {
    char* end = nullptr;
    float v = std::strtof(p, &end);
    if (end == p) break;
    out[read] = v;
    p = end;
  }
  return read;
}

// "VALUE", "VALUE*X" (Y, Z) or "TIME" of one key.
bool key_property(keyframe& k, const std::vector<std::string>& what, const std::string& verb,
                  const std::string& argument, command_result& r) {
  const bool xyz = k.type == key_xyz;
  if (what.size() == 1 && what[0] == "TIME") {
    float t = 0;
    if (verb == "GET") {
      r.answer = format_float(static_cast<float>(k.time));
    } else if (verb == "SET" && read_numbers(argument, &t, 1) == 1) {
      k.time = t;
      if (channel* c = stage_store::get().find_channel(k.channel)) stage_store::get().sort_keys(*c);
    } else {
      return fail("bad key time " + verb + " " + argument, r);
    }
    return true;
  }
  if (what.empty() || what[0] != "VALUE" || what.size() > 2) return false;
  float* target = xyz ? k.xyz : &k.value;
  int count = xyz ? 3 : 1;
  if (what.size() == 2) {
    const std::string axes = "XYZ";
    size_t axis = what[1].size() == 1 ? axes.find(what[1]) : std::string::npos;
    if (!xyz || axis == std::string::npos) return fail("no axis " + what[1], r);
    target = k.xyz + axis;
    count = 1;
  }
  if (verb == "GET") {
    r.answer.clear();
    for (int i = 0; i < count; ++i) r.answer += (i ? " " : "") + format_float(target[i]);
  } else if (verb != "SET" || read_numbers(argument, target, count) == 0) {
    return fail("bad key value " + verb + " " + argument, r);
  }
  return true;
}

bool named_key_property(int object, const std::string& property, const std::string& verb,
                        const std::string& argument, command_result& r) {
  host& h = host::get();
  if (!h.find_container(object)) return false;
  std::vector<std::string> p = split(property, '*');
  if (p.size() < 4 || p[0] != "ANIMATION" || p[1] != "KEY" || p[2].size() < 2 || p[2][0] != '$')
    return false;
  const std::string name = p[2].substr(1);
  keyframe* k = key_named(name, [&](int owner) {
    instance* inst = h.find_instance(owner);
    return owner == object || h.info(owner).owner == object || (inst && inst->container == object);
  });
  if (!k) return fail("no key " + name + " on " + h.container_path(object), r);
  return key_property(*k, std::vector<std::string>(p.begin() + 3, p.end()), verb, argument, r);
}

}  // namespace

void install_named_key_handlers(host& h) {
  h.property_handlers.push_back(named_key_property);
}

}  // namespace zelhost
