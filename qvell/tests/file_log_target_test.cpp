/*
 * Tests file_log_target, both with messages handed to it directly and with messages routed by
 * line_logger, including std::clog after hijack_standard_streams. The fixture makes a manual
 * clock, set to a local time, the current time source and builds a timer on it; targets take file
 * names and minute lines from message times and the clock. The tests cover file naming and line
 * layout, restarts in the same second and across days, and the rotating side log. They also cover
 * what happens when a file or folder cannot be made: lines go on in the old file or on standard
 * error, each failure is reported once, and a later minute retries. Threaded tests check that
 * lines stay whole.
 */
#include "qvell/logging/file_log_target.h"

#include "qvell/fileutil/fileutil.h"
#include "qvell/logging/line_logger.h"
#include "qvell/time_source.h"
#include "recording_target.h"
#include "temp_folder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using qvell::xtime;
using qvell_test::read_all;

// Builds an xtime from local calendar fields through _mktime64, so expected file names and minute
// lines match in any time zone; tm_isdst = -1 lets the runtime decide whether daylight saving
// applies.
xtime local_time(int year, int month, int day, int hour, int minute, int second, int nsec = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return qvell::make_xtime(_mktime64(&t), nsec);
}

// getline drops each newline; a last line without one is still kept, and an empty line in the
// middle gives an empty string.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Log files in the folder, oldest name first.
std::vector<fs::path> log_files(const fs::path& folder) {
  std::vector<fs::path> files;
  // Side-log files are left out by name. Sorting puts a restart file ending in -1.log before the
  // plain .log file it replaced, because '-' sorts before '.'.
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".log" && entry.path().filename().u8string().find("deverer") == std::string::npos)
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Matches the end of a minute line: three counters whose values the tests do not fix.
const char* const minute_line = R"(\d+KiB -- \d+cs -- \d+j ----)";

struct file_target_fixture : testing::Test {
  qvell_test::temp_folder folder{"file-target"};
  // The clock starts at 12:05:09.5 local time, and the first file's name comes from it.
  boost::shared_ptr<qvell::manual_time_source> clock =
      boost::make_shared<qvell::manual_time_source>(local_time(2024, 3, 1, 12, 5, 9, 500000000));
  qvell::scoped_time_source use_clock{clock};
  // The same timer goes to targets and loggers, so both read the manual clock.
  qvell::timer_ptr timer = boost::make_shared<qvell::timer>(clock);

  boost::shared_ptr<qvell::file_log_target> make(const std::string& prefix, bool daily = false,
                                                 const std::string& title = "Title") {
    // Targets write to the fixture's folder; daily asks for a new file when the day changes.
    return boost::make_shared<qvell::file_log_target>(
        prefix, qvell::fileutil::internal_path(folder.path()), title, timer, daily);
  }
  static void write(qvell::file_log_target& target, const xtime& t, int level,
                    const std::string& text, bool restart = false) {
    // Hands one message straight to the target, bypassing any logger. Each such message carries
    // the label main, and restart asks the target to begin a new file.
    qvell::log_message m;
    m.time = t;
    m.labels = "main";
    m.level = level;
    m.text = text;
    m.restart = restart;
    target.write_message(m);
  }
};

// Captures what goes to one standard stream.
struct capture {
  std::ostream& stream;
  std::ostringstream text;
  std::streambuf* saved;
  // text is declared before saved, so it already exists when saved's initializer points the stream
  // at it; the destructor puts the old buffer back.
  explicit capture(std::ostream& s) : stream(s), saved(s.rdbuf(text.rdbuf())) {}
  ~capture() { stream.rdbuf(saved); }
};

}  // namespace

TEST_F(file_target_fixture, writes_lines_with_time_prefix_labels_and_marks_by_level) {
  auto target = make("app-");
  ASSERT_TRUE(target->opened());
  // The name is the prefix followed by the clock's date and time to the second at the moment the
  // target opened.
  const fs::path file = folder.path() / "app-20240301-120509.log";
  EXPECT_EQ(target->current_file_name(), file.u8string());

  // Fractions are cut, not rounded, to four digits: .123456789 s becomes 09.1234.
  write(*target, local_time(2024, 3, 1, 12, 5, 9, 123456789), 40, "hello");
  // Level ranges for marks: 1 to 14 give "!!! ", 15 to 29 "!! ", 30 to 39 "! ", and 40 and up no
  // mark.
  const struct {
    int level;
    const char* mark;
  } marks[] = {{1, "!!! "}, {14, "!!! "}, {15, "!! "}, {29, "!! "},
               {30, "! "},  {39, "! "},   {40, ""},    {95, ""}};
  for (const auto& m : marks) write(*target, local_time(2024, 3, 1, 12, 5, 30), m.level, "level");
  // Level 0 is below every mark and is not written at all.
  write(*target, local_time(2024, 3, 1, 12, 5, 31), 0, "never written");
  write(*target, local_time(2024, 3, 1, 12, 6, 0, 50000000), 40, "next minute");

  const std::vector<std::string> lines = split_lines(read_all(file));
  // Twelve lines: the minute line, hello, eight marked lines, the next minute's line and its
  // message.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(std::string("2024-03-01 12:05 ---- Friday ---- ") + minute_line)))
      << lines[0];
  EXPECT_EQ(lines[1], "  09.1234 [main] hello");
  for (size_t i = 0; i < std::size(marks); ++i)
    EXPECT_EQ(lines[2 + i], std::string("  30.0000 [main] ") + marks[i].mark + "level");
  EXPECT_TRUE(std::regex_match(lines[10], std::regex(std::string("2024-03-01 12:06 ---- Friday ---- ") + minute_line)))
      << lines[10];
  // 0.05 s shows as 00.0500, with seconds padded to two digits.
  EXPECT_EQ(lines[11], "  00.0500 [main] next minute");
}

