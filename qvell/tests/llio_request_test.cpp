#include "qvell/llio_request.h"

#include "async_test_support.h"
#include "qvell/asyncore.h"
#include "qvell/asyncore_state.h"
#include "qvell/osutil/win32/win32_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

namespace {

using qvell_test::memory_logger;

// Records every callback as a word.
struct recording_request : qvell::llio_request {
  recording_request(qvell::asyncore& core, HANDLE file, std::vector<std::string>& events,
                    completion_callback callback = nullptr, void* user = nullptr)
      : llio_request(core, file, callback, user), events(events) {}
  void on_transferred(unsigned long bytes) override {
    events.push_back("transferred " + std::to_string(bytes));
  }
  void on_error(unsigned long code) override { events.push_back("error " + std::to_string(code)); }
  void on_end_of_data() override { events.push_back("end"); }
  void on_idle() override { events.push_back("idle"); }
  std::vector<std::string>& events;
};

struct recording_server : qvell::server_socket_request {
  recording_server(qvell::asyncore& core, SOCKET listening, std::vector<std::string>& events)
      : server_socket_request(core, listening), events(events) {}
  void on_transferred(unsigned long bytes) override {
    events.push_back("accepted " + std::to_string(bytes));
  }
  void on_idle() override { events.push_back("idle"); }
  std::vector<std::string>& events;
};

struct llio_fixture : testing::Test {
  boost::shared_ptr<memory_logger> logger = boost::make_shared<memory_logger>(95);
  qvell::asyncore core{logger};
  std::vector<std::string> events;

  void step_until(const std::function<bool()>& done) {
    for (int i = 0; i < 100 && !done(); ++i) core.process(100);
    ASSERT_TRUE(done());
  }
  void settle() {
    while (core.process(0)) {
    }
  }
};

struct owned_request {
  recording_request* request = nullptr;
};

void destroy_request(void* user) {
  owned_request* holder = static_cast<owned_request*>(user);
  delete holder->request;
  holder->request = nullptr;
}

}  // namespace

TEST_F(llio_fixture, a_read_that_completes_at_once_is_delivered_once_through_the_port) {
  qvell_test::temp_file file("abc");
  HANDLE h = file.open(GENERIC_READ);
  recording_request request(core, h, events);
  char buffer[16];
  logger->take();
  request.read(buffer, sizeof buffer);
  EXPECT_FALSE(request.idle());
  EXPECT_TRUE(events.empty());
  step_until([&] { return request.idle(); });
  settle();
  EXPECT_THAT(events, testing::ElementsAre("transferred 3", "idle"));
  EXPECT_EQ(request.last_bytes(), 3u);
  EXPECT_THAT(logger->take(), testing::StartsWith("Calling ReadFile()\n"));
  CloseHandle(h);
}

TEST_F(llio_fixture, a_read_at_the_end_of_a_file_fails_with_the_end_of_file_code) {
  qvell_test::temp_file file("");
  HANDLE h = file.open(GENERIC_READ);
  recording_request request(core, h, events);
  char buffer[16];
  try {
    request.read(buffer, sizeof buffer);
    settle();
    // Reported by the completion instead (wine does so): it reaches on_error.
    EXPECT_THAT(events, testing::ElementsAre("error 38"));
  } catch (const std::runtime_error& e) {
    // Refused at once by the system: not one of the errors handed to on_error.
    EXPECT_THAT(e.what(), testing::StartsWith("Async I/O failed: (0x00000026) "));
  }
  EXPECT_TRUE(request.idle());
  CloseHandle(h);
}

