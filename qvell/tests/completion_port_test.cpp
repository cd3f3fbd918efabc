/*
 * Drives an asyncore's completion port against real files, pipes and sockets. The tests cover
 * reads and writes at offsets, end of data, and a failure delivered later through the port. They
 * also cover cancelling one transfer through its disposable handle, aborts on shutdown, refusal
 * after close, a limit per step and an accept. Each request is made with the core, an OS handle
 * and collecting_target; when the port finishes it, transfer_completed takes the raw request back
 * and records its error code and byte count. wait_for runs process steps until enough completions
 * have arrived.
 */
#include "qvell/completion_port.h"

#include "async_test_support.h"
#include "qvell/asyncore.h"
#include "qvell/asyncore_state.h"
#include "qvell/transfer_request.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <mswsock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using qvell_test::memory_logger;

// One finished transfer as reported: error is the Win32 code, 0 on success, and bytes is the count
// moved.
struct completion {
  std::unique_ptr<qvell::transfer_request> request;
  unsigned long error;
  unsigned long bytes;
};

struct collecting_target : qvell::transfer_target {
  void transfer_completed(qvell::transfer_request* request, unsigned long error,
                          unsigned long bytes) override {
    // The target takes ownership of each request it is handed, so requests are freed with done.
    done.push_back(completion{std::unique_ptr<qvell::transfer_request>(request), error, bytes});
  }
  std::vector<completion> done;
};

struct port_fixture : testing::Test {
  boost::shared_ptr<memory_logger> logger = boost::make_shared<memory_logger>(80);
  boost::shared_ptr<qvell::asyncore> core = boost::make_shared<qvell::asyncore>(logger);
  boost::shared_ptr<collecting_target> target = boost::make_shared<collecting_target>();
  // The reference points into core; a test that resets core must not use port afterwards.
  qvell::completion_port_interface& port = core->get_completion_port();

  std::unique_ptr<qvell::transfer_request> request(HANDLE file, DWORD offset = 0) {
    std::unique_ptr<qvell::transfer_request> r(new qvell::transfer_request(core, file, target));
    // Offset sets the file position the transfer starts at.
    r->Offset = offset;
    return r;
  }
  void wait_for(std::size_t count) {
    // Up to 100 steps of 100 ms; the assert demands the exact count, so an unexpected extra
    // completion fails too.
    for (int i = 0; i < 100 && target->done.size() < count; ++i) core->process(100);
    ASSERT_EQ(target->done.size(), count);
  }
};

}  // namespace

// The 64-byte read of the 11-byte file completes with 11 bytes. Writing world at offset 7 replaces
// port, since "hello, " takes 7 bytes, giving hello, world. A read at offset 100, past the end,
// completes with ERROR_HANDLE_EOF and no bytes, and no transfer stays pending.
TEST_F(port_fixture, reads_and_writes_a_file_and_reports_the_end_of_data) {
  qvell_test::temp_file file("hello, port");
  HANDLE h = file.open(GENERIC_READ | GENERIC_WRITE);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  char buffer[64] = {};
  qvell::disposable_ptr handle;
  // handle receives the disposable for this transfer; later calls overwrite it with their own.
  port.read(handle, request(h), buffer, sizeof buffer);
  ASSERT_TRUE(handle);
  wait_for(1);
  EXPECT_EQ(target->done[0].error, 0u);
  EXPECT_EQ(std::string(buffer, target->done[0].bytes), "hello, port");

  port.write(handle, request(h, 7), "world", 5);
  wait_for(2);
  EXPECT_EQ(target->done[1].error, 0u);
  EXPECT_EQ(target->done[1].bytes, 5u);

  port.read(handle, request(h, 100), buffer, sizeof buffer);
  wait_for(3);
  EXPECT_EQ(target->done[2].error, DWORD(ERROR_HANDLE_EOF));
  EXPECT_EQ(target->done[2].bytes, 0u);
  EXPECT_EQ(core->get_state().port().pending_transfers(), 0u);
  CloseHandle(h);
  EXPECT_EQ(file.read(), "hello, world");
}

// The write on a read-only handle fails, yet the target hears of it only through a later process
// step, with ERROR_ACCESS_DENIED. The disposable's file() is INVALID_HANDLE_VALUE for a transfer
// that never started, and disposing it does not stop the report.
TEST_F(port_fixture, a_write_on_a_read_only_handle_reports_access_denied_through_the_port) {
  qvell_test::temp_file file("read only");
  HANDLE h = file.open(GENERIC_READ);
  qvell::disposable_ptr handle;
  port.write(handle, request(h), "x", 1);
  EXPECT_TRUE(target->done.empty());  // delivered by the port, not at once
  const auto* disposable = dynamic_cast<qvell::disposable_transfer*>(handle.get());
  ASSERT_NE(disposable, nullptr);
  EXPECT_EQ(disposable->file(), INVALID_HANDLE_VALUE);
  handle->dispose();
  wait_for(1);
  EXPECT_EQ(target->done[0].error, DWORD(ERROR_ACCESS_DENIED));
  EXPECT_EQ(target->done[0].bytes, 0u);
  CloseHandle(h);
  EXPECT_EQ(file.read(), "read only");
}

