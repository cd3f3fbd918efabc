// Script lines that build and drive the scene: plug-ins, containers, instances, scenes, the
// object pool, fields, pictures and the tree.
#include "zelhost/script.h"

#include "script_text.h"
#include "zelhost/host.h"
#include "zelhost/objects.h"
#include "zelhost/render.h"
#include "zelhost/surface.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <list>
#include <utility>
#include <sstream>

namespace zelhost {

using script_text::decode;
using script_text::encode;
using script_text::expand;
using script_text::split_word;

namespace {

// The container a line names ("$a$b", "#id" or a SCENE path); -1 when none.
int container_of(const std::string& path) {
  host& h = host::get();
  std::string property;
  int id = h.lookup(expand(path), property);
  return id >= 0 && property.empty() && h.find_container(id) ? id : -1;
}

}  // namespace

instance* script_player::find_instance(const std::string& ref) {
  host& h = host::get();
  if (ref.size() > 1 && ref[0] == '#') {
    char* end = nullptr;
    long id = std::strtol(ref.c_str() + 1, &end, 10);
    return *end || id < 0 || id > INT_MAX ? nullptr : h.find_instance(static_cast<int>(id));
  }
  std::string path, name;
  split_word(ref, path, name);
  container* c = h.find_container(container_of(path));
  if (!c || name.empty()) return nullptr;
  if (name == "GEOM") return h.find_instance(c->geometry);
  for (int f : c->functions) {
    instance* inst = h.find_instance(f);
    if (inst && (inst->plugin->name == name || inst->plugin->file_name == name)) return inst;
  }
  return nullptr;
}

bool script_player::load_line(const std::string& rest, const std::string& where) {
  if (rest.empty()) return fail(where, "usage: load NAME");
  host& h = host::get();
  if (!h.load(rest)) return fail(where, "cannot load plug-in '" + rest + "': " + h.load_error);
  return true;
}

bool script_player::container_line(const std::string& rest, const std::string& where) {
  if (host::get().ensure_path(rest) < 0) return fail(where, "bad container path '" + rest + "'");
  return true;
}

bool script_player::text_line(const std::string& rest, const std::string& where) {
  host& h = host::get();
  std::string path, value;
  split_word(rest, path, value);
  int c = h.ensure_path(path);
  if (c < 0) return fail(where, "bad container path '" + path + "'");
  int g = h.set_geometry(c, "Text");
  if (g < 0) return fail(where, "no text geometry: " + h.instance_error);
  if (!value.empty()) h.set_parameter(*h.find_instance(g), "text", decode(value), false);
  return true;
}

// "PATH NAME [PARAM=VALUE]...": the PARAM=VALUE words are the instance's parameters before it
// starts, as when a scene is loaded; some plug-ins read parameters such as their field id only
// then. False (with what was wrong in `why`) for a malformed line.
static bool instance_words(const std::string& rest, std::string& path, std::string& name,
                           param_values& values, std::string& why) {
  std::istringstream words(rest);
  words >> path >> name;
  std::string setting;
  while (words >> setting) {
    size_t eq = setting.find('=');
    if (eq == std::string::npos || eq == 0) {
      why = "bad setting '" + setting + "'";
      return false;
    }
    values.emplace_back(setting.substr(0, eq), decode(setting.substr(eq + 1)));
  }
  return true;
}

// function|geometry PATH NAME [PARAM=VALUE]...: adds a function instance, or sets the geometry.
bool script_player::instance_line(bool geometry, const std::string& rest,
                                  const std::string& where) {
  host& h = host::get();
  std::string path, name, why;
  param_values values;
  if (!instance_words(rest, path, name, values, why)) return fail(where, why);
  const char* const line_kind = geometry ? "geometry" : "function";
  if (name.empty())
    return fail(where, std::string("usage: ") + line_kind + " PATH NAME [PARAM=VALUE]...");
  int c = path[0] == '#' ? container_of(path) : h.ensure_path(path);
  if (c < 0 && script_text::expand(path) != path)
    return fail(where, "'" + path + "' is the scene, not a container: a " + line_kind +
                           " line puts " + name + " on a container ($a$b or #id); a scene's own "
                           "functions are made by plug-ins and reached as SCENE*FUNCTION*NAME");
  if (c < 0)
    return fail(where, "'" + path + "' is no container: a " + line_kind +
                           " line takes a container path ($a$b, made where missing) or #id");
  plugin_file* p = h.plugin(name);
  if (!p) p = h.load(name);
  if (!p) return fail(where, "cannot add plug-in '" + name + "': " + h.load_error);
  // A misspelt name or a value of the wrong kind would go by unnoticed: the instance would
  // simply start with its default.
  if (std::string refusal = host::kind_refusal(*p, geometry); !refusal.empty())
    return fail(where, "cannot add plug-in '" + name + "': " + refusal);
  for (const auto& [param, value] : values) {
    const registration* r = p->find_param(param);
    if (!r || r->kind != reg_kind::plugin_param)
      return fail(where, name + " has no parameter '" + param + "'");
    std::string why;
    if (!host::value_fits(*r, value, why)) return fail(where, why);
  }
  if ((geometry ? h.set_geometry(c, name, values) : h.add_function(c, name, values)) < 0)
    return fail(where, "cannot add plug-in '" + name + "': " + h.instance_error);
  return true;
}

bool script_player::function_line(const std::string& rest, const std::string& where) {
  return instance_line(false, rest, where);
}

bool script_player::geometry_line(const std::string& rest, const std::string& where) {
  return instance_line(true, rest, where);
}

// stub NAME function|geometry PARAM:KIND... declares an outside plug-in with no code.
bool script_player::stub_line(const std::string& rest, const std::string& where) {
  std::istringstream words(rest);
  std::string name, type, param_word;
  words >> name >> type;
  if (name.empty() || (type != "function" && type != "geometry"))
    return fail(where, "usage: stub NAME function|geometry PARAM:KIND...");
  // The same names as for a plug-in file, which a stub stands for.
  if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos)
    return fail(where, "refused plug-in name '" + name + "'");
  std::vector<registration> params;
  while (words >> param_word) {
    size_t colon = param_word.find(':');
    if (colon == 0 || colon == std::string::npos)
      return fail(where, "bad parameter '" + param_word + "': PARAM:KIND wanted");
    std::string k = param_word.substr(colon + 1);
    registration r;
    r.name = param_word.substr(0, colon);
    r.size1 = r.size2 = 1024;
    if (k == "int") r.type = param_kind::integer;
    else if (k == "float") r.type = param_kind::floating;
    else if (k == "bool") r.type = param_kind::boolean;
    else if (k == "radio") r.type = param_kind::radio;
    else if (k == "string") r.type = param_kind::string;
    else return fail(where, "unknown parameter kind '" + k + "'");
    params.push_back(r);
  }
  host& h = host::get();
  const bool known = h.plugin(name) != nullptr;
  plugin_file* p = h.declare_stub(name, type == "function" ? 2 : 1, params);
  if (!known) p->declared_by_script = true;
  return true;
}

