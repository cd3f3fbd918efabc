/*
 * Tests qvell::consolebuf and qvell::console_installation on their portable side. A consolebuf is
 * first tested alone, writing into a std::stringbuf target, for byte-exact pass-through, for how
 * often it syncs, and for its end-of-file and null-target cases. The installation tests swap
 * std::clog's buffer for a capture in SetUp and put it back in TearDown. They then create and
 * destroy installations in both orders, checking that only the first one installs a buffer and
 * that the last one to go restores the buffer it found. The same is then checked across two shared
 * objects loaded with dlopen.
 */
#include "sdk/consolebuf.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// Inherits the constructors and makes overflow public, so the test can call it directly with
// end-of-file and with a single character.
struct open_consolebuf : qvell::consolebuf {
  using consolebuf::consolebuf;
  using consolebuf::overflow;
};

// Counts the syncs that reach it, which shows whether a flush on the stream is passed on to the
// target.
struct counting_target : std::stringbuf {
  int syncs = 0;
  int sync() override {
    ++syncs;
    return 0;
  }
};

TEST(Consolebuf, PassesTheSameUtf8BytesOnAndStaysGood) {
  // Attribute 0 and attribute 12 must give the same bytes, so the attribute never alters the text
  // sent to a non-console target.
  for (std::uint16_t attribute : {0, 12}) {
    counting_target target;
    qvell::consolebuf buffer(&target, attribute);
    std::ostream out(&buffer);
    out << "caf\xC3\xA9 " << 42;
    out.put('\n');
    out << "\xF0\x9F\x98\x80 broken \xE2\x82" << std::flush;
    EXPECT_TRUE(out.good());
    EXPECT_EQ(target.str(), "caf\xC3\xA9 42\n\xF0\x9F\x98\x80 broken \xE2\x82");
    // Only std::flush syncs: neither the newline nor the cut-short UTF-8 sequence at the end
    // causes another sync.
    EXPECT_EQ(target.syncs, 1);
  }
}

TEST(Consolebuf, EndOfFileWritesNothingAndAMissingTargetFailsTheWrite) {
  std::stringbuf target;
  open_consolebuf buffer(&target, 0);
  EXPECT_EQ(buffer.overflow(std::char_traits<char>::eof()), 0);
  EXPECT_EQ(buffer.overflow('x'), 'x');
  EXPECT_EQ(target.str(), "x");

  // With no target every write fails, so the stream must go bad.
  qvell::consolebuf nowhere(nullptr, 0);
  std::ostream out(&nowhere);
  out << "lost";
  EXPECT_TRUE(out.bad());
}

// std::clog is process-wide: every test puts its own capture in and the old buffer back.
class ConsoleInstallation : public ::testing::Test {
 protected:
  void SetUp() override { old_ = std::clog.rdbuf(&capture_); }
  void TearDown() override { std::clog.rdbuf(old_); }
  std::stringbuf capture_;
  std::streambuf* old_ = nullptr;
};

TEST_F(ConsoleInstallation, InstallsOnceAndRestoresWhicheverUnloadsLast) {
  for (bool first_goes_first : {true, false}) {
    SCOPED_TRACE(first_goes_first);
    capture_.str("");
    auto first = std::make_unique<qvell::console_installation>();
    ASSERT_NE(first->buffer(), nullptr);
    EXPECT_EQ(std::clog.rdbuf(), first->buffer());
    auto second = std::make_unique<qvell::console_installation>();
    // A second installation leaves the first one's buffer in place.
    EXPECT_EQ(std::clog.rdbuf(), first->buffer());

    std::clog << "one\n";
    auto& goes = first_goes_first ? first : second;
    auto& stays = first_goes_first ? second : first;
    goes.reset();
    EXPECT_EQ(std::clog.rdbuf(), stays->buffer());
    std::clog << "two\n";
    stays.reset();
    EXPECT_EQ(std::clog.rdbuf(), &capture_);
    std::clog << "three\n";
    // All three lines end up in capture_, so text written through the installed buffer reaches the
    // buffer it replaced.
    EXPECT_EQ(capture_.str(), "one\ntwo\nthree\n");
  }
}

TEST_F(ConsoleInstallation, LeavesABufferInstalledByOthersAlone) {
  std::stringbuf other;
  auto installation = std::make_unique<qvell::console_installation>();
  std::clog.rdbuf(&other);
  installation.reset();
  EXPECT_EQ(std::clog.rdbuf(), &other);
}

// Two plug-in files, each with its own copy of the console code, loaded as the host loads
// them (local symbols) and unloaded in both orders.
class SeparateFiles : public ConsoleInstallation {
 protected:
  void* load(const char* path) {
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(handle, nullptr) << dlerror();
    // PLUGIN_INIT writes the probe's greeting to std::clog, which is what installs that file's
    // console.
    if (handle) reinterpret_cast<int (*)()>(dlsym(handle, "PLUGIN_INIT"))();
    return handle;
  }
  void unload(void* handle, const char* path) {
    // The RTLD_NOLOAD open below returns null only if the file has really left the process.
    ASSERT_EQ(dlclose(handle), 0);
    // The file must really be gone, or a buffer left behind in it would go unnoticed.
    EXPECT_EQ(dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD), nullptr) << path;
  }
};

TEST_F(SeparateFiles, ShareOneInstallationAndRestoreInEitherOrder) {
  for (bool a_goes_first : {true, false}) {
    SCOPED_TRACE(a_goes_first);
    capture_.str("");
    void* a = load(CONSOLE_PROBE_A);
    std::streambuf* installed = std::clog.rdbuf();
    EXPECT_NE(installed, &capture_);
    void* b = load(CONSOLE_PROBE_B);
    // Loading the second file must not replace the buffer that the first file installed.
    EXPECT_EQ(std::clog.rdbuf(), installed);

    unload(a_goes_first ? a : b, a_goes_first ? CONSOLE_PROBE_A : CONSOLE_PROBE_B);
    EXPECT_NE(std::clog.rdbuf(), &capture_);
    std::clog << "between\n";
    unload(a_goes_first ? b : a, a_goes_first ? CONSOLE_PROBE_B : CONSOLE_PROBE_A);
    EXPECT_EQ(std::clog.rdbuf(), &capture_);
    std::clog << "after\n";
    EXPECT_TRUE(std::clog.good());
    EXPECT_EQ(capture_.str(),
              "probe a says h\xC3\xA9llo\nprobe b says h\xC3\xA9llo\nbetween\nafter\n");
  }
}

}  // namespace
