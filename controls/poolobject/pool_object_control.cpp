#include "controls/poolobject/pool_object_control.h"

#include "control/entry_points.h"
#include "control/field_descriptor.h"
#include "control/registrar.h"
#include "controls/command_text/command_text.h"
#include "controls/datapool/data_pool.h"
#include "sdk/container.h"
#include "sdk/scene.h"
#include "sdk/zelapi.h"
#include "sdk/zelutil.h"

#include <cctype>
#include <exception>
#include <iostream>

namespace tavish {

namespace slots {
parameter_slot type;
parameter_slot input;
parameter_slot is_table;
parameter_slot table_name;
}  // namespace slots

namespace {

constexpr char short_text[] = "Allows copying or linking of Hoardex objects\n";
constexpr char bad_input[] = "Bad input: ";
constexpr int refresh_button = 1;
// Instance numbers run from 0 to this and then start again.
constexpr int last_instance_number = 999998;

const char* type_choices[] = {"Object to COPY", "Object to LINK", "Direct VALUES", nullptr};

int next_instance_number = 0;

int take_instance_number() {
  const int n = next_instance_number;
  next_instance_number = n >= last_instance_number ? 0 : n + 1;
  return n;
}

// Sends a message to the scene's data pool, making the pool when the scene has none.
void send_to_pool(int message, const std::string& text) {
  SCENE scene;
  scene.get_local();
  FUNCTION pool;
  if (!scene.get_function(pool, data_pool::pool)) {
    scene.create_function(data_pool::built_in_pool);
    scene.get_function(pool, data_pool::pool);
  }
  if (pool.valid()) data_pool::send(pool, message, text);
}

// Sets a flag for as long as it lives.
class flag_scope {
 public:
  explicit flag_scope(bool& flag) : flag_(flag) { flag_ = true; }
  ~flag_scope() { flag_ = false; }
  flag_scope(const flag_scope&) = delete;
  flag_scope& operator=(const flag_scope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

bool binding::own_table_row(const std::string& row, const std::string& rest) const {
  // Only a value from the own table has rows, and a row is one plain name: the objects that
  // these controls announce belong to other controls.
  if (!get_bool(data, slots::is_table) || !*get_text_or_empty(data, slots::table_name))
    return false;
  if (row.empty() || rest.find(':') != std::string::npos || data_pool::names_control_object(row))
    return false;
  for (char c : row)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
      return false;
  return true;
}

void register_plugin() {
  control_plugin_registrar r(names::plugin, short_text, "");
  slots::type = r.register_radio(names::type, "Input value is:", copy_object, type_choices);
  slots::input = r.register_string(names::input, "Input value", "", 128, 8192, "");
  slots::is_table = r.register_bool(names::is_table, "Value is from table", false);
  slots::table_name = r.register_string(names::table_name, "Table Name", "", 32, 256, "");
  r.register_push_button(names::refresh, "Refresh", refresh_button);
}

binding::binding() : instance_number(take_instance_number()) {}

void binding::rebuild_fields() {
  // Making Schemix below may come back here.
  if (rebuilding_) return;
  flag_scope running(rebuilding_);
  object_name = "KQ_" + std::to_string(instance_number) + "_";
  CONTAINER own;
  own.get_local();
  FUNCTION found;
  if (own.get_function(found, data_pool::object) && found.valid()) {
    object_function = found;
    is_kinvale = true;
    announce_pending = true;
  } else {
    if (!own.get_function(found, data_pool::structure))
      own.create_function(data_pool::built_in_structure);
    if (own.get_function(found, data_pool::structure) && found.valid()) {
      object_function = found;
      is_kinvale = false;
      announce_pending = true;
    }
  }
  const std::string reference = zelutil::object_reference(own);
  control_field_descriptor d;
  d.field_id = get_text_or_empty(data, control_slots::field_id);
  d.location = reference + "*FUNCTION*" + names::plugin + "*" + names::input;
  d.description = get_text_or_empty(data, control_slots::description);
  add_field(d.text(), reference + "*FUNCTION*" + names::plugin + "*" + names::refresh + " INVOKE",
            "");
}

void binding::gui_status() {
  tkSendGuiParameterShow(names::table_name, get_bool(data, slots::is_table));
}

bool binding::changed(int index) {
  // The entry must follow a new field id or description; everything else of the plug-in's own
  // counts at the next input.
  if (index == control_slots::field_id.index || index == control_slots::description.index ||
      index == control_slots::expert_mode.index)
    return false;
  if (index != slots::input.index) return true;
  try {
    apply_input();
  } catch (const std::exception& e) {
    std::clog << bad_input << e.what() << "\n";
  }
  return true;
}

void binding::after_load() {
  announce();
  apply_input();
}

void binding::announce() {
  if (!object_function.valid() || !announce_pending) return;
  announce_pending = false;
  if (!is_kinvale) {
    object_name += data_pool::structure;
    data_pool::send(object_function, data_pool::field_name, object_name);
    return;
  }
  if (!type_record.valid()) type_record.set_plugin_parameter(data_pool::object, names::type_str);
  std::string type;
  if (type_record.valid() && object_function.get_params(type_record)) {
    const char* text = type_record.get_string();
    type = text ? text : "";
  }
  object_name += type.empty() ? data_pool::object : type;
  data_pool::send(object_function, data_pool::field_name, object_name);
  if (!type.empty()) data_pool::send(object_function, data_pool::type_name, type);
}

void binding::apply_input() {
  announce();
  std::string value = command_text::trim(get_text_or_empty(data, slots::input),
                                         command_text::blanks_tabs_line_breaks);
  if (value.empty()) return;
  const int kind = get_int(data, slots::type);
  // The value goes into a statement of the data pool about the own object: what the pool's
  // syntax gives a meaning would end it, start another or reach another object. Direct values
  // are assignments to the own object's fields ("=", "," and ":" are theirs); a copy or a link
  // names one object, after at most one row of the own table ("row:value").
  const size_t first_colon = value.find(':');
  bool refused = kind == direct_values ? data_pool::holds_statement_syntax(value, "=,:")
                                       : data_pool::holds_statement_syntax(value, ":");
  if (!refused && kind != direct_values && first_colon != std::string::npos)
    refused = !own_table_row(value.substr(0, first_colon), value.substr(first_colon + 1));
  if (refused) {
    report_refused_value(hubs, data_pool::statement_syntax_refusal(names::plugin, value));
    return;
  }
  if (data_pool::names_control_object(value)) {
    report_refused_value(hubs, data_pool::control_object_refusal(names::plugin, value));
    return;
  }
  if (kind == direct_values) {
    send_to_pool(data_pool::data, object_name + "={" + value + "};");
    return;
  }
  if (first_colon != std::string::npos) {
    send_to_pool(data_pool::data, value + "=;");
    value = value.substr(first_colon + 1);
  }
  const std::string text =
      get_bool(data, slots::is_table)
          ? object_name + "=" + get_text_or_empty(data, slots::table_name) + "[" + value + "];"
          : object_name + "=" + value + ";";
  send_to_pool(kind == copy_object ? data_pool::copy : data_pool::link, text);
}

int after_load(void* data) {
  try {
    if (auto* b = dynamic_cast<binding*>(binding_of(data))) b->after_load();
  } catch (const std::exception& e) {
    std::clog << bad_input << e.what() << "\n";
  } catch (...) {
    std::clog << names::plugin << ": PLUGIN_AFTER_LOAD: unknown exception\n";
  }
  return 0;
}

}  // namespace tavish
