#pragma once
// The host side of a hub and its tables. How a request reaches the host (commands, questions,
// values handed to a plug-in by name, the editor's selection) is left to the derived class, so
// that the tables and the request language do not depend on the host.
#include "hub/elmora/field_registry.h"

#include <boost/any.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace elmora {

class redirector_base {
 public:
  redirector_base() = default;
  redirector_base(const redirector_base&) = delete;
  redirector_base& operator=(const redirector_base&) = delete;
  virtual ~redirector_base() = default;

  // Makes the container that a location names the editor's edited object.
  virtual void edit_object(const std::string& location) = 0;
  // Sends a host command without awaiting an answer.
  virtual void send_command(const std::string& command) = 0;
  // Hands a value to the plug-in instance (a FUNCTION or GEOMETRY) under a name; throws
  // boost::bad_any_cast for no target. value: a terminated text. Answers why the plug-in refused
  // the value, empty when it took it.
  virtual std::string set_named_value(const named_target& target, const std::string& name,
                                      const char* value) = 0;
  // Sends the command to an entry's location and returns the host's answer (empty for none).
  virtual std::string request(std::string_view location, const std::string& command) = 0;
  // Keeps the name last reported for a control plug-in's container.
  virtual void store_result(std::int32_t container_id, const std::string& text);

  field_registry fields;          // static, live and remap entries, names
  std::string current_operation;  // the re-entry guard's state
  bool remap_on = false;          // from `remap`
};

}  // namespace elmora