TEST_F(llio_fixture, cancelling_runs_no_callback_and_leaves_the_other_request_alone) {
  qvell_test::pipe_pair pipe;
  ASSERT_TRUE(pipe.ok());
  recording_request cancelled(core, pipe.server, events);
  std::vector<std::string> other_events;
  recording_request other(core, pipe.server, other_events);
  cancelled.cancel();  // idle: nothing to do
  EXPECT_TRUE(cancelled.idle());
  char a[8];
  char b[8];
  cancelled.read(a, sizeof a);
  other.read(b, sizeof b);
  EXPECT_THROW(cancelled.read(a, sizeof a), std::logic_error);
  cancelled.cancel();
  EXPECT_EQ(cancelled.state(), qvell::llio_request::cancelling);
  cancelled.finish(5000);
  EXPECT_TRUE(cancelled.idle());
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(other.idle());
  pipe.send("xyz");
  step_until([&] { return other.idle(); });
  EXPECT_THAT(other_events, testing::ElementsAre("transferred 3", "idle"));
}

TEST_F(llio_fixture, finish_gives_up_when_a_step_times_out) {
  qvell_test::pipe_pair pipe;
  recording_request request(core, pipe.server, events);
  char buffer[8];
  request.read(buffer, sizeof buffer);
  settle();
  EXPECT_THROW(request.finish(10), qvell::interrupted_exception);
  // The destructor cancels and waits.
}

TEST_F(llio_fixture, a_callback_that_destroys_its_request_ends_the_completion) {
  qvell_test::pipe_pair pipe;
  owned_request holder;
  holder.request = new recording_request(core, pipe.server, events, &destroy_request, &holder);
  char buffer[8];
  holder.request->read(buffer, sizeof buffer);
  pipe.send("gone");
  step_until([&] { return holder.request == nullptr; });
  settle();
  EXPECT_TRUE(events.empty());  // neither on_transferred nor on_idle ran after the deletion
}

TEST_F(llio_fixture, accepts_and_echoes_a_loopback_connection) {
  qvell_test::loopback_listener listener;
  recording_server server(core, listener.socket, events);
  char accept_buffer[64];
  server.accept(accept_buffer, sizeof accept_buffer, false);
  const SOCKET client = listener.connect_client();
  ASSERT_NE(client, INVALID_SOCKET);
  step_until([&] { return server.idle() && !events.empty(); });
  EXPECT_THAT(events, testing::ElementsAre("accepted 0", "idle"));
  ASSERT_NE(server.accepted_socket, INVALID_SOCKET);

  // Echo: what the reader receives, the writer sends back, on the same socket.
  const HANDLE accepted = reinterpret_cast<HANDLE>(server.accepted_socket);
  std::vector<std::string> read_events;
  std::vector<std::string> write_events;
  recording_request reader(core, accepted, read_events);
  recording_request writer(core, accepted, write_events);
  char data[32];
  reader.read(data, sizeof data);
  ASSERT_EQ(send(client, "ping", 4, 0), 4);
  step_until([&] { return !read_events.empty(); });
  EXPECT_THAT(read_events, testing::ElementsAre("transferred 4", "idle"));
  writer.write(data, int(reader.last_bytes()));
  EXPECT_EQ(qvell_test::receive_exactly(client, 4), "ping");
  step_until([&] { return writer.idle() && !write_events.empty(); });
  EXPECT_THAT(write_events, testing::ElementsAre("transferred 4", "idle"));

  // The peer closes: the next read ends with zero bytes.
  read_events.clear();
  reader.read(data, sizeof data);
  closesocket(client);
  step_until([&] { return !read_events.empty(); });
  EXPECT_THAT(read_events, testing::ElementsAre("end"));
}

// The ordinary clean-up of a connection: its socket closed first, then its request deleted while
// a read is still out. The next request made lands in the freed block and started nothing: no
// completion may reach it, and the failed cancel is logged once.
TEST_F(llio_fixture, a_request_deleted_after_its_socket_was_closed_gets_no_later_completion) {
  qvell_test::loopback_listener listener;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    const SOCKET client = listener.connect_client();
    ASSERT_NE(client, INVALID_SOCKET);
    const SOCKET server = accept(listener.socket, nullptr, nullptr);
    ASSERT_NE(server, INVALID_SOCKET);
    std::vector<std::string> gone_events;
    auto* request = new recording_request(core, reinterpret_cast<HANDLE>(server), gone_events);
    char buffer[16];
    request->read(buffer, sizeof buffer);
    logger->take();
    closesocket(server);
    delete request;

    std::vector<std::string> later_events;
    auto* later = new recording_request(core, INVALID_HANDLE_VALUE, later_events);
    settle();
    for (int i = 0; i < 5; ++i) core.process(1);
    EXPECT_TRUE(later_events.empty()) << later_events.front();
    EXPECT_TRUE(later->idle());
    delete later;
    const std::string logged = logger->take();
    const size_t first = logged.find("Couldn't cancel I/O");
    if (first != std::string::npos) {
      EXPECT_EQ(logged.find("Couldn't cancel I/O", first + 1), std::string::npos) << logged;
    }
    closesocket(client);
  }
}

