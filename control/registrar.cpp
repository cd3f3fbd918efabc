/*
 * Registers a plug-in's parameters with the host and gives each one a slot holding its byte offset
 * in the instance data block and its index in call order. Each register_ method first makes the
 * matching host registration call and then calls take_slot, which hands out the current offset and
 * count and advances both. Push buttons register without taking a slot. The
 * control_plugin_registrar constructor installs the console, then registers the name, type,
 * folder, user data and common parameters, in that order, and keeps their slots in the
 * control_slots globals. Its destructor registers the info text it built, so that text comes after
 * everything registered while the registrar lived.
 */
#include "control/registrar.h"

#include "sdk/consolebuf.h"

namespace control_slots {
// Written only during registration: user_data_slot by the control_plugin_registrar constructor,
// and the other three by register_base_parameters.
parameter_slot user_data_slot;
parameter_slot field_id;
parameter_slot description;
parameter_slot expert_mode;
}  // namespace control_slots

namespace {
// Identifies the framework revision in every control plug-in's info text.
constexpr char framework_id_line[] = "$Id: control/registrar.cpp 1.0 zel control framework $";
// Follows the name on the info text's first line, so "ControlProbe" becomes "ControlProbe 0.1".
constexpr char version_suffix[] = " 0.1\n";
constexpr int function_plugin_type = 2;

// A function-local static is built on first use, so reading it through control_plugin_name never
// depends on the order in which globals are initialised.
std::string& registered_name() {
  static std::string name;
  return name;
}
}  // namespace

const std::string& control_plugin_name() { return registered_name(); }

void install_console() {
  // Made on the first registration of this plug-in file and undone when the file unloads.
  static const qvell::console_installation console;
}

// The slot takes the offset and index before they advance: on a fresh registrar the first call
// returns {0, 0} and leaves next_offset at zel_slot_size and count at 1. The hide call runs right
// after the caller's host registration call.
parameter_slot plugin_registrar::take_slot(bool hidden) {
  if (hidden) tkHideParameter();
  parameter_slot slot{next_offset, count};
  next_offset += zel_slot_size;
  ++count;
  return slot;
}

// Only index is forced to 0, and count still advances. After this call on a fresh registrar, the
// next parameter gets index 1 and offset zel_slot_size.
parameter_slot plugin_registrar::register_user_data() {
  tkRegisterUserData(zel_slot_size);
  parameter_slot slot = take_slot(false);
  slot.index = 0;
  return slot;
}

void plugin_registrar::register_base_parameters(const char* default_field_id) {
  using namespace control_names;
  // Behind user data in control_plugin_registrar, these three take indices 1, 2 and 3. Their
  // offsets are one, two and three times zel_slot_size.
  control_slots::field_id = register_string(field_id, field_id_label, default_field_id,
                                            field_id_width, field_id_max_length, "");
  control_slots::description = register_string(description, description_label, "",
                                               description_width, description_max_length, "");
  control_slots::expert_mode = register_bool(expert_mode, expert_mode_label, false);
}

parameter_slot plugin_registrar::register_string(const char* name, const char* label,
                                                 const char* def, int width, int max_length,
                                                 const char* allowed, bool hidden) {
  tkRegisterParameterString(name, label, def, width, max_length, allowed);
  return take_slot(hidden);
}

parameter_slot plugin_registrar::register_bool(const char* name, const char* label, bool def,
                                               bool hidden) {
  tkRegisterParameterBool(name, label, def ? 1 : 0);
  return take_slot(hidden);
}

parameter_slot plugin_registrar::register_int(const char* name, const char* label, int def,
                                              int min, int max, bool hidden) {
  tkRegisterParameterInt(name, label, def, min, max);
  return take_slot(hidden);
}

parameter_slot plugin_registrar::register_float(const char* name, const char* label, float def,
                                                float min, float max, bool hidden) {
  tkRegisterParameterFloat(name, label, def, min, max);
  return take_slot(hidden);
}

parameter_slot plugin_registrar::register_radio(const char* name, const char* label, int def,
                                                const char** choices, bool hidden) {
  tkRegisterParameterRadio(name, label, def, choices);
  return take_slot(hidden);
}

parameter_slot plugin_registrar::register_text(const char* name, const char* initial,
                                               int first_size, int second_size, bool hidden) {
  tkRegisterParameterText(name, initial, first_size, second_size);
  return take_slot(hidden);
}

// Image and file selector parameters cannot be hidden, so take_slot always gets false for them.
parameter_slot plugin_registrar::register_image(const char* name, const char* label,
                                                const char* def) {
  tkRegisterParameterImage(name, label, def);
  return take_slot(false);
}

parameter_slot plugin_registrar::register_file_selector(const char* name, const char* label,
                                                        const char* def, const char* text,
                                                        const char* pattern) {
  tkRegisterParameterFileSelector(name, label, def, text, pattern);
  return take_slot(false);
}

// No take_slot call, so next_offset and count stay put. In the probe, the "refresh" button between
// input and fields leaves fields at the index right after input.
void plugin_registrar::register_push_button(const char* name, const char* label, int id,
                                            bool hidden) {
  tkRegisterPushButton(name, label, id);
  if (hidden) tkHideParameter();
}

// With name "ControlProbe", short text "Exposes a text for tests." and an empty long text, the
// result is "ControlProbe 0.1\nExposes a text for tests.\n\n\n\n" followed by the id line and
// "\n".
std::string control_info_text(const std::string& name, const std::string& short_text,
                              const std::string& long_text) {
  return name + version_suffix + short_text + "\n\n" + long_text + "\n\n" + framework_id_line +
         "\n";
}

control_plugin_registrar::control_plugin_registrar(const char* name, const char* short_text,
                                                   const char* long_text) {
  // The console is installed first so that std::clog reaches it for the rest of the registration.
  install_console();
  tkRegisterPlugin(name);
  // tkRegisterPlugin gets name exactly as passed. Only the stored copy maps a null name to an
  // empty string.
  registered_name() = name ? name : "";
  tkRegisterPluginType(function_plugin_type);
  tkRegisterPluginFolder(control_names::folder);
  // User data is registered before any parameter, so on this fresh registrar it lands at offset 0.
  control_slots::user_data_slot = register_user_data();
  register_base_parameters("");
  // The text is built here but registered only by the destructor.
  info_text = control_info_text(name ? name : "", short_text ? short_text : "",
                                long_text ? long_text : "");
}

control_plugin_registrar::~control_plugin_registrar() {
  // The destructor runs after all of PLUGIN_INIT's registrations on this object, so the info text
  // is the last one. info_text still exists during the call, so the c_str pointer is valid for it.
  tkRegisterInfoText(control_names::info_key, info_text.c_str());
}
