// Host command texts that control plug-ins send straight at scene properties:
//   "#<scene>*FUNCTION*<name>*<parameter> SET/GET": a parameter of one of the scene's own
//   function plug-ins (the data pool's "#5*FUNCTION*Hoardex*Data SET score=12")
//   "#<c>*TRANSFORMATION*SCALING*Y SET 2": one axis of a container's position, rotation or
//   scaling
//   "#<c>*GEOM*LOCATION_PATH GET": the location of the object merged below the container, as it
//   was set with "#<c>*GEOM SET GEOM*lib/x"
//   "#<c>*MATERIAL SET MATERIAL*lib/red" and GET: the library material the container uses
//   "#<c>*TEXTURE*IMAGE*OBJECT_TYPE GET": "IMAGE" for a picture texture, "VIDEO" for a video
//   image; "#<c>*TEXTURE*IMAGE SET BUILT_IN*IMAGE*VIDEO3" points the texture at that video image
#include "zelhost/host.h"
#include "handlers.h"
#include "zelhost/objects.h"
#include "zelhost/surface.h"
#include "zelhost/view.h"

#include <cstdlib>
#include <cstring>
// The handlers are installed while the library loads, which makes the host, which takes over
// std::clog; including <iostream> makes sure the standard streams exist by then.
#include <iostream>
#include <map>

namespace zelhost {

namespace {

const char* const error_answer = "ERROR";
const char* const function_word = "FUNCTION*";
const char* const geometry_set = "GEOM";
const char* const location_path = "GEOM*LOCATION_PATH";
const char* const material_word = "MATERIAL";
const char* const image_type = "TEXTURE*IMAGE*OBJECT_TYPE";
const char* const texture_image = "TEXTURE*IMAGE";
const char* const video_image_prefix = "BUILT_IN*IMAGE*VIDEO";
const char* const picture_type = "IMAGE";
const char* const video_type = "VIDEO";

// What the commands above set, by container id.
struct property_store {
  std::map<int, std::string> geometry_locations;
  std::map<int, std::string> materials;
};

property_store& store() {
  static property_store* s = new property_store();  // lives as long as the host
  return *s;
}

bool fail(const std::string& why, command_result& r) {
  host::get().diagnostics.add(why);
  r = command_result{false, std::string(error_answer) + " " + why};
  return true;
}

bool parameter_verb(host& h, instance& inst, const std::string& name, const std::string& verb,
                    const std::string& arg, command_result& r) {
  if (verb == "SET" && h.set_parameter(inst, name, arg, true)) return true;
  if (verb == "GET" && h.get_parameter(inst, name, r.answer)) return true;
  return fail("no parameter " + name + " for " + verb, r);
}

bool scene_function_property(host& h, int scene_id, const std::string& property,
                             const std::string& verb, const std::string& arg, command_result& r) {
  const std::string rest = property.substr(std::strlen(function_word));
  const size_t star = rest.find('*');
  if (star == std::string::npos) return false;
  const std::string name = rest.substr(0, star);
  container* holder = h.find_container(view_store::get().scene_function_holder(scene_id));
  for (int f : holder ? holder->functions : std::vector<int>()) {
    instance* inst = h.find_instance(f);
    if (inst && (inst->plugin->name == name || inst->plugin->file_name == name))
      return parameter_verb(h, *inst, rest.substr(star + 1), verb, arg, r);
  }
  return fail("no scene function " + name, r);
}

// "POSITION*X" and the like: the axis of one of the container's triplets, or null.
float* axis_of(container& c, const std::string& which) {
  const size_t star = which.find('*');
  if (star == std::string::npos || star + 2 != which.size()) return nullptr;
  const std::string triplet = which.substr(0, star);
  float* v = triplet == "POSITION" ? c.position
           : triplet == "ROTATION" ? c.rotation
           : triplet == "SCALING"  ? c.scaling
                                   : nullptr;
  const char axis = which.back();
  if (!v || axis < 'X' || axis > 'Z') return nullptr;
  return v + (axis - 'X');
}

bool axis_property(float* v, const std::string& verb, const std::string& arg, command_result& r) {
  if (verb == "GET") {
    r.answer = format_float(*v);
    return true;
  }
  char* end = nullptr;
  const float value = std::strtof(arg.c_str(), &end);
  if (verb != "SET" || end == arg.c_str()) return fail("bad axis command " + verb + " " + arg, r);
  *v = value;
  return true;
}

bool texture_property(host& h, container& c, const std::string& property, const std::string& verb,
                      const std::string& arg, command_result& r) {
  surface_store& surfaces = surface_store::get();
  auto t = c.sub_objects.find(code_texture);
  texture* tex = t == c.sub_objects.end() ? nullptr : surfaces.texture_of(t->second);
  if (property == image_type && verb == "GET") {
    if (!tex) return fail("no texture on " + h.container_path(c.id), r);
    const image* img = surfaces.find_image(tex->image);
    if (img) r.answer = img->name.rfind(video_image_prefix, 0) == 0 ? video_type : picture_type;
    return true;
  }
  if (property == texture_image && verb == "SET") {
    if (!tex) return fail("no texture on " + h.container_path(c.id), r);
    image* img = surfaces.image_named(arg);
    if (!img && arg.rfind(video_image_prefix, 0) == 0) {
      img = surfaces.find_image(surfaces.add_image(0, 0, 0));
      img->name = arg;
    }
    if (!img) return fail("no image " + arg, r);
    tex->image = img->id;
    return true;
  }
  return false;
}

// Notes the location of "GEOM SET" and lets the object pool merge.
bool note_geometry(int object, const std::string& property, const std::string& verb,
                   const std::string& arg, command_result&) {
  // Only a location the pool holds is ever merged.
  if (property == geometry_set && verb == "SET" && host::get().find_container(object) &&
      object_pool::get().has(arg))
    store().geometry_locations[object] = arg;
  return false;
}

bool handle(int object, const std::string& property, const std::string& verb,
            const std::string& arg, command_result& r) {
  host& h = host::get();
  if (h.find_scene(object)) {
    if (property.rfind(function_word, 0) == 0)
      return scene_function_property(h, object, property, verb, arg, r);
    return false;
  }
  container* c = h.find_container(object);
  if (!c) return false;
  if (property == location_path && verb == "GET") {
    auto it = store().geometry_locations.find(c->id);
    if (it != store().geometry_locations.end() && !h.merged_below(c->id).empty())
      r.answer = it->second;
    return true;
  }
  if (property == material_word) {
    if (verb == "SET") store().materials[c->id] = arg;
    else if (verb == "GET") r.answer = store().materials[c->id];
    else return false;
    return true;
  }
  if (property.rfind("TEXTURE*", 0) == 0) return texture_property(h, *c, property, verb, arg, r);
  if (property.rfind("TRANSFORMATION*", 0) == 0)
    if (float* v = axis_of(*c, property.substr(std::strlen("TRANSFORMATION*"))))
      return axis_property(v, verb, arg, r);
  return false;
}

}  // namespace

void install_property_command_handlers(host& h) {
  // First in line: a geometry location must be noted before the object pool takes the command.
  h.property_handlers.insert(h.property_handlers.begin(), note_geometry);
  h.property_handlers.push_back(handle);
  h.reset_hooks.push_back([] {
    store().geometry_locations.clear();
    store().materials.clear();
  });
  h.delete_hooks.push_back([](int id) {
    store().geometry_locations.erase(id);
    store().materials.erase(id);
  });
}

}  // namespace zelhost
