#pragma once
// A scene with the toggle plug-in on $Scene$Group$Toggle (placeholders "Scene,Group,Toggle,A"
// and "...,B"), the pool objects it loads, and helpers to read the commands it sent.
#include "host_test.h"
#include "zelhost/objects.h"
#include "zelhost/stage.h"

#include <string>
#include <vector>

namespace toggle_testing {

class toggle_test : public zelhost::testing::host_test {
 protected:
  static constexpr const char* own_path = "$Scene$Group$Toggle";
  static constexpr const char* name_a = "Scene,Group,Toggle,A";
  static constexpr const char* name_b = "Scene,Group,Toggle,B";

  void SetUp() override {
    host_test::SetUp();
    load("Elmora");
    toggle = function(own_path, "Toggle");
    own = h.find_path(own_path);
    h.command_log.clear();
    log();
  }

  static std::string ref(int id) { return "#" + std::to_string(id); }
  std::string scene() const { return ref(h.current_scene); }
  std::string director(const std::string& name) const { return scene() + "*STAGE*DIRECTOR*" + name; }
  zelhost::container& at(int id) { return *h.find_container(id); }
  int child(int id, size_t n) { return at(id).children.at(n); }
  int holder_a() { return child(own, 0); }
  int holder_b() { return child(own, 1); }
  // The container of the holder named so ("current", "other", "inactive"), -1 when none.
  int named(int holder, const std::string& name) {
    for (int c : at(holder).children)
      if (at(c).name == name) return c;
    return -1;
  }
  // The director driving a container, by name; empty when none.
  std::string director_of(int container) {
    auto& s = zelhost::stage_store::get();
    zelhost::director* d = s.find_director(s.director_of_container(container));
    return d ? d->name : "";
  }
  bool has_director(const std::string& name) {
    auto& s = zelhost::stage_store::get();
    return s.director_named(s.stage_of_scene(h.current_scene)->id, name) != nullptr;
  }

  void press(const std::string& button) { h.invoke(inst(toggle), button); }
  void set_param(const std::string& name, const std::string& value) {
    h.set_parameter(inst(toggle), name, value, true);
  }
  // The commands sent since the last call.
  std::vector<std::string> commands() {
    std::vector<std::string> out;
    out.swap(h.command_log);
    return out;
  }
  // Only the commands that contain the text.
  std::vector<std::string> commands_with(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& c : commands())
      if (c.find(text) != std::string::npos) out.push_back(c);
    return out;
  }

  // A pool object "object" designed in a scene of its own, saved under location; with a hub
  // on its top when stops is given, holding that `stops` text.
  int design(const std::string& location, const char* stops = nullptr) {
    int designer = h.new_scene(location);
    int top = h.add_container(-1, "object", designer);
    h.add_container(top, "label", designer);
    if (stops) h.add_function(top, "Elmora", {{"stops", stops}});
    zelhost::object_pool::get().save(location, top);
    return top;
  }

  int toggle = -1, own = -1;
};

}  // namespace toggle_testing
