/*
 * Varden registers geom_prefix, input, deny_browsing_upwards and a refresh button. It lists one
 * geom field on its own input, with the refresh INVOKE as the field's command. A new input is
 * resolved to a location under the prefix and sent as a GEOM SET to its own container. A button
 * press reads the container's LOCATION_PATH, drops the prefix and writes the result into input.
 * That write goes through one PLUGIN_PARAMETER record for the process, which the first binding
 * constructed binds.
 */
#include "controls/geometry/geometry_control.h"

#include "control/field_descriptor.h"
#include "control/quoted_text.h"
#include "control/registrar.h"
#include "controls/command_text/command_text.h"
#include "sdk/plugin_parameter.h"
#include "sdk/zelutil.h"

namespace varden {

namespace slots {
parameter_slot geom_prefix;
parameter_slot input;
parameter_slot deny_browsing_upwards;
}  // namespace slots

namespace {

constexpr char short_text[] = "Bind control of a container geometry to a Elmora.\n";
constexpr char long_text[] =
    "Use this plugin to expose the geometry of a container.\n"
    "The goemetry can also be exposed using the Halvor, but\n"
    "that will expose the geometry as a sub-property to be grouped together\n"
    "with the other properties that are exposed on the same tabfield\n"
    "\n"
    "Using Varden will expose the geometry as the default property,\n"
    "which makes the goemetry string controllable from an external system that\n"
    "uses the lowlevel interface protocols (Corbelline etc)\n";
constexpr char location_prefix[] = "GEOM*";
// The input holds whole locations.
constexpr int input_max_length = 65536;

// Bound to Varden's `input` by the first binding of the process; refresh writes through it.
PLUGIN_PARAMETER& input_record() {
  // A function-local static: built on first use and shared by every binding.
  static PLUGIN_PARAMETER record;
  return record;
}

using zelutil::starts_with;

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, long_text);
  slots::geom_prefix =
      r.register_string(names::geom_prefix, "Geom location prefix", "", 64, 256, "");
  slots::input = r.register_string(names::input, "Input value", "", 64, input_max_length, "");
  slots::deny_browsing_upwards =
      r.register_bool(names::deny_browsing_upwards, "Deny Browsing Upwards", false);
  r.register_push_button(names::refresh, "Refresh", refresh_button);
}

std::string geometry_location(const std::string& value, const std::string& prefix) {
  // A value already in the library keeps its place whatever the prefix: prefix "lib" with
  // "GEOM*other/y" stays "GEOM*other/y".
  if (starts_with(value, location_prefix)) return value;
  std::string p = prefix;
  // Only a non-empty prefix gets a slash, so an empty prefix and an empty value give "GEOM*".
  if (!p.empty() && p.back() != '/') p += '/';
  // Prefix "lib" becomes "lib/" and then "GEOM*lib/", so value "x" lands at "GEOM*lib/x"; prefix
  // "GEOM*lib" only gains the slash.
  if (!starts_with(p, location_prefix)) p = location_prefix + p;
  return p + value;
}

binding::binding() {
  // Only the first binding binds the record; later ones reuse it.
  if (!input_record().valid()) input_record().set_plugin_parameter(names::plugin, names::input);
}

void binding::rebuild_fields() {
  const std::string own = zelutil::local_container_reference();
  control_field_descriptor d;
  d.field_id = get_text_or_empty(data, control_slots::field_id);
  d.location = own + "*FUNCTION*" + names::plugin + "*" + names::input;
  d.type = "geom";
  d.description = get_text_or_empty(data, control_slots::description) +
                  zelutil::deny_browse_up_suffix(get_bool(data, slots::deny_browsing_upwards));
  d.aux = "location=" + zelutil::local_container_index_path();
  // The second argument, the refresh button's INVOKE, is sent by the hub before it reads the
  // field.
  add_field(d.text(), own + "*FUNCTION*" + names::plugin + "*" + names::refresh + " INVOKE", "");
}

void binding::exec_action(int) {
  zelutil::set_local_function_parameter(input_record(), names::plugin, read_geometry_location());
}

bool binding::changed(int index) {
  if (index != slots::input.index) return false;
  apply_geometry_input();
  return true;
}

void binding::apply_geometry_input() {
  // Blanks, tabs and line feeds are trimmed first, so " x\t" under prefix "lib/" resolves to
  // "GEOM*lib/x".
  const std::string value = command_text::trim(get_text_or_empty(data, slots::input),
                                               command_text::blanks_tabs_line_feeds);
  const std::string location =
      geometry_location(value, get_text_or_empty(data, slots::geom_prefix));
  zelutil::send_command(zelutil::local_container_reference() + "*GEOM SET " + location);
}

std::string binding::read_geometry_location() const {
  const std::string location =
      zelutil::get_value(zelutil::local_container_reference() + "*GEOM*LOCATION_PATH");
  const std::string prefix = get_text_or_empty(data, slots::geom_prefix);
  // The raw prefix is stripped, not the resolved one: "GEOM*lib/" turns "GEOM*lib/x" into "x",
  // while "lib" does not match and leaves it whole. An empty prefix leaves it whole either way.
  return starts_with(location, prefix) ? location.substr(prefix.size()) : location;
}

}  // namespace varden
