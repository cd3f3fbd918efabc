/*
 * Tests the log targets. standard_log_stream writes each message as "[labels] text" to the
 * process's standard output or error handle, chosen by level. tee_log_target hands a message to
 * two streams in turn. teebuf copies written text to two buffers, nullbuf discards it, and
 * null_standard_streams silences cout, cerr and clog while it lives.
 */
#include "qvell/logging/standard_log_stream.h"
#include "qvell/logging/streambufs.h"
#include "qvell/logging/tee_log_target.h"

#include "recording_target.h"
#include "temp_folder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <windows.h>

#include <iostream>
#include <sstream>

namespace {

// Sets only labels, level and text; other message fields keep their defaults.
qvell::log_message message(const std::string& labels, int level, const std::string& text) {
  qvell::log_message m;
  m.labels = labels;
  m.level = level;
  m.text = text;
  return m;
}

// Points a standard handle elsewhere for the lifetime of the record.
struct std_handle {
  DWORD which;
  HANDLE saved;
  // Restored in the destructor. Two records made in a row are undone in reverse order.
  std_handle(DWORD w, HANDLE replacement) : which(w), saved(GetStdHandle(w)) {
    SetStdHandle(which, replacement);
  }
  ~std_handle() { SetStdHandle(which, saved); }
};

HANDLE create_file(const std::filesystem::path& path) {
  // CREATE_ALWAYS empties any existing file; other processes may still read it while it is open.
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

TEST(standard_log_stream, writes_to_redirected_standard_handles_by_level) {
  qvell_test::temp_folder folder("standard-stream");
  HANDLE out = create_file(folder.path() / "out.txt");
  HANDLE err = create_file(folder.path() / "err.txt");
  ASSERT_NE(out, INVALID_HANDLE_VALUE);
  ASSERT_NE(err, INVALID_HANDLE_VALUE);
  {
    std_handle o(STD_OUTPUT_HANDLE, out);
    std_handle e(STD_ERROR_HANDLE, err);
    // The stream is made and used only while both handles are redirected.
    qvell::standard_log_stream console;
    for (auto m : {message("main", 40, "info"), message("main,net", 39, "warning"),
                   message("-", 95, "trace"), message("-", 10, "")})
      console.write_message(m);
  }
  CloseHandle(out);
  CloseHandle(err);
  EXPECT_EQ(qvell_test::read_all(folder.path() / "out.txt"), "[main] info\n[-] trace\n");
  // Levels 40 and 95 went to output, and 39 and 10 to error; an empty text still writes its labels
  // and line break.
  EXPECT_EQ(qvell_test::read_all(folder.path() / "err.txt"), "[main,net] warning\n[-] \n");
}

TEST(standard_log_stream, writes_into_a_pipe) {
  HANDLE read_end, write_end;
  ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0));
  {
    std_handle o(STD_OUTPUT_HANDLE, write_end);
    qvell::standard_log_stream console;
    auto m = message("pipe", 50, "through");
    console.write_message(m);
  }
  // The write end is closed before reading; the 15 bytes already sit in the pipe, so one ReadFile
  // returns them.
  CloseHandle(write_end);
  char buffer[64];
  DWORD read = 0;
  ASSERT_TRUE(ReadFile(read_end, buffer, sizeof buffer, &read, nullptr));
  CloseHandle(read_end);
  EXPECT_EQ(std::string(buffer, read), "[pipe] through\n");
}

TEST(tee_log_target, passes_each_message_to_both_in_order) {
  struct ordered : qvell::log_message_stream_base {
    std::vector<std::string>* log;
    std::string name;
    ordered(std::vector<std::string>* l, const std::string& n) : log(l), name(n) {}
    void write_message(qvell::log_message& m) override { log->push_back(name + ":" + m.text); }
  };
  std::vector<std::string> seen;
  qvell::tee_log_target tee(boost::make_shared<ordered>(&seen, "first"),
                            boost::make_shared<ordered>(&seen, "second"));
  auto m = message("-", 40, "a");
  tee.write_message(m);
  // The first stream must get each message before the second.
  EXPECT_EQ(seen, (std::vector<std::string>{"first:a", "second:a"}));
}

TEST(stream_buffers, tee_copies_and_null_discards) {
  std::stringbuf a, b;
  qvell::teebuf tee(&a, &b);
  std::ostream out(&tee);
  out << 'x' << "yz" << std::flush;
  EXPECT_TRUE(out.good());
  EXPECT_EQ(a.str(), "xyz");
  EXPECT_EQ(b.str(), "xyz");

  qvell::nullbuf null;
  std::ostream nothing(&null);
  nothing << "discarded" << 'c' << std::flush;
  EXPECT_TRUE(nothing.good());
  // nullbuf reports every byte as written, so the stream stays good.
  EXPECT_EQ(null.sputn("abc", 3), 3);

  std::streambuf* const before = std::cout.rdbuf();
  {
    // The three standard streams get other buffers while silence lives, and the original cout
    // buffer comes back at the end of the scope.
    qvell::null_standard_streams silence;
    EXPECT_NE(std::cout.rdbuf(), before);
    std::cout << "silenced";
    std::cerr << "silenced";
    std::clog << "silenced";
  }
  EXPECT_EQ(std::cout.rdbuf(), before);
}
