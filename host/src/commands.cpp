// The command router: host command texts as plug-ins and control applications send them.
#include "zelhost/host.h"
#include "zelhost/text_util.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace zelhost {

namespace {

const char* const error_answer = "ERROR";

// Accepts "#" followed by a whole decimal number: "#" alone and "#12x" are refused, while "#-3"
// parses to -3.
bool parse_id(const std::string& token, int& id) {
  if (token.size() < 2 || token[0] != '#') return false;
  char* end = nullptr;
  long v = std::strtol(token.c_str() + 1, &end, 10);
  if (*end) return false;
  id = static_cast<int>(v);
  return true;
}

// The answer carries only the bare error word with success false; the reason itself goes to the
// host's diagnostics.
command_result fail(const std::string& why, host& h) {
  h.diagnostics.add(why);
  return command_result{false, error_answer};
}

}  // namespace

// Resolves the object part of a path; returns the object id (or -1) and leaves in `rest` the
// property words behind it.
static int resolve(host& h, const std::vector<std::string>& t, size_t& rest) {
  // Returns -1 when the first words name no object; on success `rest` is the index of the first
  // property word.
  if (t.empty()) return -1;
  int id = -1;
  size_t i = 0;
  if (parse_id(t[0], id)) {
    i = 1;
  } else if (!t[0].empty() && t[0][0] == '$') {
    // A "$" path is looked up in the current scene first; only when that finds nothing does
    // search_path answer.
    rest = 1;
    int found = h.find_path(t[0]);
    return found >= 0 ? found : h.search_path(t[0]);
  } else if (t[0] == "RENDERER") {
    id = h.current_scene;
    i = 1;
  } else if (t[0] == "EDITOR" && t.size() > 1 && t[1] == "1") {
    // "EDITOR*1" names the current scene like "RENDERER" does, but consumes two words.
    id = h.current_scene;
    i = 2;
  } else if (t[0] == "GEOM" && t.size() > 1 && parse_id(t[1], id)) {
    // "GEOM*#<geometry>": a geometry by its object id, as "<container>*GEOM GET" names it.
    rest = 2;
    // Only an id whose recorded kind is geometry resolves here, so "GEOM*#<container id>" gives
    // -1.
    return h.info(id).kind == object_kind::geometry ? id : -1;
  } else {
    return -1;
  }
  // A scene followed by TREE and a container path.
  if (h.find_scene(id) && i + 1 < t.size() + 1 && i < t.size() && t[i] == "TREE") {
    if (i + 1 >= t.size()) return -1;
    // Scene, TREE and container words are consumed: "#5*TREE*$a$b*ACTIVE" gives rest 3 and the
    // property ACTIVE.
    rest = i + 2;
    int container_id = -1;  // "<scene>*TREE*#<container>"
    if (parse_id(t[i + 1], container_id)) {
      container* c = h.find_container(container_id);
      // A container id from another scene is refused, even though the container exists.
      return c && c->scene == id ? container_id : -1;
    }
    // The "$" path is searched in the named scene, not the current one.
    return h.find_path(t[i + 1], id);
  }
  rest = i;
  return id;
}

// With several matching functions, the first in the container's function order wins; a match on
// either the plug-in's name or its file name counts.
static instance* function_on(host& h, int container_id, const std::string& plugin_name) {
  container* c = h.find_container(container_id);
  if (!c) return nullptr;
  for (int f : c->functions) {
    instance* inst = h.find_instance(f);
    if (inst && (inst->plugin->name == plugin_name || inst->plugin->file_name == plugin_name))
      return inst;
  }
  return nullptr;
}

// Returns true even on failure, so an unknown parameter or verb ends the search with its own error
// instead of "unknown property".
static bool param_verb(host& h, instance& inst, const std::string& param, const std::string& verb,
                       const std::string& arg, command_result& r) {
  if (verb == "SET") {
    if (!h.set_parameter(inst, param, arg, true)) r = fail("no parameter " + param, h);
  } else if (verb == "GET") {
    if (!h.get_parameter(inst, param, r.answer)) r = fail("no parameter " + param, h);
  } else if (verb == "INVOKE") {
    if (!h.invoke(inst, param)) r = fail("no push button " + param, h);
  } else {
    r = fail("unknown verb " + verb, h);
  }
  return true;
}

static void triplet(float* v, const std::string& verb, const std::string& arg, command_result& r,
                    host& h) {
  if (verb == "GET") {
    r.answer = format_float(v[0]) + " " + format_float(v[1]) + " " + format_float(v[2]);
  } else if (verb == "SET") {
    // SET reads up to three floats and stops at the first text that is no number, keeping the
    // rest: "5 7" sets x 5 and y 7 and leaves z; an empty argument changes nothing.
    char* p = const_cast<char*>(arg.c_str());
    for (int i = 0; i < 3; ++i) {
      char* end = nullptr;
      float f = std::strtof(p, &end);
      if (end == p) break;
      v[i] = f;
      p = end;
    }
  } else {
    r = fail("unknown verb " + verb, h);
  }
}

