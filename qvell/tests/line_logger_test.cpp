/*
 * Tests line_logger, which gathers text written to its stream into lines and sends each line as a
 * log_message to a shared target or, without one, prints it to standard output. The fixture fixes
 * the time source to a manual clock and gives each logger a recording_target, so tests read back
 * what was sent. Sub-loggers join their parent's labels with commas and share its target and
 * timer. A line passes only when its level number is at most the accepted level. Later tests take
 * over the standard streams from several threads at once and check that every line arrives whole.
 */
#include "qvell/logging/line_logger.h"

#include "qvell/time_source.h"
#include "recording_target.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using qvell::line_logger;
using qvell::line_logger_ptr;
using qvell::log_level;
using qvell_test::recording_target;

// Casts any integer to log_level, so tests can use numbers such as 95 or -1 that have no named
// constant.
log_level level(int n) { return static_cast<log_level>(n); }

struct raw_line_logger : line_logger {
  // The last constructor argument true selects raw mode: line ends are kept and a flush ends the
  // pending line.
  explicit raw_line_logger(const std::string& labels) : line_logger(labels, qvell::log_default, qvell::timer_ptr(), true) {}
};

struct logger_fixture : testing::Test {
  boost::shared_ptr<qvell::manual_time_source> clock =
      boost::make_shared<qvell::manual_time_source>(qvell::make_xtime(1700000000, 0));
  // Declared after clock so the clock exists when it is installed; it stays the time source for
  // the whole test.
  qvell::scoped_time_source use_clock{clock};
  boost::shared_ptr<recording_target> target = boost::make_shared<recording_target>();

  // The default accepted level 50 lets both log_info (40) and log_stdout (50) lines through.
  line_logger_ptr make(const std::string& labels, int accepted = 50) {
    line_logger_ptr logger(new line_logger(labels, level(accepted)));
    logger->set_log_target(target);
    return logger;
  }
  // A level of -1 makes the sub-logger inherit its parent's accepted level. dynamic_pointer_cast
  // yields null if create_sublogger returns another logger type.
  line_logger_ptr sub(const line_logger_ptr& parent, const std::string& name, int lvl = -1) {
    return boost::dynamic_pointer_cast<line_logger>(parent->create_sublogger(name, level(lvl)));
  }
};

// Swaps a standard stream's buffer for a string for the lifetime of the record.
struct capture {
  std::ostream& stream;
  std::ostringstream text;
  std::streambuf* saved;
  // text is declared before saved, so it is already built when its buffer is swapped in and the
  // old one is kept.
  explicit capture(std::ostream& s) : stream(s), saved(s.rdbuf(text.rdbuf())) {}
  ~capture() { stream.rdbuf(saved); }
};

}  // namespace

TEST_F(logger_fixture, a_line_ends_at_its_line_break_or_with_the_logger) {
  {
    line_logger_ptr logger = make("main");
    logger->stream(qvell::log_info) << "abc" << std::flush;
    // A flush alone sends nothing; text stays pending until a line break.
    EXPECT_TRUE(target->messages.empty());  // flushing ends no line
    logger->stream(qvell::log_info) << "def\n" << "partial";
    // Two stream() calls add to one pending line, so "abc" and "def" arrive as one message.
    ASSERT_EQ(target->texts(), std::vector<std::string>{"abcdef"});
    const qvell::log_message& m = target->messages[0];
    EXPECT_EQ(m.labels, "main");
    EXPECT_EQ(m.level, 40);
    EXPECT_FALSE(m.restart);
    EXPECT_FALSE(m.flush);
  }
  // Leaving the scope destroys the logger, which sends the unfinished "partial" as a last line.
  EXPECT_EQ(target->texts(), (std::vector<std::string>{"abcdef", "partial"}));
}

TEST_F(logger_fixture, raw_mode_keeps_line_ends_and_ends_lines_on_flush) {
  boost::shared_ptr<raw_line_logger> logger(new raw_line_logger("raw"));
  logger->set_log_target(target);
  logger->stream(qvell::log_info) << "abc" << std::flush;
  // Unlike the default mode, the raw line keeps its trailing line break.
  logger->stream(qvell::log_info) << "abc\n";
  logger->stream(qvell::log_info) << std::flush;  // nothing pending, nothing sent
  EXPECT_EQ(target->texts(), (std::vector<std::string>{"abc", "abc\n"}));
  // Sub-loggers write raw as well.
  line_logger_ptr child = sub(logger, "child");
  child->stream(qvell::log_info) << "x\n";
  EXPECT_EQ(target->texts().back(), "x\n");
}

