// Lines per second into a log file and into a tee (console and file), with one and with four
// threads, each thread writing through a sub-logger of its own, beside spdlog writing the same
// lines to a file and to the console and a file, flushed after every line. The console
// (standard output) is redirected to a file, so that the figures measure the libraries and not
// the terminal.
#include "qvell/logging/file_log_target.h"
#include "qvell/logging/line_logger.h"
#include "qvell/logging/standard_log_stream.h"
#include "qvell/logging/tee_log_target.h"
#include "qvell/time_source.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

int lines_per_thread = 20000;
int rounds = 3;

// The system's clocks with the wall clock rounded down to a 1 ms tick, as Windows' coarse wall
// clock ticks. Wine's wall clock moves every 100 ns, and the timer waits for a wall-clock
// reading that holds still across its counter reading.
class coarse_wall_clock : public qvell::time_source {
public:
  qvell::xtime wall_time() override {
    const qvell::xtime t = system_->wall_time();
    return qvell::make_xtime(t.sec, t.nsec - t.nsec % tick_ns);
  }
  std::int64_t counter() override { return system_->counter(); }
  std::int64_t counter_frequency() override { return system_->counter_frequency(); }
  void sleep(unsigned long milliseconds) override { system_->sleep(milliseconds); }

private:
  static const std::int32_t tick_ns = 1000000;
  qvell::time_source_ptr system_ = qvell::system_time_source();
};

template <typename Line>
double lines_per_second(int threads, const Line& line) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&line, t] {
      for (int n = 0; n < lines_per_thread; ++n) line(t, n);
    });
  }
  for (std::thread& w : workers) w.join();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return threads * lines_per_thread / elapsed.count();
}

double run(const qvell::log_target_ptr& target, const qvell::timer_ptr& timer, int threads) {
  boost::shared_ptr<qvell::line_logger> logger(
      new qvell::line_logger("bench", qvell::log_default, timer));
  logger->set_log_target(target);
  std::vector<boost::shared_ptr<qvell::logger_base>> subs;
  for (int t = 0; t < threads; ++t)
    subs.push_back(logger->create_sublogger("t" + std::to_string(t), qvell::log_parent_level));
  const double rate = lines_per_second(threads, [&subs](int t, int n) {
    subs[t]->stream(qvell::log_info) << "benchmark line " << n << " of thread " << t << "\n";
  });
  logger->set_log_target(qvell::log_target_ptr());
  return rate;
}

// spdlog with its file sink and, for the tee, its standard output sink, one logger shared by
// the threads (its sinks lock), flushed after every line.
double run_spdlog(const fs::path& file, bool with_console, int threads) {
  std::vector<spdlog::sink_ptr> sinks;
  if (with_console) sinks.push_back(std::make_shared<spdlog::sinks::stdout_sink_mt>());
  sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), true));
  spdlog::logger logger("bench", sinks.begin(), sinks.end());
  logger.flush_on(spdlog::level::trace);
  return lines_per_second(threads, [&logger](int t, int n) {
    logger.info("benchmark line {} of thread {}", n, t);
  });
}

// Points standard output (the handle and the runtime's descriptor 1, which spdlog's sink
// takes) at a file while it lives.
class standard_output_to {
public:
  explicit standard_output_to(const fs::path& file) {
    std::fflush(stdout);
    saved_handle_ = GetStdHandle(STD_OUTPUT_HANDLE);
    saved_fd_ = _dup(1);
    const int fd = _wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY, 0644);
    _dup2(fd, 1);
    _close(fd);
    SetStdHandle(STD_OUTPUT_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(1)));
  }
  ~standard_output_to() {
    _dup2(saved_fd_, 1);
    _close(saved_fd_);
    SetStdHandle(STD_OUTPUT_HANDLE, saved_handle_);
  }

private:
  HANDLE saved_handle_;
  int saved_fd_;
};

}  // namespace

// The optional arguments are the number of lines per thread and of rounds.
int main(int argc, char** argv) {
  if (argc > 1) lines_per_thread = std::max(1, std::atoi(argv[1]));
  if (argc > 2) rounds = std::max(1, std::atoi(argv[2]));
  const fs::path folder = fs::temp_directory_path() / "qvell-logging-bench";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const qvell::fileutil::internal_path directory(folder);
  qvell::scoped_time_source clocks(boost::make_shared<coarse_wall_clock>());
  const qvell::timer_ptr timer = boost::make_shared<qvell::timer>();
  const fs::path console = folder / "console.txt";

  std::printf("lines per second (%d lines per thread); spdlog flushes every line\n",
              lines_per_thread);
  int serial = 0;
  for (int round = 1; round <= rounds; ++round) {
    for (int threads : {1, 4}) {
      const std::string tag = std::to_string(threads) + "-" + std::to_string(++serial) + "-";
      auto file = boost::make_shared<qvell::file_log_target>("file-" + tag, directory, "bench",
                                                              timer, false);
      const double file_rate = run(file, timer, threads);
      const double spdlog_file_rate = run_spdlog(folder / ("spdlog-file-" + tag + ".log"), false,
                                                 threads);
      double tee_rate = 0;
      double spdlog_tee_rate = 0;
      {
        const standard_output_to redirected(console);
        auto tee_file = boost::make_shared<qvell::file_log_target>("tee-" + tag, directory,
                                                                    "bench", timer, false);
        auto tee = boost::make_shared<qvell::tee_log_target>(
            boost::make_shared<qvell::standard_log_stream>(), tee_file);
        tee_rate = run(tee, timer, threads);
        spdlog_tee_rate = run_spdlog(folder / ("spdlog-tee-" + tag + ".log"), true, threads);
      }
      std::printf(
          "round %d, %d thread(s): file %.0f (spdlog %.0f, %.2fx), console and file %.0f "
          "(spdlog %.0f, %.2fx)\n",
          round, threads, file_rate, spdlog_file_rate, file_rate / spdlog_file_rate, tee_rate,
          spdlog_tee_rate, tee_rate / spdlog_tee_rate);
      std::fflush(stdout);
    }
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}
