#pragma once
// The plain list control Calder: exposes the sub control objects below its container (each a
// container with a hub of its own) as the rows of one table field, and each row hub's fields as
// that row's cells.
#include "control/list_entry_binding.h"

namespace calder {

namespace names {
constexpr char plugin[] = "Calder";
}  // namespace names

// PLUGIN_INIT: the registrar, the list parameters and the refresh button, the info text.
void register_plugin();

class binding : public list_entry_binding {
 public:
  binding() : entry(names::plugin) {}
  ~binding() override;

  list_entry& get_list_entry() override { return entry; }
  std::string plugin_name() const override { return names::plugin; }

 private:
  list_entry entry;  // with the plain list value
};

}  // namespace calder
