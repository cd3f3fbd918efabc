#pragma once
// Runs the stop-point classes inside a probe instance on a fresh simulated stage. The director
// "Canned" answers whatever a test puts into event_answer, and the director data can be
// replaced by director_data, so that answers the simulator would never give can be read too.
#include "sdk_host_test.h"

#include <optional>
#include <string>

namespace stops_test {

class stops_fixture : public sdk_test::sdk_host_test {
 protected:
  void SetUp() override {
    sdk_host_test::SetUp();
    probe_instance = probe("$scene$probe");
    h.property_handlers.insert(h.property_handlers.begin(),
                               [this](int, const std::string& property, const std::string& verb,
                                      const std::string&, zelhost::command_result& r) {
                                 if (property == "STAGE*DIRECTOR*Canned*EVENT" && verb == "GET") {
                                   r.answer = event_answer;
                                   return true;
                                 }
                                 if (property == "STAGE*ANIMATION" && verb == "GET_DIRECTOR_DATA" &&
                                     director_data) {
                                   r.answer = *director_data;
                                   return true;
                                 }
                                 return false;
                               });
  }
  void TearDown() override {
    h.property_handlers.erase(h.property_handlers.begin());
    sdk_host_test::TearDown();
  }

  void run(const std::function<void()>& code) { inside(probe_instance, code); }
  std::string scene() const { return ref(h.current_scene); }
  std::string director(const std::string& name) const { return scene() + "*STAGE*DIRECTOR*" + name; }
  // Adds an event through the host; its reference.
  std::string add_event(const std::string& director_name, const std::string& time,
                        const std::string& kind, const std::string& name = "") {
    std::string event = send("1 " + director(director_name) + "*EVENT ADD " + time + " " + kind).answer;
    if (!name.empty()) send("0 " + event + "*NAME SET " + name);
    return event;
  }
  static int id_of(const std::string& reference) { return std::stoi(reference.substr(1)); }

  int probe_instance = -1;
  std::string event_answer;
  std::optional<std::string> director_data;
};

}  // namespace stops_test
