#include "sdk/consolebuf.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Pseudo consoles came with Windows 10 1809, later than the version the build targets: found
// at run time.
using create_pseudo_console_fn = HRESULT(WINAPI*)(COORD, HANDLE, HANDLE, DWORD, void**);
constexpr DWORD_PTR pseudo_console_attribute = 0x00020016;

// Exported functions come as FARPROC; the cast goes through the generic function type.
template <typename F>
F function_at(HMODULE module, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// The console the tests write to and read back. A test run has no console of its own (CTest
// and wine give it pipes), so the program attaches to a pseudo console, which keeps a screen
// buffer without a window. Set up once and kept until the program ends.
class test_console {
 public:
  static test_console& get() {
    static test_console console;
    return console;
  }
  bool ready() const { return output_ != INVALID_HANDLE_VALUE; }
  HANDLE output() const { return output_; }

  COORD cursor() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(output_, &info);
    return info.dwCursorPosition;
  }
  WORD attribute() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(output_, &info);
    return info.wAttributes;
  }
  std::u16string text_at(COORD at, DWORD length) const {
    std::u16string text(length, u'\0');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(output_, reinterpret_cast<wchar_t*>(&text[0]), length, at, &read);
    text.resize(read);
    return text;
  }
  WORD attribute_at(COORD at) const {
    WORD attribute = 0;
    DWORD read = 0;
    ReadConsoleOutputAttribute(output_, &attribute, 1, at, &read);
    return attribute;
  }

 private:
  test_console() {
    HANDLE input_read, input_write, output_read, output_write;
    if (!CreatePipe(&input_read, &input_write, nullptr, 0) ||
        !CreatePipe(&output_read, &output_write, nullptr, 0))
      return;
    const auto create_pseudo_console = function_at<create_pseudo_console_fn>(
        GetModuleHandleA("kernel32.dll"), "CreatePseudoConsole");
    void* console = nullptr;
    if (!create_pseudo_console ||
        FAILED(create_pseudo_console({120, 50}, input_read, output_write, 0, &console)))
      return;
    // The pseudo console blocks when what it renders is not read.
    std::thread([output_read] {
      char sink[512];
      DWORD n = 0;
      while (ReadFile(output_read, sink, sizeof sink, &n, nullptr) && n != 0) {
      }
    }).detach();

    // A process to own the console until this one is attached to it.
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::unique_ptr<char[]> storage(new char[size]);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.get());
    InitializeProcThreadAttributeList(attributes, 1, 0, &size);
    UpdateProcThreadAttribute(attributes, 0, pseudo_console_attribute, console,
                              sizeof console, nullptr, nullptr);
    STARTUPINFOEXA startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.lpAttributeList = attributes;
    PROCESS_INFORMATION owner{};
    char command[] = "cmd.exe /c pause > nul";
    const bool started = CreateProcessA(nullptr, command, nullptr, nullptr, FALSE,
                                        EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                                        &startup.StartupInfo, &owner) != 0;
    DeleteProcThreadAttributeList(attributes);
    if (!started) return;
    FreeConsole();
    bool attached = false;
    for (int attempt = 0; attempt < 100 && !attached; ++attempt) {
      attached = AttachConsole(owner.dwProcessId) != 0;
      if (!attached) Sleep(50);
    }
    TerminateProcess(owner.hProcess, 0);
    WaitForSingleObject(owner.hProcess, INFINITE);
    CloseHandle(owner.hProcess);
    CloseHandle(owner.hThread);
    if (!attached) return;
    output_ = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  }

  HANDLE output_ = INVALID_HANDLE_VALUE;
};

class ConsolebufWin32 : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(console.ready()) << "no console to test with"; }
  test_console& console = test_console::get();
};