TEST_F(logger_fixture, sub_loggers_add_their_names_to_the_labels_and_share_the_target) {
  line_logger_ptr main = make("main");
  line_logger_ptr net = sub(main, "net");
  line_logger_ptr tcp = sub(net, "tcp");
  line_logger_ptr unlabelled = make("");
  line_logger_ptr alone = sub(unlabelled, "net");
  // Created with the default -1, net takes main's level of 50.
  EXPECT_EQ(net->get_accepted_level(), 50);
  for (const line_logger_ptr& l : {main, net, tcp, unlabelled, alone}) l->stream(qvell::log_info) << "x\n";
  std::vector<std::string> labels;
  for (const qvell::log_message& m : target->messages) labels.push_back(m.labels);
  // A logger with empty labels shows "-", and its sub-logger shows only its own name, with no
  // leading comma.
  EXPECT_EQ(labels, (std::vector<std::string>{"main", "main,net", "main,net,tcp", "-", "net"}));

  // A new target reaches the whole tree.
  auto second = boost::make_shared<recording_target>();
  // Setting the target on the root is enough for the grandchild tcp to use it.
  main->set_log_target(second);
  tcp->stream(qvell::log_info) << "y\n";
  EXPECT_EQ(second->texts(), std::vector<std::string>{"y"});
  EXPECT_EQ(main->shared_log_target(), second);
  EXPECT_EQ(tcp->get_shared_timer(), main->get_shared_timer());
}

TEST_F(logger_fixture, lines_above_the_accepted_level_are_dropped) {
  // With 40 accepted, log_info (40) and log_error (20) pass and log_stdout (50) is dropped.
  line_logger_ptr logger = make("main", 40);
  EXPECT_TRUE(logger->should_log(qvell::log_info));
  EXPECT_FALSE(logger->should_log(qvell::log_stdout));
  logger->stream(qvell::log_stdout) << "dropped\n";
  logger->stream(qvell::log_info) << "kept\n";
  logger->stream(qvell::log_error) << "error\n";
  EXPECT_EQ(target->texts(), (std::vector<std::string>{"kept", "error"}));
  EXPECT_EQ(target->messages.back().level, 20);

  EXPECT_EQ(sub(logger, "own", 95)->get_accepted_level(), 95);
  // An explicit level such as 95 overrides the parent's; the default -1 copies 40.
  EXPECT_EQ(sub(logger, "inherits")->get_accepted_level(), 40);
}

TEST_F(logger_fixture, the_descending_level_change_reaches_every_living_sub_logger) {
  line_logger_ptr main = make("main");
  line_logger_ptr child = sub(main, "child");
  line_logger_ptr grandchild = sub(child, "grandchild");
  sub(main, "gone");  // destroyed at once; the change forgets it
  // The plain setter changes only main, so child keeps its inherited 50.
  main->set_accepted_level(level(30));
  EXPECT_EQ(child->get_accepted_level(), 50);

  // The descending setter reaches child and grandchild alike.
  main->set_accepted_level_descending(level(20));
  EXPECT_EQ(main->get_accepted_level(), 20);
  EXPECT_EQ(child->get_accepted_level(), 20);
  EXPECT_EQ(grandchild->get_accepted_level(), 20);
  // With false, the change stays on child and grandchild keeps 20.
  child->set_accepted_level(level(95), false);
  EXPECT_EQ(grandchild->get_accepted_level(), 20);
}

TEST_F(logger_fixture, messages_carry_the_timers_time_a_restart_once_and_the_flush_mark) {
  line_logger_ptr logger = make("main");
  // The manual clock moves 5.25 seconds; the message time must come from the logger's shared
  // timer, taken within 100 ms after before.
  clock->advance(qvell::make_xtime(5, 250000000));
  const qvell::xtime before = logger->get_shared_timer()->precise_now();
  logger->restart_before_next_message();
  logger->stream(qvell::log_info) << "first\n";
  logger->stream(qvell::log_info) << "second\n";
  // flush() sends one extra message: empty text, flush mark set and the logger's labels.
  logger->flush();
  ASSERT_EQ(target->messages.size(), 3u);
  EXPECT_GE(target->messages[0].time, before);
  EXPECT_LT(target->messages[0].time, before + qvell::milliseconds(100));
  // The restart mark is carried by the first message after restart_before_next_message and then
  // cleared.
  EXPECT_TRUE(target->messages[0].restart);
  EXPECT_FALSE(target->messages[1].restart);
  EXPECT_TRUE(target->messages[2].flush);
  EXPECT_EQ(target->messages[2].text, "");
  EXPECT_EQ(target->messages[2].labels, "main");
}

