#include "sdk/command_gate.h"

#include "sdk/system.h"
#include "sdk/utf8.h"
#include "sdk/zelutil.h"

#include <cstdint>
#include <iterator>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace zelutil {

namespace {
// Enough of a refused command to tell where it came from, without a megabyte of request text.
constexpr std::size_t shown_command_length = 200;

// What the gate refused since the caller last asked; per plug-in file, as each links its SDK.
std::string& refusal() {
  static std::string text;
  return text;
}

// The properties of a container and a texture that take an object of the host (an image, a
// geometry, a material, a font) also by a name without its kind in front: a location in double
// quotes ("C:\a b.tga") or a bare name. Any other value names an object by its kind (below).
const std::string_view properties_named_without_kind[] = {"IMAGE", "GEOM", "MATERIAL", "FONT"};

// Whether the value of a SET of the property names an object by its kind: the property's own
// name and "*" in front ("*MATERIAL SET MATERIAL*chrome", "*KEY SET KEY*k", "*IMAGE SET
// IMAGE*logo"), or a built-in object of that kind ("*GEOM SET BUILT_IN*GEOM*Rectangle"), as the
// host reads an object reference for every kind it has.
bool names_object_by_kind(std::string_view property, std::string_view value) {
  static constexpr std::string_view built_in = "BUILT_IN*";
  if (starts_with(value, built_in)) value.remove_prefix(built_in.size());
  return value.size() > property.size() && starts_with(value, property) &&
         value[property.size()] == '*';
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// One word without blank, tab or quote, or one quoted text with nothing behind it.
bool one_object_word(std::string_view value) {
  if (!value.empty() && value[0] == '"')
    return value.size() >= 2 && value.find('"', 1) == value.size() - 1;
  for (char c : value)
    if (is_blank(c) || c == '"') return false;
  return true;
}

}  // namespace

bool host_text_latin1(std::string_view text) {
  return reads_differently_in_latin1(text) && font_code_is_latin1();
}

bool holds_control_character(const char* text) {
  std::size_t length = 0;
  const std::string_view command(text);
  return find_control_character(command, "\t", host_text_latin1(command), length) !=
         std::string_view::npos;
}

bool sets_object_name_of_several_words(const char* command) {
  std::string_view rest(command);
  // "<n> " in front, where the command carries it.
  std::size_t at = 0;
  if (at < rest.size() && rest[at] == '-') ++at;
  const std::size_t digits = at;
  while (at < rest.size() && rest[at] >= '0' && rest[at] <= '9') ++at;
  if (at > digits && at < rest.size() && rest[at] == ' ')
    rest.remove_prefix(at + 1);
  const std::size_t path_end = rest.find(' ');
  if (path_end == std::string_view::npos) return false;
  const std::string_view path = rest.substr(0, path_end);
  rest.remove_prefix(path_end + 1);
  static constexpr std::string_view set = "SET ";
  if (!starts_with(rest, set)) return false;
  const std::string_view value = rest.substr(set.size());
  // A value of one word names one object whatever the property: the common case, told first.
  if (one_object_word(value)) return false;
  const std::size_t star = path.rfind('*');
  const std::string_view property = star == std::string_view::npos ? path : path.substr(star + 1);
  if (property.empty()) return false;
  for (std::string_view named : properties_named_without_kind)
    if (property == named) return true;
  return names_object_by_kind(property, value);
}

std::string refused_command_line(const std::string& plugin, const char* command) {
  std::string shown;
  const std::string_view text(command);
  for (std::size_t i = 0; i < text.size();) {
    if (i >= shown_command_length) {
      shown += "...";
      break;
    }
    const std::size_t k = control_character_length(text.data() + i, text.data() + text.size(),
                                                    false);
    if (k == 0) {
      shown += text[i++];
      continue;
    }
    char escape[8];
    if (k == 1)
      std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(text[i]));
    else  // "U+2028" as "\u2028"
      std::snprintf(escape, sizeof escape, "\\u%s", control_character_name(text, i, k).c_str() + 2);
    shown += escape;
    i += k;
  }
  return plugin + ": host command with a control character refused: '" + shown + "'\n";
}

std::string take_command_refusal() {
  std::string& kept = refusal();
  // Asked after every command a hub sends; a refusal is rare.
  if (kept.empty()) return std::string();
  std::string taken = std::move(kept);
  kept.clear();
  return taken;
}

}  // namespace zelutil

int TARNAK::send_command(const char* command, const char** answer) {
  if (command && zelutil::holds_control_character(command)) {
    const std::string plugin = zelutil::plugin_file_name();
    std::clog << zelutil::refused_command_line(plugin, command);
    zelutil::refusal() =
        plugin + " error. Value refused: a host command would hold a control character.\n";
    return 0;
  }
  if (command && zelutil::sets_object_name_of_several_words(command)) {
    const std::string plugin = zelutil::plugin_file_name();
    std::string shown(command);
    if (shown.size() > zelutil::shown_command_length)
      shown = shown.substr(0, utf8::whole_characters(shown.data(), shown.size(),
                                                     zelutil::shown_command_length)) +
              "...";
    std::clog << plugin << ": host command naming an object by more than one word refused: '"
              << shown << "'\n";
    zelutil::refusal() = plugin +
                         " error. Value refused: the name of an object is one word or one text "
                         "in double quotes.  Command: '" + shown + "'\n";
    return 0;
  }
  return _api__tarnak_send_command(command, answer);
}
