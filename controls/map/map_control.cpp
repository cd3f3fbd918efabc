/*
 * Registers the Zindel control's XML string parameter and refresh button, and publishes one
 * "zelmap" field on that XML parameter, with the refresh button's invoke path as its second part.
 * A change of the XML parameter reaches changed, which has apply_xml send "XML=" plus the text to
 * the map client's command parameter on the same container. A refresh reads that command parameter
 * back, strips its prefix and writes the rest into the own XML parameter, so the same change path
 * runs again.
 */
#include "controls/map/map_control.h"

#include "control/registrar.h"
#include "sdk/container.h"
#include "sdk/system.h"
#include "sdk/zelutil.h"

#include <exception>

namespace zindel {

namespace slots {
parameter_slot xml;
}  // namespace slots

namespace {

constexpr char short_text[] = "Binds control of the Quarnby plugin's XML property to a Elmora.";
constexpr char function_word[] = "*FUNCTION*";
constexpr char type_part[] = ":zelmap::::";
// What the map client's command takes and answers: the XML behind this word.
constexpr char xml_assignment[] = "XML=";
constexpr char bad_input[] = "Bad input: ";
constexpr int xml_width = 32;
constexpr int xml_max_length = 32768;

// Both Zindel's parameters and Quarnby's sit on the local container, so one builder serves both,
// for example the local reference followed by "*FUNCTION*Zindel*XML".
std::string own_path(const char* plugin, const char* parameter) {
  return zelutil::local_container_reference() + function_word + plugin + "*" + parameter;
}

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, "");
  slots::xml = r.register_string(names::xml, names::xml, "", xml_width, xml_max_length, "");
  r.register_push_button(names::refresh, "Refresh", refresh_button);
}

void binding::rebuild_fields() {
  // The field text joins the field id, the path of the own XML parameter, the zelmap type part and
  // the description.
  add_field(std::string(get_text_or_empty(data, control_slots::field_id)) + ":" +
                own_path(names::plugin, names::xml) + type_part +
                get_text_or_empty(data, control_slots::description),
            own_path(names::plugin, names::refresh) + " INVOKE", "");
}

void binding::exec_action(int) {
  CONTAINER own;
  own.get_local();
  // Without a valid local container nothing is queried and the parameter keeps its value.
  if (!own.valid()) return;
  const std::string answer =
      zelutil::send_query(own_path(names::quarnby, names::quarnby_command) + " GET " + names::xml);
  // skip is 4, the length of "XML=" without its terminator; "XML=<a/>" gives "<a/>". The four
  // characters are dropped without being checked, and an answer of four characters or fewer, such
  // as "XML", gives an empty XML.
  const std::string::size_type skip = sizeof xml_assignment - 1;
  const std::string xml = answer.size() > skip ? answer.substr(skip) : std::string();
  // Setting the own parameter through the host hands the XML back to the map client.
  zelutil::send_query(own_path(names::plugin, names::xml) + " SET " + xml);
}

bool binding::changed(int index) {
  if (index == slots::xml.index) apply_xml();
  // True for every index, so no change, field_id included, rebuilds the field.
  return true;
}

void binding::apply_xml() {
  try {
    zelutil::send_query(own_path(names::quarnby, names::quarnby_command) + " SET " +
                        xml_assignment + get_text_or_empty(data, slots::xml));
  } catch (const std::exception& e) {
    GUI::send_error_msg((std::string(bad_input) + e.what()).c_str());
  }
}

}  // namespace zindel