TEST_F(file_target_fixture, a_restart_in_the_same_second_keeps_the_file_it_replaces) {
  // Two restarts in the same second: the first file keeps its plain name, and each new file takes
  // the next free number, -1 then -2. The title header goes to std::clog, captured here, not into
  // the files.
  auto target = make("app-");
  write(*target, local_time(2024, 3, 1, 12, 5, 9, 600000000), 40, "before");
  {
    capture header(std::clog);
    // A message below level 1 restarts all the same, but is not written.
    write(*target, local_time(2024, 3, 1, 12, 5, 9, 700000000), 0, "restart", true);
    // The header is the title between two rules of equals signs.
    const std::string expected = "==============================\nTitle\n==============================\n";
    EXPECT_EQ(header.text.str().substr(0, expected.size()), expected);
  }
  write(*target, local_time(2024, 3, 1, 12, 5, 9, 800000000), 40, "after");
  {
    capture header(std::clog);
    write(*target, local_time(2024, 3, 1, 12, 5, 9, 900000000), 40, "third", true);
  }

  const std::vector<fs::path> files = log_files(folder.path());
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].filename(), "app-20240301-120509-1.log");
  EXPECT_EQ(files[1].filename(), "app-20240301-120509-2.log");
  EXPECT_EQ(files[2].filename(), "app-20240301-120509.log");
  // The level-0 restart message is not in the original file, so before is its last line.
  EXPECT_EQ(split_lines(read_all(files[2])).back(), "  09.6000 [main] before");
  // Each file starts with its own minute line.
  const std::vector<std::string> second = split_lines(read_all(files[0]));
  ASSERT_EQ(second.size(), 2u);
  EXPECT_TRUE(std::regex_match(second[0], std::regex(std::string("2024-03-01 12:05 .*") + minute_line)));
  EXPECT_EQ(second[1], "  09.8000 [main] after");
  EXPECT_EQ(split_lines(read_all(files[1])).back(), "  09.9000 [main] third");
  // The latest restart file, -2, is the current one.
  EXPECT_EQ(target->current_file_name(), files[1].u8string());
}

