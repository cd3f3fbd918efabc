// Scene scripts: reading lines, the line kinds zelsim plays and what the player lets go of.
#include "zelhost/script.h"

#include "script_text.h"
#include "zelhost/host.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <fstream>
#include <iostream>

namespace zelhost {

namespace script_text {

std::string hex_escape(unsigned char u) {
  static const char digits[] = "0123456789abcdef";
  return std::string("\\x") + digits[u >> 4] + digits[u & 15];
}

std::string decode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = i + 1 < s.size() ? s[i + 1] : 0;
    if (s[i] == '\\' && (c == 'n' || c == 't' || c == 's' || c == '\\')) {
      out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 's' ? ' ' : '\\';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The length of the well-formed UTF-8 character at s[i] (Unicode's table of well-formed byte
// sequences); 0 for a byte that starts none.
static size_t utf8_length(const std::string& s, size_t i) {
  const auto at = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
  const unsigned b = at(i);
  size_t n = 0;
  unsigned low = 0x80, high = 0xBF;  // the range of the second byte
  if (b >= 0xC2 && b <= 0xDF) n = 2;
  else if (b >= 0xE0 && b <= 0xEF) n = 3, low = b == 0xE0 ? 0xA0 : 0x80, high = b == 0xED ? 0x9F : 0xBF;
  else if (b >= 0xF0 && b <= 0xF4) n = 4, low = b == 0xF0 ? 0x90 : 0x80, high = b == 0xF4 ? 0x8F : 0xBF;
  else return 0;
  if (at(i + 1) < low || at(i + 1) > high) return 0;
  for (size_t k = 2; k < n; ++k)
    if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  return n;
}

// What is shown of s: with text_escapes line feeds and backslashes as in TEXT; else line feeds
// as "\x0a" unless keep_line_feeds.
static std::string escape(const std::string& s, bool text_escapes, bool keep_line_feeds = false) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '\t') {
      out += "\\t";
    } else if (text_escapes && c == '\n') {
      out += "\\n";
    } else if (keep_line_feeds && c == '\n') {
      out += c;
    } else if (text_escapes && c == '\\') {
      out += "\\\\";
    } else if (u < 0x20 || u == 0x7f) {
      out += hex_escape(u);
    } else if (u < 0x80) {
      out += c;
    } else if (const size_t n = utf8_length(s, i); n == 0) {
      out += hex_escape(u);  // no character: each such byte on its own
    } else if (u == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) {
      // The C1 controls (U+0080 to U+009F): a terminal takes some for escape sequences.
      out += hex_escape(u) + hex_escape(static_cast<unsigned char>(s[i + 1]));
      ++i;
    } else {
      out.append(s, i, n);
      i += n - 1;
    }
  }
  return out;
}

std::string encode(const std::string& s) { return escape(s, true); }

std::string printable(const std::string& s) { return escape(s, false); }

std::string printable_log(const std::string& s) { return escape(s, false, true); }

size_t incomplete_utf8_tail(const std::string& s) {
  for (size_t k = 1; k <= 3 && k <= s.size(); ++k) {
    const size_t at = s.size() - k;
    const unsigned char b = static_cast<unsigned char>(s[at]);
    if (b < 0xC2 || b > 0xF4) {
      if (b >= 0x80 && b <= 0xBF) continue;  // a continuation byte: its lead may be before it
      return 0;
    }
    // A lead byte: what follows it must be a start of its character, completed by bytes that
    // fit any character, so that more can complete it.
    const size_t needed = b <= 0xDF ? 2 : b <= 0xEF ? 3 : 4;
    if (needed <= k) return 0;
    std::string probe = s.substr(at);
    while (probe.size() < needed)
      probe += probe.size() == 1 && (b == 0xED || b == 0xF4) ? '\x80' : '\xA0';
    return utf8_length(probe, 0) ? k : 0;
  }
  return 0;
}

std::string expand(const std::string& path) {
  if (path.rfind("SCENE", 0) == 0 && (path.size() == 5 || path[5] == '*'))
    return "#" + std::to_string(host::get().current_scene) + path.substr(5);
  return path;
}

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

void split_word(const std::string& s, std::string& first, std::string& tail) {
  size_t b = s.find(' ');
  first = s.substr(0, b);
  tail = b == std::string::npos ? "" : s.substr(b + 1);
}

}  // namespace script_text

using script_text::printable;

