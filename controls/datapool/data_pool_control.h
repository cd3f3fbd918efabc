#pragma once
// The data-pool control Nessel: exposes its `input` as one field and writes every value into a
// variable of the data pool, or into the field of a data-pool object or structure on its
// container; in copy mode it hands the value to the data pool as a copy under a name of its own.
#include "control/binding.h"
#include "control/parameter_slot.h"

#include <string>

namespace nessel {

namespace names {
constexpr char plugin[] = "Nessel";
constexpr char kq_variable[] = "kq_variable";
constexpr char input[] = "input";
constexpr char control[] = "control";
constexpr char copy[] = "copy";
constexpr char kq_node_type[] = "KQNodeType";
constexpr char action[] = "action";
constexpr char number_min[] = "number_min";
constexpr char number_max[] = "number_max";
constexpr char prefix[] = "prefix";
constexpr char suffix[] = "suffix";
constexpr char refresh[] = "refresh";
}  // namespace names

namespace slots {
extern parameter_slot kq_variable;
extern parameter_slot input;
extern parameter_slot control;
extern parameter_slot copy;
extern parameter_slot kq_node_type;
extern parameter_slot action;
extern parameter_slot number_min;
extern parameter_slot number_max;
extern parameter_slot prefix;
extern parameter_slot suffix;
}  // namespace slots

// The choices of `control`, `KQNodeType` and `action`.
enum control_choice : int { variable = 0, field_name = 1 };
enum node_choice : int { object_node = 0, structure_node = 1 };
enum variable_type : int { text = 0, number, image, object, material };

// PLUGIN_INIT: the registrar, the parameters, the refresh button, the info text.
void register_plugin();

// The value as the typed field function of the variable type takes it: an image gets "IMAGE*"
// in front (unless it names a file by a backslash path) and loses its quotes, an object loses
// its "GEOM*".
std::string typed_value(const std::string& value, int type);

class binding : public binding_base {
 public:
  binding();
  // In copy mode one untyped field pressed by refresh before every read, after announcing the
  // copy name to the data-pool object; else one field typed by the variable type.
  void rebuild_fields() override;
  void gui_status() override;
  // A new input is written at once; every other change rebinds, and control, copy and
  // KQNodeType announce the copy name anew. Always handled here.
  bool changed(int index);

  void apply_input();
  void announce_copy_name();

  int instance_number;
  std::string copy_name;
  bool rename_pending = true;
};

}  // namespace nessel
