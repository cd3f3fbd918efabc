#pragma once
// A control plug-in's entries in its hubs, and the walk that finds those hubs.
#include "control/hub_list.h"

#include "sdk/container.h"
#include "sdk/function.h"

#include <boost/any.hpp>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

// Name of the hub plug-in, and how the host is asked to create one.
constexpr char elmora_plugin_name[] = "Elmora";
constexpr char elmora_builtin_name[] = "BUILT_IN*FUNCTION*Elmora";

// No hub could be found or created for a binding.
class no_control_function : public std::exception {};

class entry_base {
 public:
  virtual ~entry_base() = default;
};

// One entry in one hub: created in the hub when made, freed in it when deleted.
class entry : public entry_base {
 public:
  // Takes the function holder and deletes it once the hub has seen it.
  entry(const FUNCTION& hub, const std::string& descriptor, const std::string& on_change_command,
        const CONTAINER& container, std::unique_ptr<boost::any> function,
        const std::string& extra_text, bool outer);
  ~entry() override;
  entry(const entry&) = delete;
  entry& operator=(const entry&) = delete;

  FUNCTION hub;
  std::int32_t entry_id = 0;  // 0 when the hub gave none
};

// The hubs from a plug-in's container upwards, innermost first, up to and including the first
// hub without a namespace. When there is none at all, a hub is created on the topmost container
// of the branch.
class elmora_chain {
 public:
  // Throws no_control_function when no hub was found and creating one failed. With create
  // false, no hub is created: the chain stays empty when the walk found none.
  explicit elmora_chain(bool create = true);

  CONTAINER container;  // the last container the walk reached
  hub_list hubs;

 private:
  void collect();
  void create_elmora();
};

// The hub's namespace prefix; empty for any function that is not a hub.
std::string elmora_namespace(const FUNCTION& function);

// The first hub's proposal for an empty field id: its text for this container, else its next
// free number; empty when there is no hub.
std::string hub_default_field_id(const hub_list& hubs);
