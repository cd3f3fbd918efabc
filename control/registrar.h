#pragma once
// Registration of a plug-in's parameters with the host, counting where each value lands in the
// instance data block. Offsets and indices follow the call order strictly and are never
// reordered.
//
// plugin_registrar is the bare registrar: its counters start at 0 and it registers nothing when
// it is made or when it ends (the hub, the toggle and scroll plug-ins and a few tools use it).
// control_plugin_registrar registers a control plug-in's name, type, folder, user data and common
// parameters when it is made, and its info text when it ends, so the info text is always the
// last registration of a control plug-in. Both live on the stack of PLUGIN_INIT.
#include "control/parameter_slot.h"

#include <string>

// Names and labels of the parameters every control plug-in has.
namespace control_names {
constexpr char field_id[] = "field_id";
constexpr char field_id_label[] = "Field Identifier";
constexpr char description[] = "description";
constexpr char description_label[] = "Description";
constexpr char expert_mode[] = "expert_mode";
constexpr char expert_mode_label[] = "Show only in Expert Mode";
constexpr char folder[] = "Control";
constexpr char info_key[] = "info";
// The two sizes of the common string parameters, as the host's editor takes them; the second
// is the longest text the host keeps.
constexpr int field_id_width = 32;
constexpr int field_id_max_length = 256;
constexpr int description_width = 64;
constexpr int description_max_length = 256;
}  // namespace control_names

// The parameter table of the framework: one slot per common registration, written while
// PLUGIN_INIT runs and only read afterwards. Every plug-in file links its own copy.
namespace control_slots {
extern parameter_slot user_data_slot;  // holds the instance's binding pointer
extern parameter_slot field_id;
extern parameter_slot description;
extern parameter_slot expert_mode;
}  // namespace control_slots

class plugin_registrar {
 public:
  plugin_registrar() = default;
  plugin_registrar(const plugin_registrar&) = delete;
  plugin_registrar& operator=(const plugin_registrar&) = delete;

  // One slot of user data, big enough for a pointer. Its slot always records index 0.
  parameter_slot register_user_data();
  // field_id, description and expert_mode, recorded in control_slots.
  void register_base_parameters(const char* default_field_id);

  parameter_slot register_string(const char* name, const char* label, const char* def,
                                 int width, int max_length, const char* allowed,
                                 bool hidden = false);
  parameter_slot register_bool(const char* name, const char* label, bool def,
                               bool hidden = false);
  parameter_slot register_int(const char* name, const char* label, int def, int min, int max,
                              bool hidden = false);
  parameter_slot register_float(const char* name, const char* label, float def, float min,
                                float max, bool hidden = false);
  // choices: texts ended by a null pointer.
  parameter_slot register_radio(const char* name, const char* label, int def,
                                const char** choices, bool hidden = false);
  // A text parameter has no label; initial is its first text.
  parameter_slot register_text(const char* name, const char* initial, int first_size,
                               int second_size, bool hidden = false);
  parameter_slot register_image(const char* name, const char* label, const char* def);
  parameter_slot register_file_selector(const char* name, const char* label, const char* def,
                                        const char* text, const char* pattern);
  // Push buttons take neither a slot nor an index.
  void register_push_button(const char* name, const char* label, int id, bool hidden = false);

  int next_offset = 0;  // byte offset the next registration takes
  int count = 0;        // index the next registration takes

 private:
  parameter_slot take_slot(bool hidden);
};

class control_plugin_registrar : public plugin_registrar {
 public:
  // name is the plug-in's full registered name; short_text and long_text go into the info
  // text (long_text may be empty).
  control_plugin_registrar(const char* name, const char* short_text, const char* long_text);
  ~control_plugin_registrar();

  std::string info_text;
};

// The name a control_plugin_registrar registered in this plug-in file (empty before that); the
// framework puts it in front of its log lines.
const std::string& control_plugin_name();

// Gives std::clog the console stream buffer for as long as this plug-in file is loaded; once per
// file, whatever the number of calls. A control_plugin_registrar calls it first thing.
void install_console();

// The info text of a control plug-in, as the registrar registers it.
std::string control_info_text(const std::string& name, const std::string& short_text,
                              const std::string& long_text);