TEST_F(logger_fixture, without_a_target_lines_go_to_standard_output) {
  line_logger_ptr logger(new line_logger("", qvell::log_info));
  capture out(std::cout);
  logger->stream(qvell::log_info) << "line\n";
  logger->stream(qvell::log_stdout) << "dropped\n";
  // Printed as the level number, the labels in brackets and the text; empty labels print "-", and
  // the level-50 line exceeds the accepted 40.
  EXPECT_EQ(out.text.str(), "40 [-] line\n");
}

TEST_F(logger_fixture, taking_over_the_standard_streams_turns_them_into_log_lines) {
  std::streambuf* const cout_before = std::cout.rdbuf();
  std::streambuf* const clog_before = std::clog.rdbuf();
  std::streambuf* const cerr_before = std::cerr.rdbuf();
  line_logger_ptr logger = make("main");
  logger->hijack_standard_streams();
  // The second take-over replaces the first, so freeing restores the original buffers and not
  // those of the first take-over.
  logger->hijack_standard_streams();  // replaces the first take-over
  std::cout << "to cout\n";
  std::clog << "to clog\n";
  std::cerr << "to cerr\n";
  logger->free_hijacked_streams();
  EXPECT_EQ(std::cout.rdbuf(), cout_before);
  EXPECT_EQ(std::clog.rdbuf(), clog_before);
  EXPECT_EQ(std::cerr.rdbuf(), cerr_before);

  ASSERT_EQ(target->messages.size(), 3u);
  const struct {
    const char* labels;
    int level;
    const char* text;
  } expected[] = {{"main,out", 50, "to cout"}, {"main,log", 40, "to clog"}, {"main,err", 10, "to cerr"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(target->messages[i].labels, expected[i].labels);
    EXPECT_EQ(target->messages[i].level, expected[i].level);
    EXPECT_EQ(target->messages[i].text, expected[i].text);
  }
}

TEST_F(logger_fixture, taken_over_streams_without_a_target_reach_the_former_standard_output) {
  // Installed before the take-over, so the capture buffer is the former standard output that
  // untargeted lines reach.
  capture out(std::cout);
  line_logger_ptr logger(new line_logger("main"));
  logger->hijack_standard_streams();
  std::cout << "printed\n";
  std::cerr << "error\n";
  logger->free_hijacked_streams();
  EXPECT_EQ(out.text.str(), "50 [main,out] printed\n10 [main,err] error\n");
}

// A stream buffer that many threads may write to: each write is taken whole, under a lock, and
// the writer then lets others run, as a console or pipe interleaves separate writes.
class shared_sink : public std::streambuf {
 public:
  // Returns a copy made under the lock, so a reader never sees text being appended.
  std::string text() {
    std::lock_guard<std::mutex> lock(mutex_);
    return text_;
  }

 protected:
  int_type overflow(int_type c) override {
    // An end-of-file call is passed back unchanged and writes nothing.
    if (c == traits_type::eof()) return c;
    const char character = static_cast<char>(c);
    // Single characters go through xsputn, so they take the same lock as longer writes.
    xsputn(&character, 1);
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      text_.append(s, static_cast<size_t>(n));
    }
    // Yielding outside the lock lets another writer run between two writes, so a line written in
    // several pieces would show up split.
    std::this_thread::yield();
    return n;
  }

 private:
  std::mutex mutex_;
  std::string text_;
};