bool script_player::config_line(const std::string& rest, const std::string& where) {
  std::string key, value;
  split_word(rest, key, value);
  if (key.empty() || value.empty()) return fail(where, "usage: config KEY VALUE");
  host::get().config[key] = decode(value);
  return true;
}

// Plug-ins that read the environment (the system time's fixed clock) see the value from here on.
bool script_player::env_line(const std::string& rest, const std::string& where) {
  std::string name, value;
  split_word(rest, name, value);
  if (name.empty() || value.empty() || name.find('=') != std::string::npos)
    return fail(where, "usage: env NAME VALUE");
  if (!env_before_.count(name)) {
    const char* before = std::getenv(name.c_str());
    env_before_[name] = before ? std::make_pair(true, std::string(before))
                               : std::make_pair(false, std::string());
  }
  if (!set_env(name, decode(value))) return fail(where, "cannot set " + name);
  return true;
}

// putenv, which both flavours' C libraries have, keeps the text itself: it must live on. An
// empty value removes the variable on Windows, as unsetenv does here.
bool script_player::set_env(const std::string& name, const std::string& value, bool unset) {
  static std::list<std::string> assignments;
#ifndef _WIN32
  if (unset) return unsetenv(name.c_str()) == 0;
#endif
  assignments.push_back(name + "=" + (unset ? std::string() : value));
  return putenv(&assignments.back()[0]) == 0;
}

// The next script finds the environment as this one found it.
void script_player::restore_env() {
  for (const auto& [name, before] : env_before_) set_env(name, before.second, !before.first);
  env_before_.clear();
}

bool script_player::delete_line(const std::string& rest, const std::string& where) {
  int c = container_of(rest);
  if (c < 0) return fail(where, "no container '" + rest + "'");
  host::get().delete_container(c);
  return true;
}

bool script_player::remove_line(const std::string& rest, const std::string& where) {
  instance* inst = find_instance(rest);
  if (!inst) return fail(where, "no instance '" + rest + "'");
  host::get().delete_instance(inst->id);
  return true;
}

bool script_player::after_load_line(const std::string& rest, const std::string& where) {
  if (!rest.empty()) return fail(where, "usage: after-load");
  host::get().after_load();
  return true;
}

bool script_player::reload_line(const std::string& rest, const std::string& where) {
  if (!rest.empty()) return fail(where, "usage: reload");
  host::get().reload_scene();
  return true;
}

bool script_player::save_line(const std::string& rest, const std::string& where) {
  std::string path, location;
  split_word(rest, path, location);
  int c = container_of(path);
  if (c < 0 || location.empty()) return fail(where, "usage: save PATH LOCATION");
  object_pool::get().save(location, c);
  return true;
}