const std::map<std::string, script_player::line_fn>& script_player::line_kinds() {
  static const std::map<std::string, line_fn> kinds = {
      {"load", &script_player::load_line},
      {"container", &script_player::container_line},
      {"text", &script_player::text_line},
      {"function", &script_player::function_line},
      {"geometry", &script_player::geometry_line},
      {"stub", &script_player::stub_line},
      {"config", &script_player::config_line},
      {"env", &script_player::env_line},
      {"delete", &script_player::delete_line},
      {"remove", &script_player::remove_line},
      {"after-load", &script_player::after_load_line},
      {"reload", &script_player::reload_line},
      {"save", &script_player::save_line},
      {"color", &script_player::color_line},
      {"scene", &script_player::scene_line},
      {"gui-status", &script_player::gui_status_line},
      {"fields", &script_player::fields_line},
      {"render", &script_player::render_line},
      {"tree", &script_player::tree_line},
      {"send", &script_player::send_line},
      {"set", &script_player::set_line},
      {"print", &script_player::print_line},
      {"expect", &script_player::expect_line},
      {"expect-log", &script_player::expect_log_line},
      {"expect-gui", &script_player::expect_gui_line},
      {"expect-command", &script_player::expect_command_line},
      {"expect-command-part", &script_player::expect_command_part_line},
      {"expect-no-command", &script_player::expect_no_command_line},
      {"expect-gui-call", &script_player::expect_gui_call_line},
      {"expect-no-gui-call", &script_player::expect_no_gui_call_line},
      {"registration", &script_player::registration_line},
      {"expect-registration", &script_player::expect_registration_line},
  };
  return kinds;
}

script_player::script_player(std::ostream& out) : out_(out) {
  host& h = host::get();
  saved_log_commands_ = h.log_commands;
  saved_record_calls_ = h.record_calls;
  saved_distinct_commands_ = h.plugin_commands.distinct;
  saved_distinct_gui_ = h.gui_calls.distinct;
  h.log_commands = false;
  h.record_calls = false;
  h.command_log.clear();
  h.calls.clear();
  h.plugin_commands.clear();
  // In order and each time sent: expect-command checks them in sequence.
  h.plugin_commands.distinct = false;
  h.gui_calls.clear();
  h.gui_calls.distinct = true;
  saved_distinct_diagnostics_ = h.diagnostics.distinct;
  h.diagnostics.clear();
  h.diagnostics.distinct = true;
  saved_distinct_faults_ = h.faults.distinct;
  h.faults.clear();
  h.faults.distinct = true;
}

void script_player::set_verbose(bool on) {
  host& h = host::get();
  verbose_ = on;
  h.watched_log.clear();
  if (!on) {
    h.watch = nullptr;
    return;
  }
  h.watch = [this](const std::string& what) {
    // What plug-ins with a C++ runtime of their own logged before this (Windows) reaches the
    // log stream only when it is flushed: their lines come first, as they happened.
    if (what.compare(0, 4, "log ") != 0) std::clog.flush();
    out_ << printable(where_.empty() ? "-" : where_) << ": " << printable(what) << "\n";
  };
}

script_player::~script_player() {
  host& h = host::get();
  if (verbose_) set_verbose(false);
  h.log_commands = saved_log_commands_;
  h.record_calls = saved_record_calls_;
  h.plugin_commands.distinct = saved_distinct_commands_;
  h.gui_calls.distinct = saved_distinct_gui_;
  h.diagnostics.distinct = saved_distinct_diagnostics_;
  h.faults.distinct = saved_distinct_faults_;
}

bool script_player::fail(const std::string& where, const std::string& what) {
  out_ << printable(where) << ": " << printable(what) << "\n";
  ok_ = false;
  ++failures_;
  return false;
}

bool script_player::check(bool held) {
  ++(held ? checks_held_ : checks_failed_);
  return held;
}

void script_player::let_go() {
  host& h = host::get();
  std::clog.flush();
  h.log.erase(0, std::min(log_mark_, h.log.size()));
  log_mark_ = 0;
  size_t seen = std::min(gui_mark_, h.gui_errors.size());
  h.gui_errors.erase(h.gui_errors.begin(), h.gui_errors.begin() + static_cast<long>(seen));
  gui_mark_ = 0;
  h.gui_shown.clear();
  h.gui_commands.clear();
  h.diagnostics.clear();
  h.faults.clear();
  for (auto& [id, inst] : h.instances) inst->received.clear();
}

