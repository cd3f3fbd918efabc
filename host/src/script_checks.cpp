// Script lines that send commands and check what the scene and the plug-ins show: answers, the
// log stream, the editor's messages and calls, the plug-ins' commands and registrations.
#include "zelhost/script.h"

#include "script_text.h"
#include "zelhost/host.h"
#include "zelhost/text_util.h"

#include <cctype>

#include <iostream>
#include <vector>

namespace zelhost {

using script_text::decode;
using script_text::encode;
using script_text::expand;
using script_text::printable;
using script_text::split_assignment;
using script_text::split_word;

namespace {

// Encoded with the TEXT escapes and put in single quotes, so a text shows as a script line would
// write it: a line feed inside appears as \n, not as a break in the report.
std::string quoted(const std::string& s) { return "'" + encode(s) + "'"; }

// At most the first 20 texts, then how many more there are.
std::string listed(const std::vector<std::string>& texts) {
  // For example 23 texts give the first 20, quoted and comma-separated, then " and 3 more"; an
  // empty list reads "none".
  const size_t shown = 20;
  std::string seen;
  for (size_t i = 0; i < texts.size() && i < shown; ++i)
    seen += (seen.empty() ? "" : ", ") + quoted(texts[i]);
  if (texts.size() > shown) seen += " and " + std::to_string(texts.size() - shown) + " more";
  return seen.empty() ? "none" : seen;
}

const char* kind_word(param_kind k) {
  switch (k) {
    case param_kind::boolean: return "bool";
    case param_kind::integer: return "int";
    case param_kind::floating: return "float";
    case param_kind::radio: return "radio";
    case param_kind::string: return "string";
    case param_kind::text: return "text";
    case param_kind::image: return "image";
    case param_kind::file: return "file";
  }
  return "?";
}

// User-data and push-button registrations have their own shapes; every parameter record starts
// with its kind word and name, adds the label unless it is a text parameter, then the fields of
// its kind, and ends with the index and " hidden" when hidden. For example an integer "w" labelled
// Width, default 5, range 0 to 10, index 2, reads "int w 'Width' default 5 range 0 10 index 2".
std::string record_line(const registration& r) {
  if (r.kind == reg_kind::user_data)
    return "user-data " + std::to_string(r.user_data_size) + " index " + std::to_string(r.index);
  if (r.kind == reg_kind::push_button)
    return "button " + r.name + " " + quoted(r.label) + " id " + std::to_string(r.button_id) +
           (r.hidden ? " hidden" : "");
  std::string s = std::string(kind_word(r.type)) + " " + r.name;
  if (r.type != param_kind::text) s += " " + quoted(r.label);
  switch (r.type) {
    case param_kind::boolean: s += " default " + std::to_string(r.int_default); break;
    case param_kind::integer:
      s += " default " + std::to_string(r.int_default) + " range " + std::to_string(r.int_min) +
           " " + std::to_string(r.int_max);
      break;
    case param_kind::floating:
      // Floats go through format_float so that a record line matches the host's own text for the
      // number.
      s += " default " + format_float(r.float_default) + " range " + format_float(r.float_min) +
           " " + format_float(r.float_max);
      break;
    case param_kind::radio:
      s += " default " + std::to_string(r.int_default) + " choices";
      for (const auto& c : r.choices) s += " " + quoted(c);
      break;
    case param_kind::string:
      s += " default " + quoted(r.text_default) + " sizes " + std::to_string(r.size1) + " " +
           std::to_string(r.size2) + " allowed " + quoted(r.allowed);
      break;
    case param_kind::text:
      s += " default " + quoted(r.text_default) + " sizes " + std::to_string(r.size1) + " " +
           std::to_string(r.size2);
      break;
    case param_kind::image: s += " default " + quoted(r.text_default); break;
    case param_kind::file:
      s += " default " + quoted(r.text_default) + " text " + quoted(r.extra) + " pattern " +
           quoted(r.pattern);
      break;
  }
  s += " index " + std::to_string(r.index);
  return r.hidden ? s + " hidden" : s;
}

// A plug-in's registration record, one line per fact, registrations in order.
std::vector<std::string> record_of(const plugin_file& p) {
  // The plugin and type lines come first; folder, total-size and use-lod appear only when the
  // plug-in set them (a negative use_lod counts as unset), so an expect-registration for them
  // fails when they were never registered.
  std::vector<std::string> lines{"plugin " + p.name, "type " + std::to_string(p.type)};
  if (p.folder_registered) lines.push_back("folder " + quoted(p.folder));
  for (const auto& [key, text] : p.info_texts)
    lines.push_back("info " + quoted(key) + " " + quoted(text));
  for (const auto& r : p.regs) lines.push_back(record_line(r));
  if (p.total_size_registered) lines.push_back("total-size " + std::to_string(p.total_size));
  if (p.use_lod >= 0) lines.push_back("use-lod " + std::to_string(p.use_lod));
  return lines;
}

// The parameter a SET path names, with the instance that has it: "#<instance>*NAME",
// "PATH*FUNCTION*Plugin*NAME" or "PATH*GEOM*NAME" (the host's upper-case words taken as the
// parameter's own); null when the path names none.
const registration* parameter_at(const std::string& path) {
  host& h = host::get();
  std::string property;
  // lookup splits the path into an object and what follows it; a path naming only an object, or
  // nothing, has no parameter.
  const int object = h.lookup(expand(path), property);
  if (object < 0 || property.empty()) return nullptr;
  std::vector<std::string> words = split(property, '*');
  instance* inst = h.find_instance(object);
  size_t from = 0;
  // An instance takes all the words as the parameter's name. A container needs GEOM (its geometry
  // instance, name from the second word) or FUNCTION with a plug-in name or file name and at least
  // one more word (name from the third word); any other container path leaves inst null and gives
  // null.
  if (container* c = inst ? nullptr : h.find_container(object)) {
    if (words[0] == "GEOM") {
      inst = h.find_instance(c->geometry);
      from = 1;
    } else if (words[0] == "FUNCTION" && words.size() > 2) {
      for (int f : c->functions) {
        instance* i = h.find_instance(f);
        if (i && (i->plugin->name == words[1] || i->plugin->file_name == words[1])) {
          inst = i;
          break;
        }
      }
      from = 2;
    }
  }
  if (!inst || from >= words.size()) return nullptr;
  // The remaining words are joined again, so a parameter name that holds '*' stays whole.
  std::string name = join(words, from, '*');
  const registration* r = inst->plugin->find_param(name);
  // Only after GEOM is the name tried again in lower case, so "GEOM*WIDTH" finds a parameter
  // registered as "width".
  if (!r && from == 1) {
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    r = inst->plugin->find_param(name);
  }
  // Buttons and user data are registrations too, but only plug-in parameters take a SET value.
  return r && r->kind == reg_kind::plugin_param ? r : nullptr;
}

}  // namespace

// A value the parameter at path does not take fails the line before it is sent, so that a
// script finds the mistake a renderer's operator would not be let make.
bool script_player::value_refused(const std::string& path, const std::string& value,
                                  const std::string& where) {
  const registration* r = parameter_at(path);
  std::string why;
  // When the path names no parameter nothing is checked and the host gets the value as it stands;
  // value_fits fills in why a value does not fit.
  if (!r || host::value_fits(*r, value, why)) return false;
  fail(where, why);
  return true;
}

bool script_player::send_line(const std::string& rest, const std::string& where) {
  std::string cmd = rest;
  bool answer_wanted = false;
  // Without a prefix that command_prefix takes, the command gets "0 " in front, so every command
  // has a first word before its path.
  if (!command_prefix(cmd, &answer_wanted)) cmd = "0 " + cmd;
  size_t b = cmd.find(' ');
  // Only what follows the first word is expanded, so SCENE at the path's place becomes "#<current
  // scene>".
  cmd = cmd.substr(0, b + 1) + expand(cmd.substr(b + 1));
  const std::vector<std::string> parts = split(cmd, ' ');
  // The value starts after "<first> <path> SET ": for "0 #3*W SET 5" that is 1 + 4 + 6 = 11, the
  // "5". It is cut from cmd, not taken from parts, so a value with spaces stays whole.
  const size_t value_at = parts.size() >= 3 ? parts[0].size() + parts[1].size() + 6 : 0;
  if (parts.size() >= 3 && parts[2] == "SET" &&
      value_refused(parts[1], value_at <= cmd.size() ? cmd.substr(value_at) : "", where))
    return false;
  command_result r = host::get().command(cmd);
  if (!r.ok) return fail(where, "command failed: " + rest);
  if (answer_wanted) out_ << encode(r.answer) << "\n";
  return true;
}

bool script_player::set_line(const std::string& rest, const std::string& where) {
  std::string path, value;
  if (!split_assignment(rest, path, value)) return fail(where, "usage: set PATH = TEXT");
  if (value_refused(path, decode(value), where)) return false;
  command_result r = host::get().command("0 " + expand(path) + " SET " + decode(value));
  if (!r.ok) return fail(where, "command failed: set " + path);
  return true;
}

bool script_player::print_line(const std::string& rest, const std::string& where) {
  command_result r = host::get().command("1 " + expand(rest) + " GET");
  if (!r.ok) return fail(where, "command failed: print " + rest);
  out_ << encode(r.answer) << "\n";
  return true;
}

bool script_player::expect_line(const std::string& rest, const std::string& where) {
  std::string path, wanted;
  if (!split_assignment(rest, path, wanted)) return fail(where, "usage: expect PATH = TEXT");
  // A failed GET also fails the check, with whatever answer the host gave shown as got.
  command_result r = host::get().command("1 " + expand(path) + " GET");
  wanted = decode(wanted);
  if (!check(r.ok && r.answer == wanted))
    return fail(where, "expect failed: " + path + ": got '" + encode(r.answer) + "', wanted '" +
                           encode(wanted) + "'");
  return true;
}

bool script_player::expect_log_line(const std::string& rest, const std::string& where) {
  host& h = host::get();
  // Flushing first brings what is still buffered into h.log before the search.
  std::clog.flush();
  std::string seen = h.log.substr(std::min(log_mark_, h.log.size()));
  // The mark moves even when the check fails, so each expect-log searches only what was logged
  // since the previous one; let_go sets it back to 0 when it erases the log.
  log_mark_ = h.log.size();
  if (!check(seen.find(decode(rest)) != std::string::npos))
    return fail(where, "expect-log failed: '" + rest + "' not in '" + encode(seen) + "'");
  return true;
}

bool script_player::expect_gui_line(const std::string& rest, const std::string& where) {
  host& h = host::get();
  std::string seen;
  // The GUI errors since the last check are joined with line feeds, so TEXT may span the end of
  // one and the start of the next.
  for (size_t i = gui_mark_; i < h.gui_errors.size(); ++i) seen += h.gui_errors[i] + "\n";
  gui_mark_ = h.gui_errors.size();
  if (!check(seen.find(decode(rest)) != std::string::npos))
    return fail(where, "expect-gui failed: '" + rest + "' not in '" + encode(seen) + "'");
  return true;
}

// The texts of a stream since its last check: one must equal TEXT or, for `part`, contain it.
// Every check sets the mark afresh.
bool script_player::expect_text(text_stream& stream, bool part, const std::string& rest,
                                const std::string& where, const std::string& kind) {
  // Copied before clearing, and the stream is cleared even on a usage error, so the next check
  // sees only newer texts.
  std::vector<std::string> seen = stream.texts();
  stream.clear();
  if (rest.empty()) return fail(where, "usage: " + kind + " TEXT");
  std::string wanted = decode(rest);
  for (const auto& s : seen)
    if (part ? s.find(wanted) != std::string::npos : s == wanted) return check(true);
  check(false);
  return fail(where, kind + " failed: '" + rest + "' not in " + listed(seen));
}

// No text in a stream since its last check; `verb` says what the plug-ins did ("sent").
bool script_player::expect_no_text(text_stream& stream, const std::string& rest,
                                   const std::string& where, const std::string& kind,
                                   const std::string& verb) {
  std::vector<std::string> seen = stream.texts();
  stream.clear();
  if (!rest.empty()) return fail(where, "usage: " + kind);
  if (!check(seen.empty())) return fail(where, kind + " failed: " + verb + " " + listed(seen));
  return true;
}

// The plug-ins' commands in the order sent: the first one after the last match that equals TEXT
// (or, for `part`, contains it) is the new match, so that several commands of one action are
// checked line by line, and a command sent twice is there twice. A failed check leaves nothing
// behind to match, so that one missing command is reported once.
bool script_player::expect_command(bool part, const std::string& rest, const std::string& where,
                                   const std::string& kind) {
  text_stream& stream = host::get().plugin_commands;
  const std::vector<std::string>& seen = stream.texts();
  std::string wanted = decode(rest);
  // For example with A, B, A sent: expect A matches at 0 and drops it, leaving B, A; a second
  // expect A matches at 1 and drops both.
  for (size_t i = 0; !rest.empty() && i < seen.size(); ++i) {
    if (part ? seen[i].find(wanted) == std::string::npos : seen[i] != wanted) continue;
    stream.drop_oldest(i + 1);
    return check(true);
  }
  // seen refers to the stream's own texts, so the listing is made before clear empties them.
  std::string listing = listed(seen);
  stream.clear();
  if (rest.empty()) return fail(where, "usage: " + kind + " TEXT");
  check(false);
  return fail(where, kind + " failed: '" + rest + "' not in " + listing);
}

bool script_player::expect_command_line(const std::string& rest, const std::string& where) {
  return expect_command(false, rest, where, "expect-command");
}

bool script_player::expect_command_part_line(const std::string& rest, const std::string& where) {
  return expect_command(true, rest, where, "expect-command-part");
}

bool script_player::expect_no_command_line(const std::string& rest, const std::string& where) {
  return expect_no_text(host::get().plugin_commands, rest, where, "expect-no-command", "sent");
}

bool script_player::expect_gui_call_line(const std::string& rest, const std::string& where) {
  return expect_text(host::get().gui_calls, false, rest, where, "expect-gui-call");
}

bool script_player::expect_no_gui_call_line(const std::string& rest, const std::string& where) {
  return expect_no_text(host::get().gui_calls, rest, where, "expect-no-gui-call", "made");
}

bool script_player::registration_line(const std::string& rest, const std::string& where) {
  plugin_file* p = host::get().plugin(rest);
  if (rest.empty() || !p) return fail(where, "no plug-in '" + rest + "' loaded");
  for (const auto& l : record_of(*p)) out_ << printable(l) << "\n";
  return true;
}

bool script_player::expect_registration_line(const std::string& rest, const std::string& where) {
  std::string name, wanted;
  // The first word names the plug-in; the rest of the line is the record line wanted.
  split_word(rest, name, wanted);
  plugin_file* p = host::get().plugin(name);
  // A missing plug-in or missing TEXT counts as a failed check as well as a failed line.
  if (!p || wanted.empty()) {
    check(false);
    return fail(where, p ? "usage: expect-registration NAME TEXT"
                         : "expect-registration failed: no plug-in '" + name + "' loaded");
  }
  std::vector<std::string> record = record_of(*p);
  wanted = decode(wanted);
  for (const auto& l : record)
    if (l == wanted) return check(true);
  // To show what differs: the lines of the same kind and name, else of the same kind.
  auto lead = [](const std::string& l, int words) {
    size_t end = l.find(' ');
    if (words == 2 && end != std::string::npos) end = l.find(' ', end + 1);
    return l.substr(0, end);
  };
  std::vector<std::string> near;
  // Lines sharing kind and name are tried first; only when there are none do lines of the same
  // kind alone stand in.
  for (int words = 2; words >= 1 && near.empty(); --words)
    for (const auto& l : record)
      if (lead(l, words) == lead(wanted, words)) near.push_back(l);
  check(false);
  return fail(where, "expect-registration failed: '" + encode(wanted) + "' not in the record of " +
                         name + (near.empty() ? "" : "; it has " + listed(near)));
}

}  // namespace zelhost
