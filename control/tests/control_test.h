#pragma once
// The host fixture with the framework's own plug-in folder: the test probes and the fake hub
// "Elmora".
#include "host_test.h"

#include <string>

namespace control_testing {

class control_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    h.plugin_dir = CONTROL_TEST_PLUGIN_DIR;
    h.config["MAIN*CONFIGURATION*FONT_CODE"] = "UTF_8";
  }
};

}  // namespace control_testing