// Two reads wait on the same pipe handle. Disposing the first completes it with
// ERROR_OPERATION_ABORTED and leaves the second pending, and the second then receives the data.
TEST_F(port_fixture, disposing_cancels_that_transfer_only) {
  qvell_test::pipe_pair pipe;
  ASSERT_TRUE(pipe.ok());
  char first[16] = {};
  char second[16] = {};
  qvell::disposable_ptr first_handle;
  qvell::disposable_ptr second_handle;
  port.read(first_handle, request(pipe.server), first, sizeof first);
  port.read(second_handle, request(pipe.server), second, sizeof second);
  EXPECT_EQ(core->get_state().port().pending_transfers(), 2u);
  first_handle->dispose();
  wait_for(1);
  EXPECT_EQ(target->done[0].error, DWORD(ERROR_OPERATION_ABORTED));
  EXPECT_EQ(core->get_state().port().pending_transfers(), 1u);
  pipe.send("data");
  wait_for(2);
  EXPECT_EQ(target->done[1].error, 0u);
  EXPECT_EQ(std::string(second, target->done[1].bytes), "data");
  first_handle->dispose();  // long done: nothing left to cancel
  second_handle->dispose();
}

// Destroying asyncore with two reads pending on one pipe handle blocks until both have completed
// as aborted, and the log counts them down from 2 to 0 before reset returns.
TEST_F(port_fixture, shutdown_waits_for_every_request_on_a_handle) {
  qvell_test::pipe_pair pipe;
  ASSERT_TRUE(pipe.ok());
  char a[8];
  char b[8];
  qvell::disposable_ptr ha;
  qvell::disposable_ptr hb;
  port.read(ha, request(pipe.server), a, sizeof a);
  port.read(hb, request(pipe.server), b, sizeof b);
  core.reset();
  ASSERT_EQ(target->done.size(), 2u);
  EXPECT_EQ(target->done[0].error, DWORD(ERROR_OPERATION_ABORTED));
  EXPECT_EQ(target->done[1].error, DWORD(ERROR_OPERATION_ABORTED));
  const std::string text = logger->take();
  EXPECT_THAT(text, testing::StartsWith("Shutting down asyncore.\n"
                                        "Waiting for 2 asynchronous operations to end.\n"));
  EXPECT_THAT(text, testing::EndsWith("Waiting for 0 asynchronous operations to end.\n"));
}

// After the port is closed, a new read does not start, as its handle's invalid file shows; after
// one completion, no transfer is left pending.
TEST_F(port_fixture, after_shutdown_starts_new_transfers_are_refused) {
  qvell_test::pipe_pair pipe;
  char buffer[8];
  qvell::disposable_ptr handle;
  port.read(handle, request(pipe.server), buffer, sizeof buffer);
  core->get_state().port().close();
  port.read(handle, request(pipe.server), buffer, sizeof buffer);
  EXPECT_EQ(dynamic_cast<qvell::disposable_transfer&>(*handle).file(), INVALID_HANDLE_VALUE);
  wait_for(1);
  EXPECT_EQ(core->get_state().port().pending_transfers(), 0u);
}

TEST_F(port_fixture, one_drain_dispatches_a_batch_and_leaves_the_rest_for_the_next_step) {
  qvell_test::temp_file file("0123456789");
  HANDLE h = file.open(GENERIC_READ);
  const int reads = 100;
  std::vector<char> buffers(reads);
  qvell::disposable_ptr handle;
  // A hundred one-byte reads cycle through offsets 0 to 9, so buffer i must hold the digit i % 10;
  // for example, read 37 reads offset 7 and gets '7'.
  for (int i = 0; i < reads; ++i) port.read(handle, request(h, i % 10), &buffers[i], 1);
  qvell::completion_port& concrete = core->get_state().port();
  for (int i = 0; i < 100 && concrete.pending_transfers() > 0; ++i) {
    const std::size_t before = target->done.size();
    core->process(100);
    // The port's event stays set while completions wait, so each step takes one batch.
    EXPECT_LE(target->done.size() - before, 64u);
  }
  ASSERT_EQ(target->done.size(), std::size_t(reads));
  for (int i = 0; i < reads; ++i) EXPECT_EQ(buffers[i], char('0' + i % 10));
  CloseHandle(h);
}

TEST_F(port_fixture, accepts_a_loopback_connection) {
  qvell_test::loopback_listener listener;
  SOCKET accepted = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  // addresses holds the local and remote address areas, each the size of sockaddr_in plus 16
  // bytes, as AcceptEx needs.
  char addresses[2 * (sizeof(sockaddr_in) + 16)];
  qvell::disposable_ptr handle;
  port.accept(handle, request(reinterpret_cast<HANDLE>(listener.socket)), accepted, addresses);
  const SOCKET client = listener.connect_client();
  ASSERT_NE(client, INVALID_SOCKET);
  wait_for(1);
  EXPECT_EQ(target->done[0].error, 0u);
  EXPECT_EQ(target->done[0].bytes, 0u);
  SOCKET listening = listener.socket;
  // SO_UPDATE_ACCEPT_CONTEXT gives the accepted socket the listening socket's context, which a
  // socket accepted this way needs before ordinary calls work on it; the ping then shows the
  // connection carries data.
  setsockopt(accepted, SOL_SOCKET, SO_UPDATE_ACCEPT_CONTEXT, reinterpret_cast<char*>(&listening),
             sizeof listening);
  ASSERT_EQ(send(client, "ping", 4, 0), 4);
  EXPECT_EQ(qvell_test::receive_exactly(accepted, 4), "ping");
  closesocket(client);
  closesocket(accepted);
}