// color PATH RRGGBB|AARRGGBB: the colour of the container's material (made when missing),
// which render draws its text, rectangle and meshes in.
bool script_player::color_line(const std::string& rest, const std::string& where) {
  std::string path, value;
  split_word(rest, path, value);
  const int c = container_of(path);
  if (c < 0) return fail(where, "no container '" + path + "'");
  const bool hex = (value.size() == 6 || value.size() == 8) &&
                   value.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
  if (!hex) return fail(where, "'" + value + "' is no colour: RRGGBB or AARRGGBB wanted");
  std::uint32_t argb = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 16));
  if (value.size() == 6) argb |= 0xFF000000u;
  material* m = surface_store::get().material_of(host::get().sub_object(c, code_material));
  if (!m) return fail(where, "no material on '" + path + "'");
  m->color = argb;
  return true;
}

bool script_player::scene_line(const std::string& rest, const std::string& where) {
  host& h = host::get();
  if (rest.empty()) return fail(where, "usage: scene NAME");
  int id = h.scene_named(rest);
  h.current_scene = id >= 0 ? id : h.new_scene(rest);
  return true;
}

bool script_player::gui_status_line(const std::string& rest, const std::string& where) {
  instance* inst = find_instance(rest);
  if (!inst) return fail(where, "no instance '" + rest + "'");
  host::get().call_entry(*inst, "PLUGIN_GUI_STATUS");
  return true;
}

bool script_player::fields_line(const std::string& rest, const std::string& where) {
  char* end = nullptr;
  errno = 0;
  long long n = std::strtoll(rest.c_str(), &end, 10);
  if (rest.empty() || *end || errno == ERANGE || n < 0 || n > INT_MAX)
    return fail(where, "usage: fields N (0 to " + std::to_string(INT_MAX) + ")");
  host::get().advance_fields(static_cast<int>(n));
  return true;
}

bool script_player::render_line(const std::string& rest, const std::string& where) {
  std::istringstream words(rest);
  int width = 0, height = 0;
  words >> width >> height;
  // FILE is one word, or a name with blanks in double quotes ("my picture.png").
  std::string file;
  std::getline(words >> std::ws, file);
  if (!file.empty() && file.front() == '"') {
    file = file.size() >= 2 && file.back() == '"' && file.find('"', 1) == file.size() - 1
               ? file.substr(1, file.size() - 2)
               : std::string();
  } else if (file.find_first_of(" \"") != std::string::npos) {
    file.clear();
  }
  // A picture a hundred million pixels large is a mistake, not a scene.
  if (!words.eof() || width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
      file.empty())
    return fail(where, "usage: render W H FILE (W and H from 1 to 16384; a FILE with blanks "
                       "in double quotes)");
  namespace fs = std::filesystem;
  fs::path path = fs::u8path(file);
  std::error_code ignored;
  if (path.is_relative() && !picture_dir_.empty()) {
    // The pictures folder is the caller's; a folder the script names must be there already.
    fs::create_directories(fs::u8path(picture_dir_), ignored);
    path = fs::u8path(picture_dir_) / path;
  }
  // A build without pictures refuses the same lines as one with them.
  if (path.has_parent_path() && !fs::is_directory(path.parent_path(), ignored))
    return fail(where, "cannot render into " + path.generic_u8string() + ": no folder " +
                           path.parent_path().generic_u8string());
  if (!rendering_available()) {
    // The plug-ins still draw, into no picture.
    render_opengl(width, height);
    out_ << script_text::printable(where)
         << ": render skipped: no picture in this build; the plug-ins drew into none\n";
    return true;
  }
  picture pic = render_opengl(width, height);
  if (pic.rgba.empty() || !pic.save_png(path.u8string()))
    return fail(where, "cannot render into " + path.generic_u8string());
  out_ << "picture " << script_text::printable(path.generic_u8string()) << "\n";
  return true;
}

bool script_player::tree_line(const std::string& rest, const std::string& where) {
  if (!rest.empty()) return fail(where, "usage: tree");
  host& h = host::get();
  std::function<void(int, const std::string&)> walk = [&](int id, const std::string& indent) {
    container* c = h.find_container(id);
    if (!c) return;
    out_ << indent << encode(c->name) << " #" << c->id;
    if (instance* g = h.find_instance(c->geometry))
      out_ << " [geometry " << encode(g->plugin->name) << " #" << g->id << "]";
    for (int f : c->functions)
      if (instance* inst = h.find_instance(f))
        out_ << " [" << encode(inst->plugin->name) << " #" << inst->id << "]";
    if (!c->active) out_ << " (inactive)";
    out_ << "\n";
    // What is merged below it, as the scene shows it, before its own children.
    for (int top : h.merged_below(id)) {
      const std::string location = object_pool::get().location_of(id);
      out_ << indent << "  merged" << (location.empty() ? "" : " " + encode(location)) << ":\n";
      walk(top, indent + "    ");
    }
    for (int child : c->children) walk(child, indent + "  ");
  };
  if (scene* s = h.find_scene(h.current_scene))
    for (int top : s->tops) walk(top, "");
  return true;
}

}  // namespace zelhost
