#include "controls/clock/clock_target.h"

#include "sdk/zelutil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace orrin {

namespace {
constexpr char clock_geometry[] = "*GEOM*CLOCK";
constexpr char generator_property[] = "*GENERATOR";
constexpr char text_update[] = "UPDATE_TEXT ";
constexpr char separator = ',';
const char* const bare_verbs[] = {"START", "STOP", "CONTINUE"};
const char* const number_properties[] = {"*TIME SET ", "*LIMIT SET ", "*DIRECTION SET "};

bool is_reference(const std::string& text) {
  return text.size() > 1 && text.size() <= 11 && text[0] == '#' &&
         std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A finite decimal number and nothing else: digits, at most one point, an exponent.
bool plain_number(const std::string& text) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' ||
          c == 'e' || c == 'E'))
      return false;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(value);
}

}  // namespace

clock_target::clock_target()
    : clock(zelutil::local_container_reference() + clock_geometry),
      generator(zelutil::get_value(clock + generator_property)) {
  if (!is_reference(generator)) generator.clear();
}

bool generator_command(const std::string& piece) {
  return piece.compare(0, sizeof text_update - 1, text_update) != 0;
}

std::size_t text_update_size(const std::string& piece) {
  return generator_command(piece) ? 0 : piece.size() - (sizeof text_update - 1);
}

namespace {
// The verbs the host reads behind an object's path. A text update's text follows the clock's
// path in the command, so a text that begins with one of these would be read as that verb on
// the clock geometry instead of as text. Compared as the host reads a verb, exactly: "Reset" or
// "Stop" on a clock is text.
const char* const host_verbs[] = {
    "SET",    "GET",        "INVOKE",  "DELETE",  "START",  "STOP",   "CONTINUE",
    "START_REVERSE", "CONTINUE_REVERSE", "UPDATE", "SHOW", "PREVIEW", "DROP", "GET_OBJECT",
    "GET_DIRECTOR_DATA", "DEACTIVATE", "ACTIVATE", "ADD", "CREATE", "COPY", "MOVE", "LOAD",
    "SAVE",   "CLEAR",      "RESET",   "INSERT",  "REMOVE", "RENAME", "MERGE",  "EXECUTE"};

bool begins_with_host_verb(const std::string& text) {
  const std::string_view word = zelutil::first_word(text);
  for (const char* verb : host_verbs)
    if (word == verb) return true;
  return false;
}
}  // namespace

bool clock_command_allowed(const std::string& piece) {
  if (!generator_command(piece))
    return !begins_with_host_verb(piece.substr(sizeof text_update - 1));
  const std::string command(zelutil::trim_blanks(piece));
  for (const char* verb : bare_verbs)
    if (command == verb) return true;
  for (const char* property : number_properties) {
    const std::string head = property;
    if (command.compare(0, head.size(), head) == 0 && plain_number(command.substr(head.size())))
      return true;
  }
  return false;
}

clock_target::clock_target(const std::string& clock_path, const std::string& generator_path)
    : clock(clock_path), generator(generator_path) {}

std::string clock_target::command_text(const std::string& command) const {
  if (command.empty()) return std::string();
  if (command.compare(0, sizeof text_update - 1, text_update) == 0) return clock + "*" + command;
  return generator + (command[0] == '*' ? "" : " ") + command;
}

void clock_target::send(const std::string& command) const {
  const std::string text = command_text(command);
  if (!text.empty()) zelutil::send_command(text);
}

std::vector<std::string> clock_commands(const std::string& value) {
  std::vector<std::string> out;
  std::string::size_type start = 0;
  while (start <= value.size()) {
    std::string::size_type end = value.find(separator, start);
    if (end == std::string::npos) end = value.size();
    // An operator's blanks around a piece are no part of the command.
    const std::string_view piece =
        zelutil::trim_blanks(std::string_view(value).substr(start, end - start));
    if (!piece.empty()) out.emplace_back(piece);
    start = end + 1;
  }
  return out;
}

}  // namespace orrin
