// The command channel, references and paths, configuration queries and text conversion.
#include "sdk/zelutil.h"

#include "sdk/system.h"
#include "sdk/utf8.h"

#include <algorithm>
#include <iostream>
#include <locale>
#include <cstring>
#include <sstream>

namespace zelutil {

namespace {

const char* const no_answer_prefix = "0 ";
const char* const answer_prefix = "1 ";
const char* const invalid_object = "[INVALID_OBJECT]";
const char* const no_scene = "NOSCENE";
const char* const font_code_path = "MAIN*CONFIGURATION*FONT_CODE";
const char* const video_output_path = "MAIN*CONFIGURATION*VIDEO*OUTPUT";
const char* const user_defined_path = "MAIN*CONFIGURATION*VIDEO*USER_DEFINED";
const char* const latin1_font_code = "DEFAULT";
constexpr double default_field_rate = 50;
constexpr double ntsc_field_rate = 60;

// Asks for the object at path with GET_OBJECT. An empty answer is turned into "NOSCENE" plus a log
// line, so callers never get an empty scene name.
std::string scene_object(const std::string& path) {
  std::string answer = send_query(path + " GET_OBJECT");
  if (answer.empty()) {
    std::clog << "Couldn't get scene name\n";
    return no_scene;
  }
  return answer;
}

// A floating-point number that takes the whole text, read in the classic locale.
bool read_number(const std::string& text, double& value) {
  if (text.empty()) return false;
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  in >> value;
  // Both checks are needed. fail rejects text that doesn't start with a number, and the eof peek
  // rejects anything after it, so "50" gives 50 but "50Hz" and "50 " give false.
  return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

// The host's answer to a query, empty when it gives none.
std::string answer_to(const char* query) {
  // answer stays null when the host writes nothing, and that becomes the empty string. Otherwise
  // the host-owned text is copied before it can expire.
  const char* answer = nullptr;
  TARNAK::send_command(query, &answer);
  return answer ? std::string(answer) : std::string();
}

}  // namespace

// ---- command channel ----

void send_command(const std::string& command) {
  const char* answer = nullptr;
  TARNAK::send_command((no_answer_prefix + command).c_str(), &answer);
}

std::string send_query(const std::string& command) {
  return answer_to((answer_prefix + command).c_str());
}

std::string send_query(std::string_view target, std::string_view command) {
  const std::string_view prefix = answer_prefix;
  // The 1 counts the blank between target and command. For example, target "#5" and command "GET"
  // give 2+2+1+3 = 8 and the text "1 #5 GET".
  const std::size_t length = prefix.size() + target.size() + 1 + command.size();
  // A request's command lives only for the call, and is short: made on the stack.
  char kept[256];
  std::string long_text;
  char* text = kept;
  // The terminating zero takes one more byte, so the stack buffer only serves lengths up to 255.
  // From 256 on, the text goes into long_text.
  if (length >= sizeof kept) {
    long_text.resize(length);
    text = long_text.data();
  }
  char* at = text;
  for (std::string_view piece : {prefix, target, std::string_view(" "), command}) {
    std::memcpy(at, piece.data(), piece.size());
    at += piece.size();
  }
  *at = 0;
  return answer_to(text);
}

std::string get_value(const std::string& path) { return send_query(path + " GET"); }

void set_edited_object(const std::string& value) {
  // For a scene with id 7 this sends "0 #7*EDITED_OBJECT SET " followed by value.
  send_command(local_scene_reference() + "*EDITED_OBJECT SET " + value);
}

std::string current_scene_object() { return scene_object(command_root()); }

std::string layer_scene_object(const std::string& layer) {
  return scene_object(command_root() + "*" + layer);
}

// ---- references and paths ----

std::string object_reference(const OBJECT& handle) {
  // An invalid handle yields the marker text rather than a numbered reference.
  if (!handle.valid()) return invalid_object;
  return "#" + std::to_string(handle.get_id());
}

std::string local_container_reference() {
  CONTAINER own;
  own.get_local();
  return object_reference(own);
}

std::string local_geometry_reference() {
  GEOMETRY geometry;
  geometry.get_local();
  if (!geometry.valid()) return "LOCAL_GEOM_INVALID";
  return object_reference(geometry);
}

std::string command_root() { return _api__tarnak_get_is_on_air() ? "RENDERER" : "EDITOR*1"; }

std::string deny_browse_up_suffix(bool flag) { return flag ? ":denybrowseup" : ""; }

std::string container_part(const std::string& path) {
  // The first $ or # starts the container part and the next * after it ends it. For example,
  // "$a$b*GEOM*text" gives "$a$b", and with no * after the indicator the path is returned whole.
  size_t indicator = path.find_first_of("$#");
  if (indicator == std::string::npos) {
    std::clog << "No container indicator ($ or #) in " << path << "\n";
    return std::string();
  }
  return path.substr(0, path.find('*', indicator));
}

std::string get_container_name(const CONTAINER& container) {
  const char* name = nullptr;
  container.get_name(&name);
  if (!name) throw name_lookup_failure();
  return name;
}

std::string prepend_container_path(CONTAINER container, const std::string& path) {
  std::string result = path;
  // Climbs with level_up, prepending each name, so the top comes first: c inside b inside a, with
  // path "*X", gives "$a$b$c*X". Any nameless container on the way throws.
  while (container.valid()) {
    result = "$" + get_container_name(container) + result;
    container.level_up();
  }
  return result;
}

std::string local_container_path() {
  CONTAINER own;
  own.get_local();
  return prepend_container_path(own, std::string());
}

std::string sibling_index(CONTAINER container) {
  // The count includes the prev step that leaves the list, so the first sibling gives 1 and the
  // third gives 3.
  int steps = 0;
  while (container.valid()) {
    container.prev();
    ++steps;
  }
  return std::to_string(steps);
}

std::string container_index_path(CONTAINER container) {
  std::string path = sibling_index(container);
  // Climbs with level_up_2 and prefixes each ancestor's index. Index 2 under index 3 under a top
  // at 1 gives "1/3/2".
  while (true) {
    container.level_up_2();
    if (!container.valid()) break;
    path = sibling_index(container) + "/" + path;
  }
  return path;
}

std::string local_container_index_path() {
  CONTAINER own;
  own.get_local();
  return container_index_path(own);
}

std::string nth_word(const std::string& text, int n) {
  if (n < 1) return std::string();
  size_t start = 0;
  // Only words followed by a blank count. For "A B C", n = 2 gives "B", but n = 3 gives empty.
  for (int word = 1;; ++word) {
    size_t blank = text.find(' ', start);
    if (blank == std::string::npos) return std::string();
    if (word == n) return text.substr(start, blank - start);
    start = blank + 1;
  }
}

// ---- configuration ----

const std::string& font_code() {
  static std::string cached;  // process-wide; an empty answer is asked again
  if (cached.empty()) cached = get_value(font_code_path);
  return cached;
}

bool font_code_is_latin1() { return font_code() == latin1_font_code; }

double output_field_rate() {
  std::string output = get_value(video_output_path);
  // Only an exact "USER_DEFINED" reads a rate from the setting. Otherwise any output name
  // containing NTSC gives 60, and every other name gives 50.
  if (output == "USER_DEFINED") return user_defined_field_rate();
  if (output.find("NTSC") != std::string::npos) return ntsc_field_rate;
  return default_field_rate;
}

double user_defined_field_rate() {
  double rate = 0;
  // The rate is the setting's third word, so "W H 59.94 X" gives 59.94. A missing or non-numeric
  // word falls back to 50.
  if (!read_number(nth_word(get_value(user_defined_path), 3), rate)) return default_field_rate;
  return rate;
}

// ---- text conversion ----

std::string utf8_to_latin1(const std::string& text) {
  std::string out(text.size(), '\0');  // never more characters than bytes
  char* p = out.data();
  // p is left after the last byte written, with '?' for characters above U+00FF. The resize drops
  // the unused tail, so "é" (two bytes) ends as one.
  utf8::decode_to_latin1(text.data(), text.data() + text.size(), p, out.data() + out.size(), '?');
  out.resize(static_cast<size_t>(p - out.data()));
  return out;
}

std::string latin1_to_utf8(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // The output is sized exactly beforehand, since Latin-1 bytes above 0x7F take two UTF-8 bytes
  // each.
  std::string out(utf8::encoded_size_of_latin1(begin, end), '\0');
  char* p = out.data();
  utf8::encode_from_latin1(begin, end, p);
  return out;
}

std::string utf8_to_font_text(const std::string& text) {
  // Text is converted only when the font code is "DEFAULT"; under any other code it passes through
  // unchanged.
  return font_code_is_latin1() ? utf8_to_latin1(text) : text;
}

std::string font_text_to_utf8(const std::string& text) {
  return font_code_is_latin1() ? latin1_to_utf8(text) : text;
}

}  // namespace zelutil