size_t script_player::retained() const {
  const host& h = host::get();
  size_t n = h.command_log.size() + h.calls.size() + h.plugin_commands.texts().size() +
             h.gui_calls.texts().size() + h.gui_shown.size() + h.gui_commands.size() +
             h.gui_errors.size() + h.diagnostics.texts().size() + h.faults.texts().size();
  for (const auto& [id, inst] : h.instances) n += inst->received.size();
  return n;
}

bool script_player::line(const std::string& raw, const std::string& where) {
  std::string text = raw;
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos || text[start] == '#') return true;
  ++lines_;
  text = text.substr(start);
  std::string kind, rest;
  script_text::split_word(text, kind, rest);
  auto it = line_kinds().find(kind);
  if (it == line_kinds().end()) return fail(where, "unknown line kind '" + kind + "'");
  return (this->*(it->second))(rest, where);
}

// What the host said and the plug-ins did wrong while the line at where_ played: said behind
// its place, each fault failing it.
void script_player::after_line() {
  host& h = host::get();
  if (verbose_) {
    std::clog.flush();
    if (!h.watched_log.empty()) h.watch_log("\n", 1);
  }
  for (const auto& d : h.diagnostics.texts()) out_ << printable(where_) << ": host: " << printable(d) << "\n";
  // A fault of a plug-in fails the line that caused it, as the renderer would not let it by.
  for (const auto& f : h.faults.texts()) fail(where_, "host: " + f);
  let_go();
  // What a line printed stays printed should a later line bring the process down.
  out_.flush();
}

bool script_player::play(std::istream& in, const std::string& name) {
  std::string l;
  int number = 0;
  int lines_before = lines_, held_before = checks_held_, failed_before = checks_failed_;
  int other_failed = 0;
  while (std::getline(in, l)) {
    ++number;
    // A byte-order mark that an editor put in front of the first line is no part of it.
    if (number == 1 && l.rfind("\xEF\xBB\xBF", 0) == 0) l.erase(0, 3);
    where_ = name + ":" + std::to_string(number);
    const int failures = failures_, checks_failed = checks_failed_;
    line(l, where_);
    after_line();
    if (failures_ > failures && checks_failed_ == checks_failed) ++other_failed;
  }
  // The scene goes as the renderer takes it down, and what its clean-ups do is this script's.
  bool end_failed = false;
  if (take_down_) {
    where_ = name + ": end";
    const int failures = failures_;
    host::get().take_down();
    after_line();
    end_failed = failures_ > failures;
  }
  const int checks_failed = checks_failed_ - failed_before;
  const int lines = lines_ - lines_before;
  out_ << printable(name) << ": " << lines << (lines == 1 ? " line, " : " lines, ")
       << checks_held_ - held_before << " checks held";
  if (checks_failed > 0) out_ << ", " << checks_failed << " failed";
  if (other_failed > 0)
    out_ << ", " << other_failed << (checks_failed > 0 ? " other" : "")
         << (other_failed == 1 ? " line" : " lines") << " failed";
  if (end_failed) out_ << ", the scene's take-down failed";
  out_ << "\n";
  return ok_;
}

// Relative file names in a script (maps, shape files, pictures) are the script's own: it plays
// in its folder, whichever folder it was started from.
bool script_player::play_file(const std::string& path) {
  namespace fs = std::filesystem;
  // The name is UTF-8; on Windows the file system takes it as UTF-16, not in the code page.
  const fs::path file = fs::u8path(path);
  std::error_code error;
  if (fs::is_directory(file, error)) return fail(path, "cannot play a folder as a script");
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    const int why = errno;
    const fs::path looked_for = fs::absolute(file, error);
    return fail(path, "cannot open script: " +
                          (why ? std::generic_category().message(why) : std::string("unreadable")) +
                          " (" + looked_for.generic_u8string() + ")");
  }
  std::error_code here_error, folder_error;
  fs::path started = fs::current_path(here_error);
  fs::path folder = fs::absolute(file, folder_error).parent_path();
  if (here_error || folder_error) return fail(path, "cannot find the script's folder");
  bool moved = folder != started;
  if (moved) fs::current_path(folder, error);
  if (error) return fail(path, "cannot enter the script's folder " + folder.u8string());
  take_down_ = true;
  bool ok = play(in, path);
  take_down_ = false;
  if (moved) fs::current_path(started, error);
  return ok;
}

}  // namespace zelhost