TEST_F(file_target_fixture, restarts_daily_across_midnight_with_several_threads_logging) {
  // Four threads log 150 lines each through subloggers and wait for one another; the last to
  // arrive moves the clock 2 s past midnight, and all log 150 more. The daily target must open
  // exactly one new file, put no later line in the old one, and lose or repeat no line.
  clock->advance(local_time(2024, 3, 1, 23, 59, 59) - clock->wall_time());
  boost::shared_ptr<qvell::line_logger> logger(new qvell::line_logger("main", qvell::log_default, timer));
  logger->set_log_target(make("day-", true, "Nightly"));
  // The header of a restarted file reaches it through the taken-over std::clog.
  logger->hijack_standard_streams();

  const int threads = 4;
  const int lines_per_phase = 150;
  std::vector<boost::shared_ptr<qvell::logger_base>> subs;
  for (int t = 0; t < threads; ++t) subs.push_back(logger->create_sublogger("t" + std::to_string(t), qvell::log_parent_level));

  std::mutex phase_mutex;
  std::condition_variable phase_changed;
  int arrived = 0;
  bool after_midnight = false;
  auto work = [&](int t) {
    for (int phase = 0; phase < 2; ++phase) {
      for (int n = 0; n < lines_per_phase; ++n)
        subs[t]->stream(qvell::log_info) << "line " << phase << "-" << n << "\n";
      std::unique_lock<std::mutex> lock(phase_mutex);
      // arrived is counted under the mutex, so exactly one thread, the last, moves the clock; in
      // the second phase after_midnight is already true and the wait returns at once.
      if (phase == 0 && ++arrived == threads) {
        clock->advance(qvell::make_xtime(2, 0));  // past midnight
        after_midnight = true;
        phase_changed.notify_all();
      }
      phase_changed.wait(lock, [&] { return after_midnight; });
    }
  };
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) workers.emplace_back(work, t);
  for (std::thread& w : workers) w.join();
  logger->free_hijacked_streams();
  logger->set_log_target(qvell::log_target_ptr());

  const std::vector<fs::path> files = log_files(folder.path());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].filename(), "day-20240301-235959.log");
  EXPECT_EQ(files[1].filename(), "day-20240302-000001.log");

  std::map<std::string, int> seen;
  const std::regex line_pattern(R"(  \d\d\.\d{4} \[main,(t\d)\] (line (\d)-\d+))");
  for (size_t f = 0; f < files.size(); ++f) {
    const std::vector<std::string> lines = split_lines(read_all(files[f]));
    size_t first_line = 1;
    if (f == 1) {
      // The new file opens with the application header, before any other line.
      ASSERT_GT(lines.size(), 12u);
      EXPECT_TRUE(std::regex_match(lines[0], std::regex(std::string("2024-03-02 00:00 ---- Saturday ---- ") + minute_line)));
      const char* header[] = {"==============================", "Nightly",
                              "==============================", "",
                              "Version information unavailable."};
      for (size_t i = 0; i < std::size(header); ++i)
        EXPECT_EQ(lines[1 + i].substr(9), std::string(" [main,log] ") + header[i]);
      // The header's time line shows the clock after the move, 00:00:01.
      EXPECT_EQ(lines[10].substr(9), " [main,log] Time: Sat Mar 02 00:00:01 2024");
      EXPECT_EQ(lines[11].substr(9), " [main,log] ");
      first_line = 12;
    }
    for (size_t i = first_line; i < lines.size(); ++i) {
      std::smatch match;
      ASSERT_TRUE(std::regex_match(lines[i], match, line_pattern)) << lines[i];
      ++seen[match[1].str() + " " + match[2].str()];
      if (f == 0) {
        EXPECT_EQ(match[3].str(), "0") << "a line after midnight in the old file";
      }
    }
  }
  // 4 threads × 150 lines × 2 phases = 1200 distinct keys, each seen once.
  EXPECT_EQ(seen.size(), size_t(threads * lines_per_phase * 2));
  for (const auto& s : seen) EXPECT_EQ(s.second, 1) << s.first;
}

TEST_F(file_target_fixture, the_side_log_rotates_among_three_names) {
  // The side log rotates among the plain name, .1 and .2, reported without the prefix. A missing
  // name is chosen first; with all three present, the one written longest ago is chosen; with
  // equal times, the plain name wins.
  auto target = make("p-");
  const fs::path first = folder.path() / "p-deverer.log";
  ASSERT_TRUE(fs::exists(first));
  // Making the target created p-deverer.log, so .1, still missing, comes next.
  EXPECT_EQ(target->get_deverer_file_name(), "deverer.log.1");
  folder.write("p-deverer.log.1", "");
  EXPECT_EQ(target->get_deverer_file_name(), "deverer.log.2");

  folder.write("p-deverer.log.2", "");
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(first, now - std::chrono::hours(1));
  fs::last_write_time(folder.path() / "p-deverer.log.1", now - std::chrono::hours(3));
  fs::last_write_time(folder.path() / "p-deverer.log.2", now - std::chrono::hours(2));
  // .1, three hours old, is the oldest of the three.
  EXPECT_EQ(target->get_deverer_file_name(), "deverer.log.1");
  for (const char* name : {"p-deverer.log", "p-deverer.log.1", "p-deverer.log.2"})
    fs::last_write_time(folder.path() / name, now);
  EXPECT_EQ(target->get_deverer_file_name(), "deverer.log");
  // A target of another prefix does not count these.
  EXPECT_EQ(make("q-")->get_deverer_file_name(), "deverer.log.1");
}

TEST_F(file_target_fixture, the_side_log_keeps_entries_between_its_first_and_last_line) {
  // A fresh side log is filled to about 10000 bytes between its start line and its stop line. An
  // entry is written in place after the start line, so the file keeps its size.
  auto target = make("");
  const fs::path side = folder.path() / "deverer.log";
  const std::string fresh = read_all(side);
  EXPECT_GE(fresh.size(), 10000u);
  EXPECT_LE(fresh.size(), 10040u);
  // 29 = 12 characters for the label and its space, 15 for the stamp and 2 for the CR LF.
  EXPECT_EQ(fresh.substr(0, 29), "Start-time: 20240301-120509\r\n");
  const std::string last = "\r\n\r\nStop-time: 20240301-120509\r\n";
  EXPECT_EQ(fresh.substr(fresh.size() - last.size()), last);

  target->deverer_log("something failed");
  const std::string after = read_all(side);
  EXPECT_EQ(after.size(), fresh.size());
  // Entries use the same stamp and end in CR LF.
  const std::string entry = "20240301-120509 something failed\r\n";
  EXPECT_EQ(after.substr(29, entry.size()), entry);
}