TEST_F(llio_fixture, accept_with_data_keeps_the_address_areas_at_the_end) {
  qvell_test::loopback_listener listener;
  recording_server server(core, listener.socket, events);
  char buffer[64 + 5];
  EXPECT_THROW(server.accept(buffer, 63, false), std::invalid_argument);
  server.accept(buffer, sizeof buffer, true);
  const SOCKET client = listener.connect_client();
  ASSERT_EQ(send(client, "hello", 5, 0), 5);
  step_until([&] { return !events.empty(); });
  EXPECT_THAT(events, testing::ElementsAre("accepted 5", "idle"));
  EXPECT_EQ(std::string(buffer, 5), "hello");
  closesocket(client);
}

namespace {

// Runs the core on this thread while `work` runs on another. A hang ends the test program
// after the limit with a failure, since the hung thread cannot be joined.
void run_core_while(qvell::asyncore& core, const std::function<void()>& work, DWORD limit_ms) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    done = true;
  });
  const DWORD start = GetTickCount();
  while (!done) {
    core.process(10);
    if (GetTickCount() - start > limit_ms) {
      ADD_FAILURE() << "the other thread still runs after " << limit_ms << " ms";
      std::fflush(stdout);
      TerminateProcess(GetCurrentProcess(), 3);
    }
  }
  worker.join();
}

}  // namespace

// The core's thread dispatches the cancelled read's completion and resets the port's event;
// the deleting thread must learn of it from the completion, not from a wait of its own.
TEST_F(llio_fixture, a_request_deleted_on_another_thread_while_the_core_runs_ends) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    qvell_test::pipe_pair pipe;
    ASSERT_TRUE(pipe.ok());
    std::vector<std::string> gone_events;
    auto* request = new recording_request(core, pipe.server, gone_events);
    char buffer[16];
    request->read(buffer, sizeof buffer);
    core.process(0);
    run_core_while(core, [&] {
      // Every other round the data races the deletion.
      if (round % 2) pipe.send("late");
      delete request;
    }, 10000);
    settle();
  }
}

// One handle used by requests of two cores: the second core's port would never see its
// completions.
TEST_F(llio_fixture, a_handle_bound_to_another_port_is_refused_by_name) {
  qvell_test::pipe_pair pipe;
  ASSERT_TRUE(pipe.ok());
  recording_request first(core, pipe.server, events);
  recording_request again(core, pipe.server, events);  // the same port: fine
  qvell::asyncore other_core(logger);
  try {
    recording_request elsewhere(other_core, pipe.server, events);
    FAIL() << "bound to a second port";
  } catch (const qvell::osutil::win32::win32_error& e) {
    std::ostringstream name;
    name << std::hex << reinterpret_cast<std::uintptr_t>(pipe.server);
    EXPECT_THAT(e.what(), testing::StartsWith("Couldn't bind file to completion port: Handle 0x" +
                                              name.str() +
                                              " is bound to another completion port"));
  }
  // A port the library did not make.
  qvell_test::pipe_pair foreign_pipe;
  const HANDLE foreign_port = CreateIoCompletionPort(foreign_pipe.server, nullptr, 7, 0);
  ASSERT_NE(foreign_port, nullptr);
  EXPECT_THROW(recording_request(core, foreign_pipe.server, events),
               qvell::osutil::win32::win32_error);
  CloseHandle(foreign_port);
}
