#pragma once
// The binding of a list plug-in (Calder, Betony): instead of ordinary entries it binds its list
// field into every hub of its chain, and it keeps the registry of the row hubs that registered
// with it from the containers below.
#include "control/binding.h"
#include "control/list_entry.h"

#include <memory>
#include <string>
#include <vector>

// The row hubs registered with one list plug-in, in registration order. Shared with the
// unregister functions handed to the row hubs, which may outlive the list plug-in: once the
// binding has gone, the listener is null and a row hub that goes only leaves the registry.
class list_registry {
 public:
  void add(row_element* element);
  // Nothing when the element is not registered (any more).
  void remove(row_element* element);
  // Tells the listener, when there is one, the current list.
  void tell();
  // The element's position, or -1.
  int position(const row_element* element) const;

  std::vector<row_element*> elements;
  namespace_listener* listener = nullptr;
};

class list_entry_binding : public binding_base {
 public:
  list_entry_binding();
  ~list_entry_binding() override;

  // Binds the list field into the hubs; nothing but an error line without a valid own
  // container.
  void rebuild_fields() override;
  // 4 rebinds (refresh); 1 sets the row count from exposed_count; 2 and 3 sync the minimum and
  // maximum counts.
  void exec_action(int button) override;
  // The count parameters are shown only where they take effect.
  void gui_status() override;
  // Besides set_named_value: a row hub registering (register_sublist) and a row hub's name
  // passed upwards (list_command).
  bool dispatch(int message, zel_word data, zel_word reply) override;

  // Each list plug-in's binding holds its own list entry.
  virtual list_entry& get_list_entry() = 0;
  virtual std::string plugin_name() const = 0;

 protected:
  // Takes the list field out of every hub and stops listening to the row hubs. A derived
  // binding calls it first in its destructor, while its list entry still lives; it does
  // nothing the second time.
  void release_list();

 private:
  void bind_fields();
  bool register_row(zel_word data);
  bool pass_list_command(zel_word data, zel_word reply);

  std::shared_ptr<list_registry> registry;
};