TEST_F(file_target_fixture, a_log_file_that_cannot_be_created_is_reported_in_the_side_log) {
  // The log file's name is too long for the file system; the side log's is not.
  const std::string prefix(240, 'x');
  auto target = make(prefix);
  EXPECT_FALSE(target->opened());
  const std::string side = read_all(folder.path() / (prefix + "deverer.log"));
  // The entry gives the failure, followed by its Win32 error code in hex.
  const std::string entry = "20240301-120509 Could not open file\r\n.Win32 error: (0x";
  EXPECT_EQ(side.substr(29, entry.size()), entry);
}

TEST_F(file_target_fixture, standard_targets_put_console_and_file_together) {
  auto console = boost::make_shared<qvell_test::recording_target>();
  boost::shared_ptr<qvell::line_logger> logger(new qvell::line_logger("main", qvell::log_default, timer));
  // construct_standard_log_targets opens a file target in the folder alongside console; console
  // first gets one level-40 message naming the file, then every later line.
  logger->construct_standard_log_targets("Title", qvell::fileutil::internal_path(folder.path()), console, false, "std-", true);
  ASSERT_EQ(console->texts().size(), 1u);
  const fs::path file = folder.path() / "std-20240301-120509.log";
  EXPECT_EQ(console->texts()[0], "Started writing log file " + file.u8string());
  EXPECT_EQ(console->messages[0].level, 40);

  logger->stream(qvell::log_info) << "both\n";
  // The same line reaches both console and the file.
  EXPECT_EQ(console->texts().back(), "both");
  logger->set_log_target(qvell::log_target_ptr());
  // The timer's calibration has moved the set clock on by a few ticks.
  EXPECT_TRUE(std::regex_match(split_lines(read_all(file)).back(), std::regex(R"(  09\.\d{4} \[main\] both)")));
}

TEST_F(file_target_fixture, an_explicit_restart_on_a_new_day_makes_one_file_with_one_header) {
  // An explicit restart_before_next_message on a new day, when a daily target would restart
  // anyway, must give one new file with one header, not two.
  boost::shared_ptr<qvell::line_logger> logger(
      new qvell::line_logger("main", qvell::log_default, timer));
  logger->set_log_target(make("day-", true, "Nightly"));
  logger->hijack_standard_streams();
  logger->stream(qvell::log_info) << "day one\n";
  clock->advance(local_time(2024, 3, 2, 8, 0, 0) - clock->wall_time());
  logger->restart_before_next_message();
  logger->stream(qvell::log_info) << "day two\n";
  logger->free_hijacked_streams();
  logger->set_log_target(qvell::log_target_ptr());

  const std::vector<fs::path> files = log_files(folder.path());
  ASSERT_EQ(files.size(), 2u);
  const std::string second = read_all(files[1]);
  size_t headers = 0;
  for (size_t at = second.find("Nightly"); at != std::string::npos;
       at = second.find("Nightly", at + 1))
    ++headers;
  EXPECT_EQ(headers, 1u) << second;
  EXPECT_EQ(split_lines(second).back().substr(9), " [main] day two");
}

TEST_F(file_target_fixture, days_compare_as_dates_when_messages_come_out_of_order) {
  // The clock starts two seconds before midnight, so the first file opens on the old day. Days are
  // compared as dates, not by order of arrival: a message stamped before midnight that arrives
  // after one past it opens no file, and the next one past midnight opens no third file either.
  clock->advance(local_time(2024, 1, 31, 23, 59, 58) - clock->wall_time());
  auto target = make("day-", true);
  capture header(std::clog);
  write(*target, local_time(2024, 1, 31, 23, 59, 59), 40, "january");
  write(*target, local_time(2024, 2, 1, 0, 0, 1), 40, "february");
  // Stamped a moment earlier by another thread: still the old day, no new file.
  write(*target, local_time(2024, 1, 31, 23, 59, 59, 900000000), 40, "late january");
  write(*target, local_time(2024, 2, 1, 0, 0, 2), 40, "february again");
  EXPECT_EQ(log_files(folder.path()).size(), 2u);
}

// Points the process's standard error at a file for a test's lifetime.
struct standard_error_file {
  fs::path path;
  HANDLE handle;
  // A default member initializer captures the original handle before the constructor body replaces
  // it.
  HANDLE saved = GetStdHandle(STD_ERROR_HANDLE);
  explicit standard_error_file(const fs::path& p)
      : path(p),
        handle(CreateFileW(p.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr)) {
    SetStdHandle(STD_ERROR_HANDLE, handle);
  }
  // The original handle is restored before the file handle is closed.
  ~standard_error_file() { SetStdHandle(STD_ERROR_HANDLE, saved); CloseHandle(handle); }
};

