// Scene scripts: the line kinds zelsim plays.
#include "zelhost/script.h"

#include "zelhost/host.h"
#include "zelhost/render.h"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <fstream>
#include <sstream>

namespace zelhost {

namespace {

std::string decode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = i + 1 < s.size() ? s[i + 1] : 0;
    if (s[i] == '\\' && (c == 'n' || c == 't' || c == '\\')) {
      out += c == 'n' ? '\n' : c == 't' ? '\t' : '\\';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string encode(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

// "SCENE" at the start of a path stands for the current scene's reference.
std::string expand(const std::string& path) {
  if (path.rfind("SCENE", 0) == 0 && (path.size() == 5 || path[5] == '*'))
    return "#" + std::to_string(host::get().current_scene) + path.substr(5);
  return path;
}

// Splits "PATH = TEXT" (or "PATH =" for an empty text).
bool split_assignment(const std::string& rest, std::string& path, std::string& text) {
  size_t eq = rest.find(" = ");
  if (eq != std::string::npos) {
    path = rest.substr(0, eq);
    text = rest.substr(eq + 3);
    return true;
  }
  if (rest.size() >= 2 && rest.compare(rest.size() - 2, 2, " =") == 0) {
    path = rest.substr(0, rest.size() - 2);
    text.clear();
    return true;
  }
  return false;
}

}  // namespace

script_player::script_player(std::ostream& out) : out_(out) {
  host& h = host::get();
  saved_log_commands_ = h.log_commands;
  saved_record_calls_ = h.record_calls;
  saved_distinct_ = h.plugin_commands.distinct;
  h.log_commands = false;
  h.record_calls = false;
  h.plugin_commands.clear();
  h.plugin_commands.distinct = true;
}

script_player::~script_player() {
  host& h = host::get();
  h.log_commands = saved_log_commands_;
  h.record_calls = saved_record_calls_;
  h.plugin_commands.distinct = saved_distinct_;
}

// The plug-ins' commands since the last command check: one must equal (expect-command) or
// contain (expect-command-part) TEXT, or none may have been sent (expect-no-command). Every
// check sets the mark afresh.
bool script_player::check_commands(const std::string& kind, const std::string& rest,
                                   const std::string& where) {
  host& h = host::get();
  std::vector<std::string> sent = h.plugin_commands.texts();
  h.plugin_commands.clear();
  std::string seen;
  for (const auto& s : sent) seen += (seen.empty() ? "'" : ", '") + encode(s) + "'";
  if (seen.empty()) seen = "none";
  if (kind == "expect-no-command") {
    if (!rest.empty()) return fail(where, "usage: expect-no-command");
    if (!sent.empty()) return fail(where, "expect-no-command failed: sent " + seen);
    return true;
  }
  if (rest.empty()) return fail(where, "usage: " + kind + " TEXT");
  std::string wanted = decode(rest);
  bool part = kind == "expect-command-part";
  for (const auto& s : sent)
    if (part ? s.find(wanted) != std::string::npos : s == wanted) return true;
  return fail(where, kind + " failed: '" + rest + "' not in " + seen);
}

bool script_player::fail(const std::string& where, const std::string& what) {
  out_ << where << ": " << what << "\n";
  ok_ = false;
  return false;
}

bool script_player::line(const std::string& raw, const std::string& where) {
  host& h = host::get();
  std::string text = raw;
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos || text[start] == '#') return true;
  text = text.substr(start);
  size_t blank = text.find(' ');
  std::string kind = text.substr(0, blank);
  std::string rest = blank == std::string::npos ? "" : text.substr(blank + 1);

  auto word = [](const std::string& s, std::string& first, std::string& tail) {
    size_t b = s.find(' ');
    first = s.substr(0, b);
    tail = b == std::string::npos ? "" : s.substr(b + 1);
  };

  if (kind == "load") {
    if (rest.empty() || !h.load(rest)) return fail(where, "cannot load plug-in '" + rest + "'");
  } else if (kind == "container") {
    if (h.ensure_path(rest) < 0) return fail(where, "bad container path '" + rest + "'");
  } else if (kind == "text") {
    std::string path, value;
    word(rest, path, value);
    int c = h.ensure_path(path);
    if (c < 0) return fail(where, "bad container path '" + path + "'");
    int g = h.set_geometry(c, "Text");
    if (g < 0) return fail(where, "no text geometry");
    if (!value.empty()) h.set_parameter(*h.find_instance(g), "text", decode(value), false);
  } else if (kind == "function" || kind == "geometry") {
    std::string path, name;
    word(rest, path, name);
    int c = h.ensure_path(path);
    if (c < 0 || name.empty()) return fail(where, "usage: " + kind + " PATH NAME");
    int id = kind == "function" ? h.add_function(c, name) : h.set_geometry(c, name);
    if (id < 0) return fail(where, "cannot add plug-in '" + name + "'");
  } else if (kind == "stub") {
    // stub NAME function|geometry PARAM:KIND... declares an outside plug-in with no code.
    std::istringstream words(rest);
    std::string name, type, param_word;
    words >> name >> type;
    if (name.empty() || (type != "function" && type != "geometry"))
      return fail(where, "usage: stub NAME function|geometry PARAM:KIND...");
    std::vector<registration> params;
    while (words >> param_word) {
      size_t colon = param_word.find(':');
      std::string k = colon == std::string::npos ? "string" : param_word.substr(colon + 1);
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
    h.declare_stub(name, type == "function" ? 2 : 1, params);
  } else if (kind == "config") {
    std::string key, value;
    word(rest, key, value);
    if (key.empty()) return fail(where, "usage: config KEY VALUE");
    h.config[key] = decode(value);
  } else if (kind == "send") {
    std::string cmd = rest;
    if (cmd.rfind("0 ", 0) != 0 && cmd.rfind("1 ", 0) != 0 && cmd.rfind("-1 ", 0) != 0)
      cmd = "0 " + cmd;
    size_t b = cmd.find(' ');
    cmd = cmd.substr(0, b + 1) + expand(cmd.substr(b + 1));
    command_result r = h.command(cmd);
    if (!r.ok) return fail(where, "command failed: " + rest);
    if (cmd.rfind("1 ", 0) == 0) out_ << encode(r.answer) << "\n";
  } else if (kind == "set") {
    std::string path, value;
    if (!split_assignment(rest, path, value)) return fail(where, "usage: set PATH = TEXT");
    command_result r = h.command("0 " + expand(path) + " SET " + decode(value));
    if (!r.ok) return fail(where, "command failed: set " + path);
  } else if (kind == "print") {
    command_result r = h.command("1 " + expand(rest) + " GET");
    if (!r.ok) return fail(where, "command failed: print " + rest);
    out_ << encode(r.answer) << "\n";
  } else if (kind == "expect") {
    std::string path, wanted;
    if (!split_assignment(rest, path, wanted)) return fail(where, "usage: expect PATH = TEXT");
    command_result r = h.command("1 " + expand(path) + " GET");
    wanted = decode(wanted);
    if (!r.ok || r.answer != wanted)
      return fail(where, "expect failed: " + path + ": got '" + encode(r.answer) + "', wanted '" +
                             encode(wanted) + "'");
  } else if (kind == "expect-log") {
    std::clog.flush();
    std::string seen = h.log.substr(std::min(log_mark_, h.log.size()));
    log_mark_ = h.log.size();
    if (seen.find(decode(rest)) == std::string::npos)
      return fail(where, "expect-log failed: '" + rest + "' not in '" + encode(seen) + "'");
  } else if (kind == "expect-gui") {
    std::string seen;
    for (size_t i = gui_mark_; i < h.gui_errors.size(); ++i) seen += h.gui_errors[i] + "\n";
    gui_mark_ = h.gui_errors.size();
    if (seen.find(decode(rest)) == std::string::npos)
      return fail(where, "expect-gui failed: '" + rest + "' not in '" + encode(seen) + "'");
  } else if (kind == "expect-command" || kind == "expect-command-part" ||
             kind == "expect-no-command") {
    return check_commands(kind, rest, where);
  } else if (kind == "fields") {
    char* end = nullptr;
    long n = std::strtol(rest.c_str(), &end, 10);
    if (rest.empty() || *end || n < 0) return fail(where, "usage: fields N");
    h.render_fields(static_cast<int>(n));
  } else if (kind == "render") {
    std::istringstream words(rest);
    int width = 0, height = 0;
    std::string file;
    words >> width >> height >> file;
    if (width <= 0 || height <= 0 || file.empty()) return fail(where, "usage: render W H FILE");
    picture pic = render_opengl(width, height);
    if (pic.rgba.empty() || !pic.save_png(file)) return fail(where, "cannot render into " + file);
  } else if (kind == "tree") {
    print_tree();
  } else {
    return fail(where, "unknown line kind '" + kind + "'");
  }
  return true;
}

void script_player::print_tree() {
  host& h = host::get();
  std::function<void(int, const std::string&)> walk = [&](int id, const std::string& indent) {
    container* c = h.find_container(id);
    if (!c) return;
    out_ << indent << c->name;
    if (instance* g = h.find_instance(c->geometry)) out_ << " [geometry " << g->plugin->name << "]";
    for (int f : c->functions)
      if (instance* inst = h.find_instance(f)) out_ << " [" << inst->plugin->name << "]";
    if (!c->active) out_ << " (inactive)";
    out_ << "\n";
    for (int child : c->children) walk(child, indent + "  ");
  };
  if (scene* s = h.find_scene(h.current_scene))
    for (int top : s->tops) walk(top, "");
}

bool script_player::play(std::istream& in, const std::string& name) {
  std::string l;
  int number = 0;
  while (std::getline(in, l)) {
    ++number;
    size_t diag = host::get().diagnostics.size();
    line(l, name + ":" + std::to_string(number));
    auto& d = host::get().diagnostics;
    for (size_t i = diag; i < d.size(); ++i) out_ << name << ":" << number << ": host: " << d[i] << "\n";
  }
  return ok_;
}

bool script_player::play_file(const std::string& path) {
  std::ifstream in(path);
  if (!in) return fail(path, "cannot open script");
  return play(in, path);
}

}  // namespace zelhost
