/*
 * Implements the Nessel binding. changed sends a new input to apply_input and turns every other
 * change into a rebind. apply_input trims the value, checks it and writes it out: to a scene pool
 * variable, to the typed field function on the container, or in copy mode as 'name=value;' to the
 * scene pool or a host device. rename_pending links changed to rebuild_fields, which announces the
 * copy name at the next copy-mode rebuild.
 */
#include "controls/datapool/data_pool_control.h"

#include "control/field_descriptor.h"
#include "control/registrar.h"
#include "controls/command_text/command_text.h"
#include "controls/datapool/data_pool.h"
#include "sdk/container.h"
#include "sdk/scene.h"
#include "sdk/zelapi.h"
#include "sdk/zelutil.h"

#include <algorithm>
#include <iostream>

namespace nessel {

namespace slots {
parameter_slot kq_variable;
parameter_slot input;
parameter_slot control;
parameter_slot copy;
parameter_slot kq_node_type;
parameter_slot action;
parameter_slot number_min;
parameter_slot number_max;
parameter_slot prefix;
parameter_slot suffix;
}  // namespace slots

namespace {

constexpr char short_text[] = "Allows binding of input value to a data pool parameter\n";
constexpr char bad_input[] = "Bad input: ";
constexpr char copy_name_prefix[] = "KQ_Nessel_";
constexpr char image_prefix[] = "IMAGE*";
constexpr char geometry_prefix[] = "GEOM*";
// Where copies go when the scene has no data pool.
constexpr char pool_device[] = "-1 DEVICE*10*PARAMETER*Brackwith SET ";
constexpr float limit = 1000.0f;
constexpr int refresh_button = 1;

const char* control_choices[] = {"Variable", "Field Name", nullptr};
const char* node_choices[] = {"Kinvale", "Schemix", nullptr};
const char* type_choices[] = {"Text", "Number", "Image", "Object", "Material", nullptr};
// By variable type: the field's type word and the typed field function that takes the value.
const char* const field_types[] = {"", "float", "image", "geom", "material"};
// Both tables are indexed by variable_type, so their order must stay text, number, image, object,
// material.
const char* const field_functions[] = {"Lorvane", "Pakrift", "Welkbary", "Kinvale", "Gorlatch"};

// Counts the bindings of the process; each takes the next number.
int next_instance_number = 0;

const char* by_type(const char* const (&table)[5], int type) {
  // A type outside 0..4 falls back to entry 0: an empty type word and Lorvane.
  return type >= 0 && type < 5 ? table[type] : table[0];
}

using zelutil::starts_with;

}  // namespace

void register_plugin() {
  // The registration order is what the host lists. The tests expect these ten parameters after
  // four earlier entries, with refresh last under button id 1.
  control_plugin_registrar r(names::plugin, short_text, "");
  slots::kq_variable = r.register_string(names::kq_variable, "Hoardex variable", "", 32, 256, "");
  slots::input = r.register_string(names::input, "Input value", "", 32, 256, "");
  slots::control = r.register_radio(names::control, "Control type", variable, control_choices);
  slots::copy = r.register_bool(names::copy, "Copy Values only ", false);
  slots::kq_node_type =
      r.register_radio(names::kq_node_type, "KQ node type", object_node, node_choices);
  slots::action = r.register_radio(names::action, "Variable type", text, type_choices);
  slots::number_min = r.register_float(names::number_min, "Minimum", -25, -limit, limit);
  slots::number_max = r.register_float(names::number_max, "Maximum", 25, -limit, limit);
  slots::prefix = r.register_string(names::prefix, "Prefix", "", 64, 256, "");
  slots::suffix = r.register_string(names::suffix, "Suffix", "", 64, 256, "");
  r.register_push_button(names::refresh, "Refresh", refresh_button);
}

std::string typed_value(const std::string& value, int type) {
  if (type == image && (value.size() < 6 || !starts_with(value, image_prefix))) {
    // A backslash marks a path, which keeps its form. Anything else gets 'IMAGE*': 'logo.tga'
    // becomes 'IMAGE*logo.tga', and 'IMAGE' alone becomes 'IMAGE*IMAGE'.
    std::string v = value.find('\\') == std::string::npos ? image_prefix + value : value;
    v.erase(std::remove(v.begin(), v.end(), '"'), v.end());
    return v;
  }
  // 'GEOM*car' gives 'car'. 'GEOM*' alone is only five characters and passes unchanged.
  if (type == object && value.size() >= 6 && starts_with(value, geometry_prefix))
    return value.substr(sizeof geometry_prefix - 1);
  return value;
}

// The first binding of the process gets 0 and the next 1. A number is never reused.
binding::binding() : instance_number(next_instance_number++) {}

void binding::announce_copy_name() {
  copy_name = copy_name_prefix + std::to_string(instance_number);
  const char* node = get_int(data, slots::kq_node_type) == structure_node ? data_pool::structure
                                                                          : data_pool::object;
  CONTAINER own;
  own.get_local();
  FUNCTION function;
  // When the container carries the chosen function, the name goes as a FIEL message; otherwise a
  // host command sets that function's FieldName.
  if (own.get_function(function, node) && function.valid())
    data_pool::send(function, data_pool::field_name, copy_name);
  else
    command_text::send_raw("-1 " + zelutil::object_reference(own) + "*FUNCTION*" + node +
                           "*FieldName SET " + copy_name);
  // The flag starts true, so the first copy-mode rebuild announces the name. Later announcements
  // follow changes to control, copy or KQNodeType.
  rename_pending = false;
}

void binding::rebuild_fields() {
  const std::string own = zelutil::local_container_reference();
  control_field_descriptor d;
  d.field_id = get_text_or_empty(data, control_slots::field_id);
  d.description = get_text_or_empty(data, control_slots::description);
  if (get_int(data, slots::control) == field_name && get_bool(data, slots::copy)) {
    // In copy mode the field is untyped and on the own input. Its second text makes the hub invoke
    // refresh before reading.
    if (rename_pending) announce_copy_name();
    d.location = own + "*FUNCTION*" + names::plugin + "*" + names::input;
    add_field(d.text(), own + "*FUNCTION*" + names::plugin + "*" + names::refresh + " INVOKE", "");
    return;
  }
  const int type = get_int(data, slots::action);
  // Field mode always points at Schemix's FieldName, whatever KQNodeType says.
  d.location = own + "*FUNCTION*" +
               (get_int(data, slots::control) == field_name
                    ? std::string(data_pool::structure) + "*FieldName"
                    : std::string(names::plugin) + "*" + names::input);
  d.type = by_type(field_types, type);
  if (type == number) {
    d.min = descriptor_number(get_float(data, slots::number_min));
    d.max = descriptor_number(get_float(data, slots::number_max));
  }
  add_field(d.text(), "", "");
}

void binding::gui_status() {
  const bool field = get_int(data, slots::control) == field_name;
  const bool numbers = get_int(data, slots::action) == number;
  // kq_variable shows only in variable mode, copy and KQNodeType only in field mode, and the range
  // only for Number.
  tkSendGuiParameterShow(names::kq_variable, !field);
  tkSendGuiParameterShow(names::input, true);
  tkSendGuiParameterShow(names::control, true);
  tkSendGuiParameterShow(names::copy, field);
  tkSendGuiParameterShow(names::kq_node_type, field);
  tkSendGuiParameterShow(names::action, true);
  tkSendGuiParameterShow(names::number_min, numbers);
  tkSendGuiParameterShow(names::number_max, numbers);
  tkSendGuiParameterShow(names::prefix, true);
  tkSendGuiParameterShow(names::suffix, true);
}

bool binding::changed(int index) {
  try {
    if (index == slots::input.index) {
      apply_input();
      return true;
    }
    // These three affect the copy name, so the next copy-mode rebuild announces it again.
    if (index == slots::control.index || index == slots::copy.index ||
        index == slots::kq_node_type.index)
      rename_pending = true;
    rebind(data);
  } catch (const std::exception& e) {
    // Errors are logged and swallowed; the change still counts as handled.
    std::clog << bad_input << e.what() << "\n";
  }
  return true;
}

void binding::apply_input() {
  const std::string value = command_text::trim(get_text_or_empty(data, slots::input),
                                               command_text::blanks_tabs_line_breaks);
  const bool field = get_int(data, slots::control) == field_name;
  // A variable and a copy are statements of the data pool: the value is one value of the one
  // variable or copy, so what the pool reads in a value (another assignment, another statement,
  // a table's row or a block) is refused; other text passes as it is.
  if ((!field || get_bool(data, slots::copy)) && data_pool::holds_value_syntax(value)) {
    report_refused_value(hubs, data_pool::statement_syntax_refusal(names::plugin, value));
    return;
  }
  if (field && get_bool(data, slots::copy)) {
    // This runs after the syntax check, so 'w=KQ_9_Other' already fails there; 'KQ_3_Kinvale' is
    // caught here.
    if (data_pool::names_control_object(value)) {
      report_refused_value(hubs, data_pool::control_object_refusal(names::plugin, value));
      return;
    }
    const std::string copy = copy_name + "=" + value + ";";
    SCENE scene;
    scene.get_local();
    FUNCTION pool;
    // The scene's pool function gets a COPY message. Without one, the copy goes by host command to
    // the device.
    if (scene.get_function(pool, data_pool::pool) && pool.valid())
      data_pool::send(pool, data_pool::copy, copy);
    else
      command_text::send_raw(pool_device + copy);
    return;
  }
  CONTAINER own;
  own.get_local();
  // With no container the value is dropped without an error.
  if (!own.valid()) return;
  const int type = get_int(data, slots::action);
  std::string command = "-1 " + zelutil::local_scene_reference();
  if (field)
    command += "*TREE*" + zelutil::object_reference(own) + "*FUNCTION*" +
               by_type(field_functions, type) + "*FieldName SET ";
  else
    command += std::string("*FUNCTION*") + data_pool::pool + "*Data SET " +
               get_text_or_empty(data, slots::kq_variable) + "=";
  // Prefix and suffix are added after the checks: with '[' and ']' the variable reads
  // 'score=[13]'.
  command_text::send_raw(command + get_text_or_empty(data, slots::prefix) +
                         typed_value(value, type) + get_text_or_empty(data, slots::suffix));
}

}  // namespace nessel