TEST_F(file_target_fixture, lines_go_on_in_the_old_file_while_a_new_one_cannot_be_opened) {
  // The log folder is renamed away after the first file is open. The restart then fails, the
  // target keeps writing to the still-open old file (now in moved), and the failure is reported on
  // standard error once however many lines follow.
  standard_error_file console(folder.path() / "console.txt");
  const fs::path logs = folder.path() / "logs", moved = folder.path() / "moved";
  fs::create_directory(logs);
  auto target = boost::make_shared<qvell::file_log_target>(
      "app-", qvell::fileutil::internal_path(logs), "Title", timer, false);
  write(*target, local_time(2024, 3, 1, 12, 5, 9, 600000000), 40, "before");
  // The log folder is gone (moved away): no new file can be created there.
  fs::rename(logs, moved);
  clock->advance(local_time(2024, 3, 1, 12, 5, 20) - clock->wall_time());
  {
    capture header(std::clog);
    write(*target, local_time(2024, 3, 1, 12, 5, 20), 40, "asked to restart", true);
  }
  for (int i = 0; i < 100; ++i) write(*target, local_time(2024, 3, 1, 12, 5, 21), 40, "kept");
  const fs::path old_name = logs / "app-20240301-120509.log";
  EXPECT_EQ(target->current_file_name(), old_name.u8string());
  EXPECT_EQ(split_lines(read_all(moved / old_name.filename())).size(), 103u)
      << "minute line, before, 101 lines";
  const std::string said = read_all(folder.path() / "console.txt");
  EXPECT_NE(said.find("Could not open a new log file"), std::string::npos) << said;
  EXPECT_EQ(said.find("Could not open a new log file", 1), std::string::npos) << "said once";

  // Back in place: the next minute tries again and succeeds.
  fs::rename(moved, logs);
  // A new minute is enough to try again; no restart flag is needed.
  clock->advance(local_time(2024, 3, 1, 12, 6, 0) - clock->wall_time());
  {
    capture header(std::clog);
    write(*target, local_time(2024, 3, 1, 12, 6, 0), 40, "new minute");
  }
  const fs::path new_file = logs / "app-20240301-120600.log";
  // The new file's name comes from the retry's time, 12:06:00.
  EXPECT_EQ(target->current_file_name(), new_file.u8string());
  const std::vector<std::string> lines = split_lines(read_all(new_file));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "  00.0000 [main] new minute");
}

TEST_F(file_target_fixture, a_first_file_that_cannot_be_opened_leaves_the_lines_on_standard_error) {
  // Neither the side log nor a file opens, so lines go to standard error with their prefix and the
  // failure is told once. Once the blocking file is removed, the next minute creates the folder
  // and a file, and later lines leave standard error.
  standard_error_file console(folder.path() / "console.txt");
  // A file stands where the log folder should be: neither the side log nor a log file opens.
  const fs::path logs = folder.path() / "logs";
  { std::ofstream(logs) << "a file, not a folder"; }
  auto target = boost::make_shared<qvell::file_log_target>(
      "app-", qvell::fileutil::internal_path(logs), "Title", timer, false);
  EXPECT_FALSE(target->opened());
  write(*target, local_time(2024, 3, 1, 12, 5, 10), 40, "first");
  write(*target, local_time(2024, 3, 1, 12, 5, 11), 40, "second");
  std::string said = read_all(folder.path() / "console.txt");
  const size_t told = said.find("Could not open a new log file in " + logs.u8string());
  EXPECT_NE(told, std::string::npos) << said;
  EXPECT_EQ(said.find("Could not open a new log file", told + 1), std::string::npos) << "told once";
  EXPECT_NE(said.find("[main] first\n"), std::string::npos) << said;
  EXPECT_NE(said.find("[main] second\n"), std::string::npos) << said;

  // Freed: the next minute makes the folder and a file, which takes the lines from then on.
  fs::remove(logs);
  clock->advance(local_time(2024, 3, 1, 12, 6, 0) - clock->wall_time());
  {
    capture header(std::clog);
    write(*target, local_time(2024, 3, 1, 12, 6, 0), 40, "in a file");
  }
  const fs::path file = logs / "app-20240301-120600.log";
  EXPECT_EQ(target->current_file_name(), file.u8string());
  const std::vector<std::string> lines = split_lines(read_all(file));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "  00.0000 [main] in a file");
  // From then on the line goes to the file only.
  EXPECT_EQ(read_all(folder.path() / "console.txt").find("in a file"), std::string::npos);
}

