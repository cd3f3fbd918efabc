/*
 * Registers Kirwan's locator and prefix strings and lists one field that points at Kirwan's own
 * locator. On each locator change it sends the feed view Tolbrine on the same container a SET of
 * the locator key. locator_key builds that key by trimming line ends and white space and then
 * joining the prefix with a slash. The prefix is read at every send, so it needs no handling of
 * its own.
 */
#include "controls/feedview/feed_view_control.h"

#include "control/registrar.h"
#include "sdk/zelutil.h"

namespace kirwan {

namespace slots {
// Filled by register_plugin; changed compares an incoming index with locator's to pick the locator
// out.
parameter_slot locator;
parameter_slot prefix;
}  // namespace slots

namespace {

constexpr char short_text[] = "Control Tolbrine locator";
constexpr char long_text[] =
    "Set the Tolbrine locator to a given value.\n"
    "\n"
    "Example input values:\n"
    "\n"
    "   /nyse/nasdaq/cisco\n"
    "   /nyse/nasdaq/intel\n"
    "\n"
    "If a prefix is set it will be added to the front of the locator key,\n"
    "a prefix of:\n"
    "\n"
    "   /nyse/nasdaq\n"
    "\n"
    "With an input of:\n"
    "\n"
    "   IBM\n"
    "\n"
    "Will resolve to:\n"
    "\n"
    "   /nyse/nasdaq/IBM\n"
    "\n"
    "The locator field is the value as received from Elmora.\n"
    "It will be trimmed of CR/LF before concatenated into a Tolbrine key.\n";
constexpr char function_word[] = "*FUNCTION*";
// No type, no limits: the descriptor's fields between the location and the description.
constexpr char type_part[] = ":::::";
constexpr char line_ends[] = "\r\n";
// White space as the C library's isspace knows it.
constexpr char white_space[] = " \t\n\v\f\r";
constexpr int text_width = 32;
constexpr int text_max_length = 256;

std::string path_on(const char* plugin, const char* parameter) {
  return zelutil::local_container_reference() + function_word + plugin + "*" + parameter;
}

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, long_text);
  slots::locator =
      r.register_string(names::locator, "Locator", "", text_width, text_max_length, "");
  slots::prefix = r.register_string(names::prefix, "Prefix", "", text_width, text_max_length, "");
}

std::string locator_key(const std::string& locator, const std::string& prefix) {
  std::string key = locator;
  // For a text made only of line ends, find_last_not_of gives npos, and npos + 1 wraps to 0, so
  // "\r\n" erases to "".
  key.erase(key.find_last_not_of(line_ends) + 1);
  key.erase(key.find_last_not_of(white_space) + 1);
  // Leading white space goes last, so "  intel \t\n\r" becomes "intel"; on an empty key this
  // erases nothing.
  key.erase(0, key.find_first_not_of(white_space));
  // The prefix is joined unchanged, so "/nyse/" and "IBM" give "/nyse//IBM".
  return prefix.empty() ? key : prefix + "/" + key;
}

void binding::rebuild_fields() {
  add_field(std::string(get_text_or_empty(data, control_slots::field_id)) + ":" +
                path_on(names::plugin, names::locator) + type_part +
                get_text_or_empty(data, control_slots::description),
            "", "");
}

bool binding::changed(int index) {
  // A prefix change sends nothing: it takes effect at the next locator.
  if (index != slots::locator.index) return false;
  apply_locator();
  return true;
}

void binding::apply_locator() {
  // For prefix "/nyse/nasdaq" and locator "IBM \r\n" this sends "<ref>*FUNCTION*Tolbrine*locator
  // SET /nyse/nasdaq/IBM".
  zelutil::send_command(
      path_on(names::tolbrine, names::tolbrine_locator) + " SET " +
      locator_key(get_text_or_empty(data, slots::locator), get_text_or_empty(data, slots::prefix)));
}

}  // namespace kirwan
