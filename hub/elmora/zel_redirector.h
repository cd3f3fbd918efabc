#pragma once
// The host implementation of a hub's host side: host commands and dispatcher messages.
#include "hub/elmora/redirector_base.h"

#include "sdk/container.h"

namespace elmora {

class zel_redirector : public redirector_base {
 public:
  // own_container: the hub's container. Locations resolve from it whoever's call the hub runs
  // in (a list plug-in reaches a row's hub from its own entry points).
  explicit zel_redirector(const CONTAINER& own_container) : own_container_(own_container) {}

  void edit_object(const std::string& location) override;
  void send_command(const std::string& command) override;
  std::string set_named_value(const named_target& target, const std::string& name,
                              const char* value) override;
  std::string request(std::string_view location, const std::string& command) override;

  // The object path of the hub's container: the scene reference, "*TREE*" and "$" before the
  // name of every container from the top of the branch down. Throws
  // zelutil::name_lookup_failure when the host gives no name for one of them.
  std::string container_path() const;
  // An empty location is the hub's container, one beginning with "$" lies below it; anything
  // else ("#id...", "RENDERER*...") is used as it is.
  std::string resolve(const std::string& location) const;

  const CONTAINER& own_container() const { return own_container_; }

 private:
  CONTAINER own_container_;
};

}  // namespace elmora