// A thread had begun a line on std::clog when its next message opened the new day's file: the
// header that the restart writes goes on lines of its own, and the begun line stays whole.
TEST_F(file_target_fixture, a_day_restart_leaves_a_begun_line_whole) {
  // Runs once writing through the logger itself and once through a sublogger, each with its own
  // folder and logger.
  for (const bool through_sublogger : {false, true}) {
    SCOPED_TRACE(through_sublogger);
    qvell_test::temp_folder day_folder{through_sublogger ? "day-sub" : "day-main"};
    clock->advance(local_time(2024, 3, 1, 23, 59, 59) - clock->wall_time());
    boost::shared_ptr<qvell::line_logger> logger(
        new qvell::line_logger("main", qvell::log_default, timer));
    logger->set_log_target(boost::make_shared<qvell::file_log_target>(
        "day-", qvell::fileutil::internal_path(day_folder.path()), "Nightly", timer, true));
    logger->hijack_standard_streams();
    const boost::shared_ptr<qvell::logger_base> sub =
        logger->create_sublogger("sub", qvell::log_parent_level);
    qvell::logger_base& writer = through_sublogger ? *sub : *logger;
    // part starts a line on the taken-over std::clog that is still unfinished when the day
    // changes.
    std::clog << "part";
    clock->advance(local_time(2024, 3, 2, 0, 0, 1) - clock->wall_time());
    // This message is the first of the new day and opens the new file; its header also goes
    // through std::clog.
    writer.stream(qvell::log_info) << "next day\n";
    std::clog << "ial\n";
    logger->free_hijacked_streams();
    logger->set_log_target(qvell::log_target_ptr());

    const std::vector<fs::path> files = log_files(day_folder.path());
    ASSERT_EQ(files.size(), 2u);
    const std::vector<std::string> lines = split_lines(read_all(files[1]));
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[1].substr(9), " [main,log] ==============================");
    // part and ial meet on one line at the end.
    EXPECT_EQ(lines.back().substr(9), " [main,log] partial");
    for (const std::string& line : lines) {
      EXPECT_EQ(line.find("part="), std::string::npos) << line;
      EXPECT_NE(line.substr(9), " [main,log] ial");
    }
  }
}

TEST_F(file_target_fixture, side_logs_opened_within_one_second_take_turns) {
  // Five targets share one prefix and are made 20 ms apart. Before each new target is made, the
  // last one is asked which side log comes next, and the new target then takes it. The answers run
  // .1, .2, then the plain name again as the oldest, then .1.
  std::vector<boost::shared_ptr<qvell::file_log_target>> targets{make("s-")};
  std::vector<std::string> chosen;
  for (int i = 0; i < 4; ++i) {
    Sleep(20);
    chosen.push_back(targets.back()->get_deverer_file_name());
    targets.push_back(make("s-"));
  }
  // Each start takes the side log written longest ago, however close together they come.
  EXPECT_EQ(chosen, (std::vector<std::string>{"deverer.log.1", "deverer.log.2", "deverer.log",
                                               "deverer.log.1"}));
}

TEST(file_target_folder, a_file_where_the_log_folder_should_be_is_reported_not_thrown) {
  // The folder name is resolved under the common application data folder and holds the process id,
  // so runs in separate processes do not share it. A file of that name stands in the way; the
  // constructor must report rather than throw, and opened() is false.
  const std::string folder = "qvell-blocked-" + std::to_string(GetCurrentProcessId());
  const fs::path common = qvell::fileutil::common_app_data_dir("", "").wide();
  { std::ofstream(common / folder) << "a file, not a folder"; }
  std::unique_ptr<qvell::file_log_target> target;
  EXPECT_NO_THROW(target.reset(
      new qvell::file_log_target("p-", qvell::timer_ptr(), folder, "app", false)));
  ASSERT_TRUE(target);
  EXPECT_FALSE(target->opened());
  target.reset();
  fs::remove(common / folder);
}

