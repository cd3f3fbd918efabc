/*
 * Registers Ormond's case choice and text parameter, and on each call of convert_and_write
 * converts the text and sends one SET command to the own container. converted_text chooses the
 * route by the host's font code: Latin-1 texts are converted in the parameter's own buffer, and
 * other texts go from UTF-8 through Latin-1 and back. target chooses ZubWrite's Text when the
 * container carries that function, else the text geometry.
 */
#include "plugins/caseconvert/ormond.h"

#include "control/registrar.h"
#include "plugins/caseconvert/case_conversion.h"
#include "sdk/container.h"
#include "sdk/system.h"
#include "sdk/zelutil.h"

#include <clocale>
#include <exception>
#include <string>

namespace ormond {

namespace {

constexpr int function_plugin_type = 2;
constexpr char info_text[] =
    "Ormond 0.1\n"
    "Do conversion of ASCII strings to upper or lower case.\n"
    "\n"
    "Current container must hold a string.\n"
    "\n"
    "parameters:\n"
    "   FUNCTION*Ormond*text_case - int; 0: upper, 1: lower\n"
    "   FUNCTION*Ormond*text      - string\n"
    "\n";

// Where the registrations landed in the block; written by PLUGIN_INIT only.
parameter_slot text_case_slot, text_slot;

// The converted text in the host's encoding. With Latin-1 texts the parameter's own buffer is
// converted in place.
std::string converted_text(void* data) {
  // get_text may give null; both routes below treat that as an empty text.
  char* text = get_text(data, text_slot);
  const int text_case = get_int(data, text_case_slot);
  if (zelutil::font_code() == ormond_names::latin1_font_code) {
    case_conversion::convert(text, text_case);
    return text ? text : "";
  }
  // The conversion works on a copy, so the parameter keeps its UTF-8 text.
  std::string work = zelutil::utf8_to_latin1(text ? text : "");
  case_conversion::convert(work.data(), text_case);
  return zelutil::latin1_to_utf8(work.c_str());
}

std::string target() {
  CONTAINER own;
  own.get_local();
  FUNCTION text_reveal;
  // get_function fills text_reveal only when the container carries ZubWrite, and valid() tells
  // whether it did.
  own.get_function(text_reveal, ormond_names::text_reveal_plugin);
  return text_reveal.valid() ? ormond_names::text_reveal_target : ormond_names::geometry_target;
}

}  // namespace

void register_plugin() {
  namespace n = ormond_names;
  tkRegisterPlugin(n::plugin);
  tkRegisterPluginType(function_plugin_type);
  tkRegisterPluginFolder(n::folder);
  plugin_registrar r;
  // The list ends with nullptr, and its order follows the enum values: Upper is 0 and Lower is 1.
  static const char* cases[] = {"Upper", "Lower", nullptr};
  text_case_slot =
      r.register_radio(n::text_case, n::text_case_label, case_conversion::upper, cases);
  text_slot = r.register_text(n::text, "", n::text_width, n::text_height);
  tkRegisterInfoText(n::info_key, info_text);
}

void convert_and_write(void* data) {
  // The keeper is made before the locale changes, so the process locale is restored on normal exit
  // and after a caught exception alike.
  case_conversion::locale_keeper keeper;
  try {
    // The user's own letters: bytes beyond ASCII change case where their code page has letters.
    std::setlocale(LC_CTYPE, "");
    std::string text = converted_text(data);
    std::string command =
        "-1 " + zelutil::local_container_reference() + "*" + target() + " SET " + text;
    TARNAK::send_command(command.c_str(), nullptr);
  } catch (const std::exception& e) {
    GUI::send_error_msg((ormond_names::error_prefix + std::string(e.what())).c_str());
  } catch (...) {
    GUI::send_error_msg((ormond_names::error_prefix + std::string("unknown error")).c_str());
  }
}

}  // namespace ormond