// The properties the core simulator knows; later areas add theirs as property handlers.
static bool builtin_property(host& h, int object, const std::vector<std::string>& p,
                             const std::string& verb, const std::string& arg, command_result& r) {
  if (p.empty()) {
    if (verb == "GET_OBJECT") {
      r.answer = "#" + std::to_string(object);
      return true;
    }
    // The name of an instance is its plug-in's name.
    if (instance* inst = h.find_instance(object)) {  // "#id GET" of an instance: its name
      if (verb == "GET") {
        r.answer = inst->plugin->name;
        return true;
      }
    }
    if (container* c = h.find_container(object)) {
      if (verb == "GET") {
        r.answer = c->name;
        return true;
      }
    }
    return false;
  }
  if (instance* inst = h.find_instance(object)) {  // "#function*param"
    // An instance takes exactly one word as its parameter name; longer paths fall through to the
    // other handlers' error.
    if (p.size() == 1) return param_verb(h, *inst, p[0], verb, arg, r);
    return false;
  }
  container* c = h.find_container(object);
  if (!c) return false;
  if (p[0] == "FUNCTION" && p.size() >= 2) {
    instance* inst = function_on(h, object, p[1]);
    if (!inst) {
      // A missing function is answered with an error here rather than left for later checks.
      r = fail("no function " + p[1] + " on " + h.container_path(object), h);
      return true;
    }
    if (p.size() == 2) {
      // "FUNCTION*<name>" alone answers only GET_OBJECT, with the instance id.
      if (verb != "GET_OBJECT") return false;
      r.answer = "#" + std::to_string(inst->id);
      return true;
    }
    // The words after the plug-in name are joined again with '*', so parameter names containing
    // '*' still match.
    return param_verb(h, *inst, join(p, 2, '*'), verb, arg, r);
  }
  if (p[0] == "GEOM") {
    instance* g = h.find_instance(c->geometry);
    if (!g) {
      r = fail("no geometry on " + h.container_path(object), h);
      return true;
    }
    if (p.size() == 1) {
      if (verb != "GET_OBJECT") return false;
      r.answer = "#" + std::to_string(g->id);
      return true;
    }
    std::string param = join(p, 1, '*');
    // The host's property words are upper case ("TEXT", "KERNING"); parameters are not.
    if (!g->plugin->find_param(param))
      for (char& ch : param) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return param_verb(h, *g, param, verb, arg, r);
  }
  if (p.size() == 1 && p[0] == "ACTIVE") {
    if (verb == "GET") r.answer = c->active ? "1" : "0";
    else if (verb == "SET") c->active = std::atoi(arg.c_str()) != 0 || arg == "ON";
    else return false;
    return true;
  }
  if (p.size() == 1 && p[0] == "NAME") {
    if (verb == "GET") r.answer = c->name;
    else if (verb == "SET") {
      c->name = arg;
      // Renaming drops the sibling name index of its level, so path lookups see the new name.
      h.level_changed(c->parent, c->scene);
    }
    else return false;
    return true;
  }
  if (p.size() == 2 && p[0] == "TRANSFORMATION") {
    float* v = p[1] == "POSITION" ? c->position
             : p[1] == "ROTATION" ? c->rotation
             : p[1] == "SCALING"  ? c->scaling
                                  : nullptr;
    if (!v) return false;
    triplet(v, verb, arg, r, h);
    return true;
  }
  return false;
}

int host::lookup(const std::string& path, std::string& property) {
  std::vector<std::string> tokens = split(path, '*');
  size_t rest = 0;
  int object = resolve(*this, tokens, rest);
  // An id the host never gave, or has forgotten, is refused here even if resolve returned it.
  if (object < 0 || info(object).kind == object_kind::none) return -1;
  property = join(tokens, rest, '*');
  return object;
}

size_t command_prefix(const std::string& text, bool* answer_wanted) {
  // Expects an optional '-', at least one digit, then a space: "-1 #3 GET" gives 3 with an answer
  // wanted, "0 #3 GET" gives 2 without, "12#3" gives 0.
  size_t i = text.rfind('-', 0) == 0 ? 1 : 0, digits = i;
  bool nonzero = false;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    nonzero = nonzero || text[i] != '0';
  if (i == digits || i >= text.size() || text[i] != ' ') return 0;
  if (answer_wanted) *answer_wanted = nonzero;
  return i + 1;
}

command_result host::command(const std::string& text) {
  // Every text is logged when logging is on, including ones rejected below.
  if (log_commands) command_log.push_back(text);
  size_t prefix = command_prefix(text);
  if (!prefix) return fail("command without prefix: " + text, *this);
  std::string body = text.substr(prefix);

  // The path runs to the first blank, the verb to the next, and the argument keeps all the rest:
  // "1 #4*NAME SET a b" sets the name "a b".
  size_t blank = body.find(' ');
  std::string path = body.substr(0, blank);
  std::string verb, arg;
  if (blank != std::string::npos) {
    std::string tail = body.substr(blank + 1);
    size_t b2 = tail.find(' ');
    verb = tail.substr(0, b2);
    if (b2 != std::string::npos) arg = tail.substr(b2 + 1);
  }
  if (path.empty() || verb.empty()) return fail("malformed command: " + text, *this);

  command_result r;
  // Device parameters ("DEVICE*10*PARAMETER*<name>") are kept beside the configuration.
  if (path.rfind("MAIN*CONFIGURATION", 0) == 0 || path.rfind("DEVICE*", 0) == 0) {
    if (verb == "GET") {
      auto it = config.find(path);
      r.answer = it == config.end() ? "" : it->second;
    } else if (verb == "SET") {
      config[path] = arg;
    } else {
      return fail("unknown verb " + verb, *this);
    }
    return r;
  }
  std::string property;
  int object = lookup(path, property);
  if (object < 0) return fail("no object " + path, *this);
  // Handlers run in installation order and the first that returns true answers; they get the
  // property as one string, while the built-in properties get its words.
  for (auto& handler : property_handlers)
    if (handler(object, property, verb, arg, r)) return r;
  std::vector<std::string> words;
  if (!property.empty()) words = split(property, '*');
  if (builtin_property(*this, object, words, verb, arg, r)) return r;
  return fail("unknown property or verb: " + text, *this);
}

}  // namespace zelhost