// A first file that cannot be created: the standard targets keep the file target, which puts
// every line on standard error, also in minutes whose retry fails again, until a file takes over.
TEST_F(file_target_fixture, standard_targets_keep_a_file_target_whose_first_file_failed) {
  standard_error_file console(folder.path() / "console.txt");
  // The folder cannot be made while a file stands where its parent should be.
  const fs::path blocker = folder.path() / "blocked";
  { std::ofstream(blocker) << "a file, not a folder"; }
  const fs::path logs = blocker / "logs";
  auto shown = boost::make_shared<qvell_test::recording_target>();
  boost::shared_ptr<qvell::line_logger> logger(new qvell::line_logger("main", qvell::log_default, timer));
  // Neither the folder nor a side log can be made, so shown gets one level-20 message rather than
  // the level-40 notice that names an opened file.
  logger->construct_standard_log_targets("", qvell::fileutil::internal_path(logs), shown, false,
                                         "app-", true);
  ASSERT_EQ(shown->texts().size(), 1u);
  EXPECT_EQ(shown->messages[0].level, 20);
  // No side log could be made in that folder either: none is named.
  EXPECT_EQ(shown->texts()[0], "Could not create log file " + (logs / "app-20240301-120509.log").u8string() +
                                   ". The log goes on in standard error until a file can be opened.");
  std::vector<std::string> expected;
  // Moves the clock to t, logs text through the logger and records it as expected.
  const auto line = [&](const xtime& t, const std::string& text) {
    clock->advance(t - clock->wall_time());
    logger->stream(qvell::log_info) << text << "\n";
    expected.push_back(text);
  };
  for (int i = 0; i < 3; ++i) line(local_time(2024, 3, 1, 12, 5, 10), "at once " + std::to_string(i));
  // Minutes 6 and 7 each retry opening a file and fail again, yet every line still reaches
  // standard error exactly once.
  for (int minute : {6, 7})
    for (int i = 0; i < 2; ++i)
      line(local_time(2024, 3, 1, 12, minute, i), "minute " + std::to_string(minute) + " " + std::to_string(i));
  const std::string said = read_all(folder.path() / "console.txt");
  EXPECT_NE(said.find("Could not open a new log file in " + logs.u8string() +
                      "; the log goes on in standard error until one can be opened.\n"),
            std::string::npos) << said;
  for (const std::string& text : expected) {
    const size_t at = said.find("[main] " + text + "\n");
    EXPECT_NE(at, std::string::npos) << text << " in\n" << said;
    EXPECT_EQ(said.find("[main] " + text + "\n", at + 1), std::string::npos) << text;
  }
  // shown gets the failure message plus all seven lines.
  EXPECT_EQ(shown->texts().size(), 1 + expected.size());
  fs::remove(blocker);
  {
    capture header(std::clog);
    // With the blocker gone, the first line of minute 8 opens a file and lands in it.
    line(local_time(2024, 3, 1, 12, 8, 0), "in a file");
  }
  logger->set_log_target(qvell::log_target_ptr());
  const std::vector<std::string> lines = split_lines(read_all(logs / "app-20240301-120800.log"));
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(std::regex_match(lines.back(), std::regex(R"(  00\.\d{4} \[main\] in a file)"))) << lines.back();
  // Nothing was added to standard error after the file opened.
  EXPECT_EQ(read_all(folder.path() / "console.txt"), said);
}

// Where the side log exists, the report names it by its full name.
TEST_F(file_target_fixture, the_report_of_a_failed_first_file_names_the_side_log) {
  auto shown = boost::make_shared<qvell_test::recording_target>();
  boost::shared_ptr<qvell::line_logger> logger(new qvell::line_logger("main", qvell::log_default, timer));
  // The log file's name is too long for the file system; the side log's is not.
  const std::string prefix(240, 'y');
  standard_error_file console(folder.path() / "console.txt");
  // The side log exists here, so the message names it by its full path; later lines reach both
  // shown and standard error.
  logger->construct_standard_log_targets("", qvell::fileutil::internal_path(folder.path()), shown, false, prefix.c_str(), true);
  ASSERT_EQ(shown->texts().size(), 1u);
  EXPECT_EQ(shown->texts()[0], "Could not create log file " +
                                   (folder.path() / (prefix + "20240301-120509.log")).u8string() +
                                   ". See file " + (folder.path() / (prefix + "deverer.log")).u8string() +
                                   " for details. The log goes on in standard error until a file can be opened.");
  logger->stream(qvell::log_info) << "still here\n";
  EXPECT_EQ(shown->texts().back(), "still here");
  EXPECT_NE(read_all(folder.path() / "console.txt").find("[main] still here\n"), std::string::npos);
  logger->set_log_target(qvell::log_target_ptr());
}

// A folder far beyond MAX_PATH, as deep as the file system lets it be made: no file fits in
// it, and the standard targets leave the lines on standard error.
TEST_F(file_target_fixture, a_folder_beyond_max_path_keeps_the_lines_on_standard_error) {
  standard_error_file console(folder.path() / "console.txt");
  // Made through the long-path form: each level as long as it can be, the last one too.
  std::wstring logs = L"\\\\?\\" + folder.path().native();
  for (size_t length = 200; length > 0;) {
    const std::wstring next = logs + L"\\" + std::wstring(length, L'd');
    if (CreateDirectoryW(next.c_str(), nullptr))
      logs = next;
    else
      length /= 2;
  }
  ASSERT_GT(logs.size(), size_t(MAX_PATH));
  boost::shared_ptr<qvell::line_logger> logger(new qvell::line_logger("main", qvell::log_default, timer));
  logger->construct_standard_log_targets("", qvell::fileutil::internal_path(fs::path(logs.substr(4))),
                                         boost::make_shared<qvell_test::recording_target>(), false,
                                         "app-", false);
  logger->stream(qvell::log_info) << "deep\n";
  logger->set_log_target(qvell::log_target_ptr());
  const std::string said = read_all(folder.path() / "console.txt");
  // No file fits that deep, so the line went to standard error.
  EXPECT_NE(said.find("[main] deep\n"), std::string::npos) << said;
}

