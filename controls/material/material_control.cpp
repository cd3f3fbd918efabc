/*
 * Registers Farrow's material string and its deny-browsing-upwards flag. rebuild_fields publishes
 * one field of type material, named after the field id with ".material" behind it, on the own
 * material parameter. A change of the material parameter is sent at once as a raw command that
 * sets the local container's MATERIAL, with the "MATERIAL*" prefix added when the value lacks it.
 * Changes to other parameters return false.
 */
#include "controls/material/material_control.h"

#include "control/field_descriptor.h"
#include "control/registrar.h"
#include "controls/command_text/command_text.h"
#include "sdk/system.h"
#include "sdk/zelutil.h"

#include <exception>

namespace farrow {

namespace slots {
parameter_slot material;
parameter_slot deny_browsing_upwards;
}  // namespace slots

namespace {

constexpr char short_text[] = "Control object material";
constexpr char long_text[] =
    "Set the container to use one of the defined library materials.\n"
    "The material string can be specified as:\n"
    "\n"
    "    Tamblin/Neon/neon.0\n"
    "\n"
    "or\n"
    "    MATERIAL*Tamblin/Neon/neon.0\n"
    "\n"
    "$Id: material_control.cpp 2 farrow $\n";
constexpr char material_prefix[] = "MATERIAL*";
constexpr char field_suffix[] = ".material";
constexpr char bad_input[] = "Bad input: ";

}  // namespace

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, long_text);
  slots::material = r.register_string(names::material, "Material", "", 32, 256, "");
  slots::deny_browsing_upwards =
      r.register_bool(names::deny_browsing_upwards, "Deny Browsing Upwards", false);
}

std::string material_command(const std::string& own, const std::string& value) {
  // A value shorter than the prefix compares unequal and gets the prefix; an empty value becomes
  // the bare "MATERIAL*".
  const bool has_prefix = value.compare(0, sizeof material_prefix - 1, material_prefix) == 0;
  // "a/b" becomes "-1 <own>*MATERIAL SET MATERIAL*a/b", and "MATERIAL*a/b" is passed on unchanged.
  return "-1 " + own + "*MATERIAL SET " + (has_prefix ? "" : material_prefix) + value;
}

void binding::rebuild_fields() {
  control_field_descriptor d;
  d.field_id = get_text_or_empty(data, control_slots::field_id) + std::string(field_suffix);
  d.location = zelutil::local_container_reference() + "*FUNCTION*" + names::plugin + "*" +
               names::material;
  d.type = "material";
  // The flag only adds a suffix to the description; in the test it appears as ":denybrowseup" at
  // the end of the listed field.
  d.description = get_text_or_empty(data, control_slots::description) +
                  zelutil::deny_browse_up_suffix(get_bool(data, slots::deny_browsing_upwards));
  add_field(d.text(), "", "");
}

bool binding::changed(int index) {
  // Only the material slot sends a command; every other index returns false.
  if (index != slots::material.index) return false;
  try {
    command_text::send_raw(material_command(zelutil::local_container_reference(),
                                            get_text_or_empty(data, slots::material)));
  } catch (const std::exception& e) {
    GUI::send_error_msg((bad_input + std::string(e.what())).c_str());
  }
  // True even when sending failed, since the error has already gone to the editor.
  return true;
}

}  // namespace farrow
