// Ending requests in every order: deleted on another thread while the core runs or after it has
// stopped, deleted after their core, and handles whose values come back after a close. Each test
// that could hang has a watchdog that ends the program with a failure, since a hung thread cannot
// be joined.
#include "async_test_support.h"
#include "qvell/asyncore.h"
#include "qvell/asyncore_state.h"
#include "qvell/completion_port.h"
#include "qvell/llio_request.h"
#include "qvell/osutil/win32/win32_error.h"
#include "qvell/transfer_request.h"
#include "teardown_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {

using qvell_test::memory_logger;
using qvell_test::probe;
using qvell_test::probed_request;
using qvell_test::watchdog;

std::string hex(const void* handle) {
  std::ostringstream text;
  text << std::hex << reinterpret_cast<std::uintptr_t>(handle);
  return text.str();
}

struct teardown_fixture : testing::Test {
  boost::shared_ptr<memory_logger> logger = boost::make_shared<memory_logger>(30);
  std::unique_ptr<qvell::asyncore> core{new qvell::asyncore(logger)};
  qvell_test::winsock_user winsock;
  qvell_test::loopback_listener listener;

  // Both ends of a loopback connection.
  std::pair<SOCKET, SOCKET> connection() {
    const SOCKET client = listener.connect_client();
    const SOCKET server = accept(listener.socket, nullptr, nullptr);
    EXPECT_NE(client, INVALID_SOCKET);
    EXPECT_NE(server, INVALID_SOCKET);
    return {client, server};
  }
};

}  // namespace

// The socket is closed first, then the request is deleted on a worker while this thread keeps
// running the core; half the rounds send data that races the close. The delete ends, and no
// callback reaches the request once it is gone.
TEST_F(teardown_fixture, a_worker_closes_and_deletes_while_the_core_runs) {
  watchdog guard("closing and deleting on a worker", 60000);
  int late = 0;
  for (int round = 0; round < 200; ++round) {
    const auto ends = connection();
    probe seen;
    auto* request = new probed_request(*core, reinterpret_cast<HANDLE>(ends.second), seen);
    request->start();
    if (round % 2) send(ends.first, "late", 4, 0);
    std::atomic<bool> done{false};
    std::thread worker([&] {
      if (round % 3 == 0) Sleep(1);
      closesocket(ends.second);
      delete request;
      seen.deleted = true;
      done = true;
    });
    while (!done) core->process(1);
    worker.join();
    for (int i = 0; i < 3; ++i) core->process(0);
    late += seen.late.load();
    closesocket(ends.first);
  }
  EXPECT_EQ(late, 0);
  EXPECT_THAT(logger->take(), testing::Not(testing::HasSubstr("gave up")));
}

// The usual stop order: this thread stops running the core, then joins a worker that deletes
// its request with a read still out. Nobody runs the core while the worker deletes.
TEST_F(teardown_fixture, a_worker_deletes_its_request_after_the_core_stopped_running) {
  watchdog guard("the stop-then-join order", 20000);
  for (int round = 0; round < 10; ++round) {
    const auto ends = connection();
    probe seen;
    auto* request = new probed_request(*core, reinterpret_cast<HANDLE>(ends.second), seen);
    request->start();
    core->process(0);  // this thread has run the core
    std::thread worker([&] {
      delete request;
      seen.deleted = true;
    });
    worker.join();
    EXPECT_TRUE(seen.deleted);
    for (int i = 0; i < 3; ++i) core->process(0);
    EXPECT_EQ(seen.late.load(), 0);
    closesocket(ends.second);
    closesocket(ends.first);
  }
}

// The core goes first: its requests stay safe to delete, with a read out or idle, on this thread
// or another, and with data that arrives after the core is gone.
TEST_F(teardown_fixture, requests_that_outlive_their_core_are_safe_to_delete) {
  watchdog guard("deleting requests after their core", 20000);
  const auto a = connection();
  const auto b = connection();
  const auto c = connection();
  probe seen_a, seen_b, seen_c;
  auto* reading = new probed_request(*core, reinterpret_cast<HANDLE>(a.second), seen_a);
  auto* elsewhere = new probed_request(*core, reinterpret_cast<HANDLE>(b.second), seen_b);
  auto* idle = new probed_request(*core, reinterpret_cast<HANDLE>(c.second), seen_c);
  reading->start();
  elsewhere->start();
  core->process(0);
  core.reset();
  send(a.first, "after", 5, 0);
  Sleep(20);
  delete reading;
  std::thread worker([&] { delete elsewhere; });
  worker.join();
  delete idle;
  EXPECT_EQ(seen_a.calls + seen_b.calls + seen_c.calls, 0);
  for (SOCKET s : {a.first, a.second, b.first, b.second, c.first, c.second}) closesocket(s);
}

// A completion that never reaches the port (the system is told not to queue it): the delete
// gives up after its limit and says what it waited for.
TEST_F(teardown_fixture, a_delete_that_cannot_end_gives_up_and_names_what_it_waited_for) {
  watchdog guard("a bounded delete", 20000);
  core->get_state().port().set_end_limit(300);
  qvell_test::pipe_pair pipe;
  ASSERT_TRUE(pipe.ok());
  probe seen;
  auto* request = new probed_request(*core, pipe.server, seen);
  // The low bit of the event keeps the completion out of the port.
  request->hEvent = reinterpret_cast<HANDLE>(reinterpret_cast<std::uintptr_t>(request->hEvent) | 1);
  request->start();
  logger->take();
  const DWORD start = GetTickCount();
  std::thread worker([&] { delete request; });
  worker.join();
  const DWORD took = GetTickCount() - start;
  EXPECT_GE(took, 250u);
  EXPECT_LT(took, 5000u);
  EXPECT_THAT(logger->take(),
              testing::HasSubstr("llio_request: gave up after 300 ms waiting for the completion "
                                 "of the cancelled operation on handle 0x" + hex(pipe.server)));
}