// Two targets whose files cannot be opened share standard error with threads of their own:
// every line there is whole.
TEST_F(file_target_fixture, lines_on_standard_error_from_two_targets_stay_whole) {
  standard_error_file console(folder.path() / "console.txt");
  const fs::path blocker = folder.path() / "blocked";
  { std::ofstream(blocker) << "a file, not a folder"; }
  const int lines = 2000;
  std::vector<std::thread> writers;
  std::vector<boost::shared_ptr<qvell::file_log_target>> targets;
  // Two targets point at a folder that cannot be made, each with its own writer thread sending
  // 2000 level-20 lines.
  for (int t = 0; t < 2; ++t)
    targets.push_back(boost::make_shared<qvell::file_log_target>(
        "app-", qvell::fileutil::internal_path(blocker / "logs"), "Title", timer, false));
  for (int t = 0; t < 2; ++t)
    writers.emplace_back([&, t] {
      for (int n = 0; n < lines; ++n)
        write(*targets[t], local_time(2024, 3, 1, 12, 5, 9), 20, "target " + std::to_string(t) + " line " + std::to_string(n));
    });
  for (std::thread& w : writers) w.join();
  targets.clear();
  int whole = 0;
  // Level 20 carries the !! mark; every line that is neither a failure report nor a minute line
  // must match whole.
  const std::regex pattern(R"(  09\.0000 \[main\] !! target \d line \d+)");
  for (const std::string& line : split_lines(read_all(folder.path() / "console.txt"))) {
    if (line.find("Could not open a new log file") == 0) continue;
    if (line.find("2024-03-01 12:05 ----") == 0) continue;
    EXPECT_TRUE(std::regex_match(line, pattern)) << line;
    ++whole;
  }
  // 2 × 2000 = 4000 whole lines means none was merged or lost.
  EXPECT_EQ(whole, 2 * lines);
}

// A message handed to the target directly may hold line breaks: each line in the file carries
// its own prefix, and a raw line's own end closes it.
TEST_F(file_target_fixture, each_line_of_a_message_stands_alone_with_its_prefix) {
  auto target = make("app-");
  write(*target, local_time(2024, 3, 1, 12, 5, 9, 100000000), 20, "first\nsecond\n\nfourth");
  write(*target, local_time(2024, 3, 1, 12, 5, 9, 200000000), 40, "raw line\n");
  const std::vector<std::string> lines = split_lines(read_all(folder.path() / "app-20240301-120509.log"));
  // Six lines: the minute line, four from the first message including the empty third, and the raw
  // line, whose own newline adds no empty line.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1], "  09.1000 [main] !! first");
  EXPECT_EQ(lines[2], "  09.1000 [main] !! second");
  EXPECT_EQ(lines[3], "  09.1000 [main] !! ");
  EXPECT_EQ(lines[4], "  09.1000 [main] !! fourth");
  EXPECT_EQ(lines[5], "  09.2000 [main] raw line");
}

// The restart of a new day comes from a direct call to the target, on a thread that has begun a
// line on the taken-over std::clog: the header does not join that line.
TEST_F(file_target_fixture, a_day_restart_from_a_direct_call_leaves_a_begun_line_whole) {
  clock->advance(local_time(2024, 3, 1, 23, 59, 59) - clock->wall_time());
  boost::shared_ptr<qvell::line_logger> logger(new qvell::line_logger("main", qvell::log_default, timer));
  auto target = make("day-", true, "Nightly");
  logger->set_log_target(target);
  logger->hijack_standard_streams();
  std::clog << "part";
  clock->advance(local_time(2024, 3, 2, 0, 0, 1) - clock->wall_time());
  // Unlike the earlier day-restart test, the message that reaches the new day goes straight to the
  // target, not through the logger.
  write(*target, local_time(2024, 3, 2, 0, 0, 1), 40, "direct");
  std::clog << "ial\n";
  logger->free_hijacked_streams();
  logger->set_log_target(qvell::log_target_ptr());
  const std::vector<fs::path> files = log_files(folder.path());
  ASSERT_EQ(files.size(), 2u);
  const std::vector<std::string> lines = split_lines(read_all(files[1]));
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines[1].substr(9), " [main,log] ==============================");
  EXPECT_EQ(lines.back().substr(9), " [main,log] partial");
  for (const std::string& line : lines) EXPECT_EQ(line.find("part="), std::string::npos) << line;
}
