// Real plug-in files that carry the console, loaded and unloaded in every order in a program
// that is zel.exe to them (it exports the host functions, as the simulator does). Each file
// links its own C++ runtime, so its console buffer goes into its own std::clog: the host's
// std::clog, and whatever buffer the host put there, is never touched.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Plug-ins of different areas, each with its own copy of the console code.
const char* const console_plugins[] = {"Elmora.tkp", "Wexley.tkp", "Istrel.tkp", "Nyland.tkp"};

class PluginConsole : public ::testing::Test {
 protected:
  void SetUp() override { before_ = std::clog.rdbuf(&capture_); }
  void TearDown() override { std::clog.rdbuf(before_); }

  HMODULE load(const char* name) {
    HMODULE module = LoadLibraryA((std::string(ZEL_PLUGIN_DIR "/") + name).c_str());
    EXPECT_NE(module, nullptr) << name << ": error " << GetLastError();
    return module;
  }

  std::stringbuf capture_;
  std::streambuf* before_ = nullptr;
};

TEST_F(PluginConsole, LoadingAndUnloadingInAnyOrderLeavesTheHostsStdClogAlone) {
  std::vector<int> order = {0, 1, 2, 3};
  int rounds = 0;
  do {
    SCOPED_TRACE(testing::PrintToString(order));
    std::vector<HMODULE> modules;
    for (const char* name : console_plugins) {
      modules.push_back(load(name));
      EXPECT_EQ(std::clog.rdbuf(), &capture_) << "after loading " << name;
    }
    for (int i : order) {
      ASSERT_TRUE(FreeLibrary(modules[i]));
      EXPECT_EQ(std::clog.rdbuf(), &capture_) << "after unloading " << console_plugins[i];
    }
    ++rounds;
  } while (std::next_permutation(order.begin(), order.end()) && rounds < 6);
  std::clog << "host";
  EXPECT_EQ(capture_.str(), "host");
}

}  // namespace
