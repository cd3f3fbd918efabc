/*
 * Corvin registers city name, longitude, latitude and input, and lists one geoposition field named
 * "<field id>.Choose_city" on its input. Any parameter change splits the input at its commas. A
 * bare name goes into the container's text geometry through a record bound to the Text plug-in's
 * text parameter. "name,longitude" sends only the longitude. "name,longitude,latitude" sets the
 * name and sends both coordinates to Caddrel on the same container. Both coordinates are checked
 * before anything is applied.
 */
#include "controls/geoposition/geoposition_control.h"

#include "control/quoted_text.h"
#include "control/registrar.h"
#include "controls/geoposition/console_output.h"
#include "controls/geoposition/coordinate_text.h"
#include "sdk/plugin_parameter.h"
#include "sdk/system.h"
#include "sdk/zelutil.h"


namespace corvin {

namespace slots {
parameter_slot city_name;
parameter_slot longitude;
parameter_slot latitude;
parameter_slot input;
}  // namespace slots

namespace {

constexpr char short_text[] = "Binds control of geoposition plugin  to a Elmora.";
constexpr int text_width = 64;
constexpr int text_max_length = 65536;
// The bounds the longitude and latitude parameters are registered with, each symmetric around
// zero.
constexpr float longitude_limit = 360;
constexpr float latitude_limit = 90;
constexpr char unknown_name[] = "GeoPosition : unknown field type\n";

// The label's text, bound when the plug-in file is loaded.
PLUGIN_PARAMETER& text_record() {
  // One record for the process, shared by every binding, bound once in register_plugin before any
  // binding uses it.
  static PLUGIN_PARAMETER record;
  return record;
}

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, "");
  slots::city_name = r.register_string(names::city_name, "city name", "", text_width,
                                       text_max_length, "");
  slots::longitude = r.register_float(names::longitude, "Longitute", 0, -longitude_limit,
                                      longitude_limit);
  slots::latitude =
      r.register_float(names::latitude, "Latitude", 0, -latitude_limit, latitude_limit);
  slots::input =
      r.register_string(names::input, "Input", "", text_width, text_max_length, "");
  text_record().set_plugin_parameter("Text", "text");
}

binding::binding() {
  // The container is bound here for the geometry; send_coordinate binds it again before each
  // command.
  container.get_local();
  geometry.get_from_container(container);
}

void binding::rebuild_fields() {
  add_field(std::string(get_text_or_empty(data, control_slots::field_id)) + ".Choose_city:" +
                zelutil::local_container_reference() + "*FUNCTION*" + names::plugin + "*" +
                names::input + ":geoposition::::" +
                get_text_or_empty(data, control_slots::description),
            "", "");
}

// The index is ignored: a change to any slot reapplies the whole input.
bool binding::changed(int) {
  apply_geoposition_input();
  return true;
}

void binding::apply_geoposition_input() {
  const std::string value = get_text_or_empty(data, slots::input);
  if (value.empty()) return;
  const std::string::size_type first = value.find(',');
  // Without a comma the whole value is the city name, as with "Zurich".
  if (first == std::string::npos) {
    set_named_value(value_names::city_name, value.c_str());
    return;
  }
  const std::string::size_type second = value.find(',', first + 1);
  // A value is refused whole, before anything of it is applied.
  const std::string longitude =
      value.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  // An empty latitude passes finite_coordinate, so a longitude alone is not refused for it.
  const std::string latitude = second == std::string::npos ? "" : value.substr(second + 1);
  // Text after a third comma stays in the latitude, and only its leading number counts: "a,1,2,3"
  // gives latitude 2.
  for (const std::string* coordinate : {&longitude, &latitude}) {
    if (finite_coordinate(*coordinate)) continue;
    // The coordinate and the whole value are quoted into the message, and return then leaves every
    // part unapplied.
    report_refused_value(hubs, "Corvin error. Coordinate '" + quoted_text(*coordinate) +
                                   "' refused: a coordinate is a finite number.  Value: '" +
                                   quoted_text(value) + "'\n");
    return;
  }
  if (second == std::string::npos) {
    // A longitude alone: the text before the comma is not used.
    set_named_value(value_names::set_longitude, value.substr(first + 1).c_str());
    return;
  }
  // The three parts are applied in the order name, longitude, latitude.
  set_named_value(value_names::city_name, value.substr(0, first).c_str());
  set_named_value(value_names::set_longitude,
                  value.substr(first + 1, second - first - 1).c_str());
  set_named_value(value_names::set_latitude, value.substr(second + 1).c_str());
}

void binding::set_named_value(const char* name_text, const char* value_text) {
  // Null pointers are taken as empty texts.
  const std::string name = name_text ? name_text : "";
  const std::string value = value_text ? value_text : "";
  if (name == value_names::city_name) {
    // The label's text passes through the shared record into the container's geometry.
    text_record().set_string(value.c_str());
    geometry.set_params(text_record());
  } else if (name == value_names::set_longitude) {
    send_coordinate(names::longitude, value);
  } else if (name == value_names::set_latitude) {
    send_coordinate(names::latitude, value);
  } else {
    console_print(unknown_name);
  }
}

void binding::send_coordinate(const char* coordinate, const std::string& value) {
  container.get_local();
  // Without a valid container no command is built or sent.
  if (!container.valid()) return;
  const std::string command =
      coordinate_command(container.get_id(), coordinate, read_coordinate(value));
  const char* answer = nullptr;
  // The answer is not looked at.
  TARNAK::send_command(command.c_str(), &answer);
}

}  // namespace corvin
