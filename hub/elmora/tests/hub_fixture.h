#pragma once
// A scene with hubs, control plug-ins and the HubProbe test plug-in, and the helpers that
// tests of the hub share: sending requests into a hub's `in` and reading what it answered and
// what it sent to the host.
#include "host_test.h"

#include <string>
#include <vector>

namespace elmora_testing {

class hub_test : public zelhost::testing::host_test {
 protected:
  // "#id": the reference of an object, a function instance included.
  static std::string ref(int id) { return "#" + std::to_string(id); }

  int hub(const std::string& path) { return function(path, "Elmora"); }
  int probe(const std::string& path) { return function(path, "HubProbe"); }
  int wexley(const std::string& path) {
    h.ensure_path(path);
    if (h.find_instance(h.find_container(h.find_path(path))->geometry) == nullptr)
      h.set_geometry(h.find_path(path), "Text");
    return function(path, "Wexley");
  }

  // Writes a request into the hub's `in` as the host does for a control application's
  // command; the commands the plug-ins sent while it ran are kept in sent.
  void request(int hub, const std::string& text) {
    size_t mark = h.command_log.size();
    h.set_parameter(inst(hub), "in", text, true);
    sent.assign(h.command_log.begin() + static_cast<long>(mark), h.command_log.end());
  }
  std::string param(int instance, const std::string& name) {
    std::string value;
    h.get_parameter(inst(instance), name, value);
    return value;
  }
  void set_param(int instance, const std::string& name, const std::string& value,
                 bool notify = true) {
    h.set_parameter(inst(instance), name, value, notify);
  }
  void press(int instance, const std::string& button) { h.invoke(inst(instance), button); }
  std::string result(int hub) { return param(hub, "result"); }
  std::string error(int hub) { return param(hub, "error"); }
  std::string text_of(const std::string& path) { return get(path + "*GEOM*TEXT"); }

  std::vector<std::string> sent;
};

}  // namespace elmora_testing