TEST_F(ConsolebufWin32, Utf8TextShowsAsItsCharactersAndTheStreamStaysGood) {
  qvell::consolebuf buffer(console.output(), 0);
  std::ostream out(&buffer);
  const COORD start = console.cursor();
  out << "caf\xC3\xA9 \xE2\x82\xAC" << std::flush;
  EXPECT_TRUE(out.good());
  EXPECT_EQ(console.text_at(start, 7), u"caf\u00E9 \u20AC ");

  const COORD next = console.cursor();
  out << "later" << std::flush;
  EXPECT_TRUE(out.good());
  EXPECT_EQ(console.text_at(next, 5), u"later");
}

TEST_F(ConsolebufWin32, AColouredBufferWritesInItsColourAndLeavesBrightCyan) {
  qvell::consolebuf buffer(console.output(), 12);
  std::ostream out(&buffer);
  const COORD start = console.cursor();
  out << "red";
  out.put('!');
  out.flush();
  for (SHORT i = 0; i < 4; ++i)
    EXPECT_EQ(console.attribute_at({static_cast<SHORT>(start.X + i), start.Y}), 12) << i;
  EXPECT_EQ(console.attribute(), qvell::console_attribute_after);

  // Attribute 0 leaves the console's colours as they are.
  SetConsoleTextAttribute(console.output(), 7);
  qvell::consolebuf plain(console.output(), 0);
  std::ostream(&plain) << "plain" << std::flush;
  EXPECT_EQ(console.attribute(), 7);
}

TEST(ConsolebufWin32NoConsole, EveryWriteFailsWithoutEffect) {
  qvell::consolebuf buffer(INVALID_HANDLE_VALUE, 12);
  std::ostream out(&buffer);
  out << "nowhere";
  EXPECT_TRUE(out.bad());
}

// std::clog is process-wide: every test puts its own buffer in and the old one back.
class ConsoleInstallationWin32 : public ConsolebufWin32 {
 protected:
  void SetUp() override {
    ConsolebufWin32::SetUp();
    old_ = std::clog.rdbuf(&capture_);
  }
  void TearDown() override { std::clog.rdbuf(old_); }
  std::stringbuf capture_;
  std::streambuf* old_ = nullptr;
};

TEST_F(ConsoleInstallationWin32, WritesStdClogToTheConsoleUntilRemoved) {
  {
    qvell::console_installation installation;
    ASSERT_NE(installation.buffer(), nullptr);
    EXPECT_EQ(std::clog.rdbuf(), installation.buffer());
    const COORD start = console.cursor();
    std::clog << "h\xC3\xA9llo" << std::flush;
    EXPECT_EQ(console.text_at(start, 5), u"h\u00E9llo");
  }
  EXPECT_EQ(std::clog.rdbuf(), &capture_);
  std::clog << "back";
  EXPECT_EQ(capture_.str(), "back");
}

// Two DLLs, each with its own copy of the console code, unloaded in both orders.
TEST_F(ConsoleInstallationWin32, SeparateDllsShareOneInstallationAndRestoreInEitherOrder) {
  const char* const names[] = {"console_probe_a.dll", "console_probe_b.dll"};
  for (int goes_first : {0, 1}) {
    SCOPED_TRACE(goes_first);
    HMODULE modules[2];
    for (int i = 0; i < 2; ++i) {
      modules[i] = LoadLibraryA(names[i]);
      ASSERT_NE(modules[i], nullptr) << names[i];
      function_at<int (*)()>(modules[i], "PLUGIN_INIT")();
    }
    std::streambuf* installed = std::clog.rdbuf();
    EXPECT_NE(installed, &capture_);

    ASSERT_TRUE(FreeLibrary(modules[goes_first]));
    EXPECT_EQ(GetModuleHandleA(names[goes_first]), nullptr);
    EXPECT_NE(std::clog.rdbuf(), &capture_);
    std::clog << "between" << std::flush;
    EXPECT_TRUE(std::clog.good());
    ASSERT_TRUE(FreeLibrary(modules[1 - goes_first]));
    EXPECT_EQ(GetModuleHandleA(names[1 - goes_first]), nullptr);
    EXPECT_EQ(std::clog.rdbuf(), &capture_);
    std::clog << "after";
    EXPECT_EQ(capture_.str(), "after");
    capture_.str("");
  }
}

}  // namespace