// A handle value that comes back after a close, bound by the program to a port of its own, is
// not taken for the closed handle that was bound to the core.
TEST_F(teardown_fixture, a_reused_handle_value_bound_elsewhere_is_refused) {
  SOCKET first = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  ASSERT_NE(first, INVALID_SOCKET);
  {
    probe seen;
    probed_request request(*core, reinterpret_cast<HANDLE>(first), seen);
  }
  closesocket(first);
  const SOCKET reused = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  ASSERT_EQ(reused, first) << "the system gave the new socket another value";
  const HANDLE own_port =
      CreateIoCompletionPort(reinterpret_cast<HANDLE>(reused), nullptr, 7, 0);
  ASSERT_NE(own_port, nullptr);
  probe seen;
  try {
    probed_request request(*core, reinterpret_cast<HANDLE>(reused), seen);
    FAIL() << "taken as bound to the core";
  } catch (const qvell::osutil::win32::win32_error& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("is bound to another completion port"));
  }
  CloseHandle(own_port);
  closesocket(reused);
}

// Handles that are not open are reported as such, not as bound elsewhere: a value never given
// out, a closed socket's value, and the invalid handle value given to a transfer.
TEST_F(teardown_fixture, an_invalid_handle_is_reported_as_invalid) {
  const SOCKET closed = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  closesocket(closed);
  const HANDLE never = reinterpret_cast<HANDLE>(std::uintptr_t(0x7ff0));
  const HANDLE cases[] = {never, reinterpret_cast<HANDLE>(closed), INVALID_HANDLE_VALUE};
  const boost::shared_ptr<qvell::asyncore> handle = core->get_shared_ptr();
  for (HANDLE file : cases) {
    SCOPED_TRACE(hex(file));
    try {
      qvell::transfer_request request(handle, file, nullptr);
      FAIL() << "bound";
    } catch (const qvell::osutil::win32::win32_error& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr("Handle 0x" + hex(file) + " is not an open handle"));
      EXPECT_THAT(e.what(), testing::Not(testing::HasSubstr("another completion port")));
    }
  }
}

// Shutdown waits for the transfers in flight, but not forever: one whose completion never
// reaches the port is given up after the limit, named by its handle.
TEST_F(teardown_fixture, shutdown_gives_up_on_a_transfer_that_never_completes) {
  watchdog guard("a bounded shutdown", 20000);
  struct target : qvell::transfer_target {
    void transfer_completed(qvell::transfer_request* request, unsigned long, unsigned long) override {
      delete request;
    }
  };
  core->get_state().port().set_end_limit(300);
  qvell_test::pipe_pair pipe;
  ASSERT_TRUE(pipe.ok());
  std::unique_ptr<qvell::transfer_request> request(
      new qvell::transfer_request(core->get_shared_ptr(), pipe.server, boost::make_shared<target>()));
  request->hEvent = reinterpret_cast<HANDLE>(reinterpret_cast<std::uintptr_t>(request->hEvent) | 1);
  char buffer[8];
  qvell::disposable_ptr handle;
  core->get_completion_port().read(handle, std::move(request), buffer, sizeof buffer);
  logger->take();
  const DWORD start = GetTickCount();
  core.reset();
  EXPECT_LT(GetTickCount() - start, 5000u);
  EXPECT_THAT(logger->take(), testing::HasSubstr("Gave up after 300 ms waiting for 1 transfers to "
                                                 "end, on handles 0x" + hex(pipe.server) +
                                                 "; they are left to the port.\n"));
}

namespace {

// A callback that stops: joins a worker that deletes another request, with a read out.
struct stopper {
  probed_request* other = nullptr;
  DWORD took = 0;
};

void join_a_deleting_worker(void* user) {
  stopper* stop = static_cast<stopper*>(user);
  const DWORD start = GetTickCount();
  std::thread worker([stop] { delete stop->other; });
  worker.join();
  stop->took = GetTickCount() - start;
}

}  // namespace

// The worker cannot wait for the core's thread, which waits for it: it takes its completion
// itself.
TEST_F(teardown_fixture, a_callback_joins_a_worker_that_deletes_another_request) {
  watchdog guard("a callback joining a deleting worker", 20000);
  qvell_test::pipe_pair first_pipe;
  qvell_test::pipe_pair other_pipe;
  ASSERT_TRUE(first_pipe.ok() && other_pipe.ok());
  stopper stop;
  probe seen;
  stop.other = new probed_request(*core, other_pipe.server, seen);
  stop.other->start();
  struct stopping_request : qvell::llio_request {
    stopping_request(qvell::asyncore& core, HANDLE file, stopper& stop)
        : llio_request(core, file, &join_a_deleting_worker, &stop) {}
    char buffer[8];
  } first(*core, first_pipe.server, stop);
  first.read(first.buffer, sizeof first.buffer);
  first_pipe.send("go");
  for (int i = 0; i < 200 && !first.idle(); ++i) core->process(10);
  ASSERT_TRUE(first.idle());
  EXPECT_LT(stop.took, 2000u);
  EXPECT_EQ(seen.calls.load(), 0);
  EXPECT_THAT(logger->take(), testing::Not(testing::HasSubstr("gave up")));
}
