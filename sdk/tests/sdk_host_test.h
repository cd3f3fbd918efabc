#pragma once
// Fixture of the wrapper tests: the simulated host with SdkProbe loaded, a way to run test code
// inside an entry point of a SdkProbe instance, and the recorded host calls.
#include "host_test.h"
#include "sdk_probe.h"

#include <functional>
#include <string>
#include <vector>

namespace sdk_test {

class sdk_host_test : public zelhost::testing::host_test {
 protected:
  // A SdkProbe instance on container path (created where missing).
  int probe(const std::string& path) { return function(path, sdk_probe::name); }

  // Runs code inside PLUGIN_DISPATCHER_CALLBACK of the given SdkProbe instance.
  void inside(int instance, const std::function<void()>& code) {
    ASSERT_TRUE(_api__function_dispatcher(instance, sdk_probe::run_message,
                                          reinterpret_cast<zel_word>(&trampoline),
                                          reinterpret_cast<zel_word>(&code)))
        << "no SdkProbe instance " << instance;
  }

  // The recorded calls since the last call, without the ones the fixture itself made to get
  // inside an entry point.
  std::vector<std::string> host_calls() {
    std::vector<std::string> out;
    for (const std::string& c : calls())
      if (c.rfind("_api__function_dispatcher(", 0) != 0) out.push_back(c);
    return out;
  }

  static std::string ref(int id) { return "#" + std::to_string(id); }

 private:
  static void trampoline(zel_word code) {
    (*reinterpret_cast<const std::function<void()>*>(code))();
  }
};

}  // namespace sdk_test
