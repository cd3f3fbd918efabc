// The soak: four workers each connect, have a read started (by the core's thread or by
// themselves), close the socket and delete the request, again and again, while this thread runs
// the core. Data and the peer's close race the deletion. Seeds and length come from
// QVELL_SOAK_SEEDS (a comma-separated list, default 1,2,3) and QVELL_SOAK_SECONDS (default 2);
// each seed prints its figures.
#include "async_test_support.h"
#include "qvell/asyncore.h"
#include "qvell/asyncore_state.h"
#include "qvell/llio_request.h"
#include "teardown_support.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using qvell_test::probe;
using qvell_test::probed_request;

// Text from any thread, each piece appended whole under a lock.
class shared_text : public std::streambuf {
public:
  std::string text() {
    std::lock_guard<std::mutex> lock(mutex_);
    return text_;
  }

protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::lock_guard<std::mutex> lock(mutex_);
    text_.append(s, std::size_t(n));
    return n;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    std::lock_guard<std::mutex> lock(mutex_);
    text_.push_back(traits_type::to_char_type(c));
    return c;
  }

private:
  std::mutex mutex_;
  std::string text_;
};

struct locked_logger : qvell::logger_base {
  bool should_log(qvell::log_level level) const override { return level <= qvell::log_error; }
  std::ostream& stream(qvell::log_level) override { return out; }
  shared_text buffer;
  std::ostream out{&buffer};
};

struct soak_figures {
  int requests = 0;
  int late = 0;
  int callbacks = 0;
  int gave_up = 0;          // deletes that let go of an operation in flight
  int still_pending = 0;    // of those, the ones the system still reported pending
  DWORD longest_delete_ms = 0;
  double seconds = 0;
};

std::vector<unsigned> seeds() {
  std::vector<unsigned> list;
  const char* text = std::getenv("QVELL_SOAK_SEEDS");
  std::stringstream in(text ? text : "1,2,3");
  std::string item;
  while (std::getline(in, item, ',')) list.push_back(unsigned(std::stoul(item)));
  return list;
}

double soak_seconds() {
  const char* text = std::getenv("QVELL_SOAK_SECONDS");
  return text ? std::atof(text) : 2.0;
}

const int workers = 4;
// Where each worker is, for the watchdog.
std::atomic<int> steps[workers];
const char* const step_names[] = {"connecting", "starting", "closing", "deleting", "done",
                                   "closing the client"};

std::string where_workers_are() {
  std::string text;
  for (int w = 0; w < workers; ++w) text += std::string(w ? ", " : "") + step_names[steps[w]];
  return text;
}

soak_figures soak(unsigned seed, double seconds, std::string& log_text) {
  const auto logger = boost::make_shared<locked_logger>();
  soak_figures figures;
  {
    qvell::asyncore core(logger);
    core.get_state().port().set_end_limit(2000);
    std::mutex probes_mutex;
    std::deque<probe> probes;  // outlive every request and every late completion
    std::atomic<int> running{workers};
    std::atomic<int> requests{0};
    std::atomic<DWORD> longest{0};
    const DWORD start = GetTickCount();
    const DWORD length = DWORD(seconds * 1000);
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
      threads.emplace_back([&, w] {
        std::mt19937 random(seed * 1000 + w);
        qvell_test::loopback_listener listener;
        while (GetTickCount() - start < length) {
          steps[w] = 0;
          const SOCKET client = listener.connect_client();
          const SOCKET server = accept(listener.socket, nullptr, nullptr);
          if (client == INVALID_SOCKET || server == INVALID_SOCKET) {
            ADD_FAILURE() << "no loopback connection";
            break;
          }
          probe* seen;
          {
            std::lock_guard<std::mutex> lock(probes_mutex);
            probes.emplace_back();
            seen = &probes.back();
          }
          const unsigned choice = random() % 4;
          steps[w] = 1;
          probed_request* request = nullptr;
          if (choice % 2 == 0) {
            // Made and started by the core's thread, as the library intends.
            HANDLE made = CreateEventA(nullptr, TRUE, FALSE, nullptr);
            core.run_on_main_thread(
                [&] {
                  request = new probed_request(core, reinterpret_cast<HANDLE>(server), *seen);
                  request->start();
                  SetEvent(made);
                },
                "start a soak request");
            WaitForSingleObject(made, INFINITE);
            CloseHandle(made);
          } else {
            request = new probed_request(core, reinterpret_cast<HANDLE>(server), *seen);
            request->start();
          }
          if (choice == 2) send(client, "data", 4, 0);
          if (choice == 3) closesocket(client);
          steps[w] = 2;
          Sleep(random() % 3);
          closesocket(server);
          steps[w] = 3;
          const DWORD before = GetTickCount();
          delete request;
          steps[w] = 5;
          seen->deleted = true;
          const DWORD took = GetTickCount() - before;
          DWORD seen_longest = longest.load();
          while (took > seen_longest && !longest.compare_exchange_weak(seen_longest, took)) {
          }
          if (choice != 3) closesocket(client);
          ++requests;
        }
        steps[w] = 4;
        --running;
      });
    }
    while (running > 0) core.process(1);
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < 20; ++i) core.process(1);
    figures.seconds = (GetTickCount() - start) / 1000.0;
    figures.requests = requests;
    figures.longest_delete_ms = longest;
    for (const probe& p : probes) {
      figures.late += p.late;
      figures.callbacks += p.calls;
    }
  }
  log_text = logger->buffer.text();
  std::istringstream lines(log_text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find("gave up") == std::string::npos) continue;
    ++figures.gave_up;
    if (line.find("system status 0x103)") != std::string::npos) ++figures.still_pending;
  }
  return figures;
}

}  // namespace

TEST(teardown_soak, workers_close_and_delete_while_the_core_runs) {
  const double seconds = soak_seconds();
  for (unsigned seed : seeds()) {
    SCOPED_TRACE(seed);
    qvell_test::watchdog guard("the soak with seed " + std::to_string(seed),
                               DWORD(seconds * 1000) + 30000, where_workers_are);
    std::string log_text;
    const soak_figures figures = soak(seed, seconds, log_text);
    std::printf("soak seed %u: %d requests in %.1f s (%.0f/s), %d callbacks, %d after delete, "
                "longest delete %lu ms, %d gave up (%d still pending in the system)\n",
                seed, figures.requests, figures.seconds, figures.requests / figures.seconds,
                figures.callbacks, figures.late, figures.longest_delete_ms, figures.gave_up,
                figures.still_pending);
    std::fflush(stdout);
    EXPECT_GT(figures.requests, 0);
    EXPECT_EQ(figures.late, 0);
    // Wine loses the completion of a read that data has reached when its socket is closed and
    // the value goes to another connected socket; the system then still reports it pending (a
    // plain program without the library loses it too). Any other give-up is the library's.
    EXPECT_EQ(figures.gave_up, figures.still_pending) << log_text.substr(0, 2000);
  }
}