TEST_F(logger_fixture, taken_over_streams_without_a_target_write_each_line_whole) {
  shared_sink sink;
  // The sink stands in as standard output before the take-over, so taken-over lines without a
  // target land in it.
  std::streambuf* const cout_before = std::cout.rdbuf(&sink);
  line_logger_ptr logger(new line_logger("main"));
  logger->hijack_standard_streams();
  const int threads = 16, lines = 500;
  std::vector<std::thread> writers;
  for (int t = 0; t < threads; ++t) {
    writers.emplace_back([t] {
      std::ostream& stream = t % 2 ? std::cerr : std::clog;
      for (int i = 0; i < lines; ++i) stream << "thread " + std::to_string(t) + " line " + std::to_string(i) + "\n";
    });
  }
  for (std::thread& w : writers) w.join();
  logger->free_hijacked_streams();
  std::cout.rdbuf(cout_before);

  std::istringstream written(sink.text());
  std::string line;
  int count = 0, broken = 0;
  while (std::getline(written, line)) {
    ++count;
    int t = -1, i = -1;
    char labels[16] = {};
    // The level is read from the first two characters: "10" means cerr, anything else is taken as
    // clog's 40.
    const int level = line.compare(0, 2, "10") == 0 ? 10 : 40;
    // %*d skips the level, the scan set reads up to 15 label characters before ']', and rebuilding
    // the whole line catches spliced or extra text.
    if (std::sscanf(line.c_str(), "%*d [%15[^]]] thread %d line %d", labels, &t, &i) != 3 ||
        std::string(labels) != (t % 2 ? "main,err" : "main,log") ||
        level != (t % 2 ? 10 : 40) || line != std::to_string(level) + " [" + labels +
                                                  "] thread " + std::to_string(t) + " line " +
                                                  std::to_string(i))
      ++broken;
  }
  EXPECT_EQ(broken, 0);
  // 16 threads times 500 lines gives 8000 lines, so none may be lost or merged.
  EXPECT_EQ(count, threads * lines);
}

// Pool tasks and the main thread write to the taken-over streams at once: every line must
// arrive whole, none lost, and the buffer must survive it.
TEST_F(logger_fixture, taken_over_streams_keep_lines_from_several_threads_whole) {
  line_logger_ptr logger = make("main");
  logger->hijack_standard_streams();
  const int threads = 8, lines = 300;
  std::vector<std::thread> writers;
  for (int t = 0; t < threads; ++t) {
    writers.emplace_back([t] {
      std::ostream& stream = t % 2 ? std::cerr : std::clog;
      for (int i = 0; i < lines; ++i)
        stream << "thread " << t << " line " << i << " part " << 'a' << "b" << "\n";
    });
  }
  for (std::thread& w : writers) w.join();
  logger->free_hijacked_streams();

  // 8 threads times 300 lines gives 2400 messages.
  ASSERT_EQ(target->messages.size(), size_t(threads * lines));
  std::vector<int> next(threads, 0);
  for (const qvell::log_message& m : target->messages) {
    int t = -1, i = -1;
    // %7s reads at most seven characters, leaving room in the eight bytes for the terminator.
    char tail[8] = {};
    ASSERT_EQ(std::sscanf(m.text.c_str(), "thread %d line %d part %7s", &t, &i, tail), 3)
        << m.text;
    ASSERT_TRUE(t >= 0 && t < threads) << m.text;
    EXPECT_EQ(std::string(tail), "ab") << m.text;
    // next holds, per thread, the line number expected next.
    EXPECT_EQ(i, next[t]++) << "lines of one thread keep their order";
    EXPECT_EQ(m.labels, t % 2 ? "main,err" : "main,log");
  }
}

// Two threads share one logger at different levels: each line keeps the level its own thread
// asked for, and the refused level stays refused.
TEST_F(logger_fixture, each_thread_s_lines_keep_the_level_that_thread_set) {
  line_logger_ptr logger = make("main", 40);
  const int lines = 20000;
  auto writer = [&](int lvl, const char* name) {
    for (int n = 0; n < lines; ++n) logger->stream(level(lvl)) << name << " " << n << "\n";
  };
  // Level 20 passes the accepted 40, while every level-50 line from the other thread must be
  // refused.
  std::thread errors(writer, 20, "error");
  std::thread chatter(writer, 50, "chatter");
  errors.join();
  chatter.join();
  // The target's mutex is held while its messages are read.
  std::lock_guard<std::mutex> lock(target->mutex);
  int error_lines = 0;
  for (const qvell::log_message& m : target->messages) {
    ASSERT_EQ(m.text.compare(0, 6, "error "), 0) << "a refused line came through: " << m.text;
    ASSERT_EQ(m.level, 20) << m.text;
    ++error_lines;
  }
  EXPECT_EQ(error_lines, lines);
}
