// Real plug-in files that carry the console, loaded and unloaded in every order in a program
// that is zel.exe to them (it exports the host functions, as the simulator does). They share
// the C++ runtime DLL and so std::clog: its console buffer is installed once, whichever file
// loads first, and the buffer std::clog had before comes back when the last one unloads.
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

TEST_F(PluginConsole, OneBufferForEveryFileAndTheEarlierOneBackAfterTheLast) {
  std::vector<int> order = {0, 1, 2, 3};
  int rounds = 0;
  do {
    SCOPED_TRACE(testing::PrintToString(order));
    std::vector<HMODULE> modules;
    for (const char* name : console_plugins) modules.push_back(load(name));
    std::streambuf* console = std::clog.rdbuf();
    EXPECT_NE(console, &capture_);

    // Unloading in this order: std::clog keeps a live console buffer until the last file goes.
    for (size_t i = 0; i < order.size(); ++i) {
      ASSERT_TRUE(FreeLibrary(modules[order[i]]));
      if (i + 1 < order.size()) {
        EXPECT_NE(std::clog.rdbuf(), &capture_) << "after unloading " << i + 1;
        // Through a buffer that is still loaded. Without a console (as under CTest) the write
        // fails and marks the stream, which is the console's way of losing text.
        std::clog << "still writing\n" << std::flush;
        std::clog.clear();
      }
    }
    EXPECT_EQ(std::clog.rdbuf(), &capture_);
    ++rounds;
  } while (std::next_permutation(order.begin(), order.end()) && rounds < 6);
  std::clog << "back";
  EXPECT_EQ(capture_.str(), "back");
}

TEST_F(PluginConsole, ABufferPutInAfterTheFilesLoadedIsLeftAlone) {
  std::vector<HMODULE> modules;
  for (const char* name : console_plugins) modules.push_back(load(name));
  std::stringbuf own;
  std::clog.rdbuf(&own);
  for (HMODULE m : modules) FreeLibrary(m);
  EXPECT_EQ(std::clog.rdbuf(), &own);
}

}  // namespace
