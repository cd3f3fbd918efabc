// Lines per second into a log file and into a tee (console and file), with one and with four
// threads, each thread writing through a sub-logger of its own. The console is redirected to
// a file, so that the figure measures the library and not the terminal.
#include "qvell/logging/file_log_target.h"
#include "qvell/logging/line_logger.h"
#include "qvell/logging/standard_log_stream.h"
#include "qvell/logging/tee_log_target.h"
#include "qvell/time_source.h"

#include <windows.h>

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

double run(const qvell::log_target_ptr& target, const qvell::timer_ptr& timer, int threads) {
  boost::shared_ptr<qvell::line_logger> logger(
      new qvell::line_logger("bench", qvell::log_default, timer));
  logger->set_log_target(target);
  std::vector<boost::shared_ptr<qvell::logger_base>> subs;
  for (int t = 0; t < threads; ++t)
    subs.push_back(logger->create_sublogger("t" + std::to_string(t), qvell::log_parent_level));
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&subs, t] {
      for (int n = 0; n < lines_per_thread; ++n)
        subs[t]->stream(qvell::log_info) << "benchmark line " << n << " of thread " << t << "\n";
    });
  }
  for (std::thread& w : workers) w.join();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  logger->set_log_target(qvell::log_target_ptr());
  return threads * lines_per_thread / elapsed.count();
}

}  // namespace

// The optional argument is the number of lines per thread.
int main(int argc, char** argv) {
  if (argc > 1) lines_per_thread = std::max(1, std::atoi(argv[1]));
  const fs::path folder = fs::temp_directory_path() / "qvell-logging-bench";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const qvell::fileutil::internal_path directory(folder);
  qvell::scoped_time_source clocks(boost::make_shared<coarse_wall_clock>());
  const qvell::timer_ptr timer = boost::make_shared<qvell::timer>();

  const HANDLE console_file = CreateFileW((folder / "console.txt").c_str(), GENERIC_WRITE, 0,
                                          nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  const HANDLE saved_output = GetStdHandle(STD_OUTPUT_HANDLE);

  std::printf("lines per second (%d lines per thread)\n", lines_per_thread);
  for (int threads : {1, 4}) {
    auto file = boost::make_shared<qvell::file_log_target>(
        "file-" + std::to_string(threads) + "-", directory, "bench", timer, false);
    const double file_rate = run(file, timer, threads);

    auto tee_file = boost::make_shared<qvell::file_log_target>(
        "tee-" + std::to_string(threads) + "-", directory, "bench", timer, false);
    auto tee = boost::make_shared<qvell::tee_log_target>(
        boost::make_shared<qvell::standard_log_stream>(), tee_file);
    SetStdHandle(STD_OUTPUT_HANDLE, console_file);
    const double tee_rate = run(tee, timer, threads);
    SetStdHandle(STD_OUTPUT_HANDLE, saved_output);

    std::printf("%d thread(s): file %.0f, tee %.0f\n", threads, file_rate, tee_rate);
    std::fflush(stdout);
  }
  CloseHandle(console_file);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}
