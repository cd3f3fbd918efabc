// A plug-in on the base that logs each operation and fails on request: `failure` 1 throws a
// standard exception from every operation, 2 an exception of no standard type.
#include "plugins/base/plugin.h"

#include "sdk/zelapi.h"

#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

constexpr int failure_offset = zel_slot_size;  // right after the instance pointer

class base_probe : public zel::plugin {
 public:
  // Keeps the block so that act reads failure again on each call, and a changed value takes effect
  // at the very next operation.
  explicit base_probe(void* data) : data_(static_cast<char*>(data)) { std::clog << "created\n"; }
  ~base_probe() override { std::clog << "deleted\n"; }
  void exec_action(int button) override { act("action " + std::to_string(button)); }
  void changed(int index) override { act("changed " + std::to_string(index)); }
  void exec_per_field() override { act("field"); }
  void gui_status() override { act("gui"); }

 private:
  void act(const std::string& what) {
    std::clog << what << "\n";
    int failure = 0;
    std::memcpy(&failure, data_ + failure_offset, sizeof failure);
    if (failure == 1) throw std::runtime_error("data relay slots exausted");
    // An int is no std::exception, so the base reports its generic text for it.
    if (failure == 2) throw 42;
  }
  char* data_;
};

}  // namespace

extern "C" {
int PLUGIN_INIT(void) {
  zel::register_plugin("BaseProbe", 2, nullptr);
  tkRegisterParameterInt("failure", "Failure", 0, 0, 2);
  // exec_action receives 3 when this button is pressed, as the test's "action 3" shows.
  tkRegisterPushButton("press", "Press", 3);
  return 0;
}
int PLUGIN_INIT_FUNCTION(void* data) {
  // The new probe keeps the block it is given; a throw here would leave a null pointer stored.
  zel::forward_init_function(data, [](void* d) { return new base_probe(d); });
  return 0;
}
int PLUGIN_CLEANUP_FUNCTION(void* data) {
  zel::forward_cleanup(data);
  return 0;
}
// Each entry point returns 0 whatever its operation did; failures reach the editor through the
// forwarder.
int PLUGIN_CHANGED_CALLBACK(void* data, int index) {
  zel::forward_changed(data, index);
  return 0;
}
int PLUGIN_EXEC_PER_FIELD(void* data) {
  zel::forward_exec_per_field(data);
  return 0;
}
int PLUGIN_EXEC_ACTION(void* data, int button) {
  zel::forward_exec_action(data, button);
  return 0;
}
int PLUGIN_GUI_STATUS(void* data) {
  zel::forward_gui_status(data);
  return 0;
}
}  // extern "C"
