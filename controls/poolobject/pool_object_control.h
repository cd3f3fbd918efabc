#pragma once
// The data-pool object control Tavish: exposes its `input` as one field; a value names a data-pool
// object to copy or to link into the object of its container's data-pool object function
// (`Kinvale`, else `Schemix`, made when missing), or gives the values directly. The object is
// announced to that function under a name of its own ("KQ_<n>_<type>") and the data pool gets
// each value as a message.
#include "control/binding.h"
#include "control/parameter_slot.h"
#include "sdk/function.h"
#include "sdk/plugin_parameter.h"

#include <string>

namespace tavish {

namespace names {
constexpr char plugin[] = "Tavish";
constexpr char type[] = "type";
constexpr char input[] = "input";
constexpr char is_table[] = "isTable";
constexpr char table_name[] = "tableName";
constexpr char refresh[] = "refresh";
// The Kinvale parameter that holds the object's type.
constexpr char type_str[] = "TypeStr";
}  // namespace names

namespace slots {
extern parameter_slot type;
extern parameter_slot input;
extern parameter_slot is_table;
extern parameter_slot table_name;
}  // namespace slots

// The choices of `type`.
enum input_kind : int { copy_object = 0, link_object = 1, direct_values = 2 };

// PLUGIN_INIT: the registrar, the parameters, the refresh button, the info text.
void register_plugin();

class binding : public binding_base {
 public:
  binding();
  // Finds (or makes) the data-pool object function and marks the object's name for
  // announcement; one untyped field pressed by refresh before every read.
  void rebuild_fields() override;
  void gui_status() override;
  // A new input acts at once and the common parameters rebind; the plug-in's other parameters
  // count at the next input.
  bool changed(int index);
  // After a scene load: the announcement and the input once more.
  void after_load();

  void announce();
  void apply_input();
  // Whether "row:rest" names a row of the own table before the value.
  bool own_table_row(const std::string& row, const std::string& rest) const;

  int instance_number;
  std::string object_name;
  FUNCTION object_function;  // Kinvale or Schemix on the own container
  PLUGIN_PARAMETER type_record;  // Kinvale's TypeStr
  bool is_kinvale = false;
  bool announce_pending = false;

 private:
  bool rebuilding_ = false;
};

// PLUGIN_AFTER_LOAD of the instance in the data block; every failure ends in the log stream.
int after_load(void* data);

}  // namespace tavish
