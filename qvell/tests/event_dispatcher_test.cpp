/*
 * Tests event_dispatcher, whose process step waits on the handles of its registered waitable
 * objects and on the thread's message queue. Objects register when constructed and leave when
 * destroyed. A step does one of four things: it hands one signalled object to signalled(), pumps
 * messages, runs queued APCs, or times out. It returns true unless it timed out. The tests cover
 * handing-over order, removal, the 63-object limit, WM_QUIT, failed waits, notify events and
 * handler exceptions.
 */
#include "qvell/event_dispatcher.h"

#include "async_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <vector>

namespace {

using qvell_test::memory_logger;

// A manual-reset event that records its name when the dispatcher hands it over.
struct recording_event : qvell::waitable_object {
  recording_event(qvell::event_dispatcher& d, const std::string& name,
                  std::vector<std::string>& log)
      : waitable_object(d, CreateEventA(nullptr, TRUE, FALSE, nullptr)), name(name), log(log) {}
  ~recording_event() override { CloseHandle(handle_); }
  void set() { SetEvent(handle_); }
  // Resetting first keeps the manual-reset event from being handed over again on the next step.
  void signalled() override {
    ResetEvent(handle_);
    log.push_back(name);
  }
  std::string name;
  std::vector<std::string>& log;
};

struct recording_dispatcher : qvell::event_dispatcher {
  using event_dispatcher::event_dispatcher;
  // Records each message id instead of handling it, so a test can see what one step pumped.
  void process_message(MSG& msg) override { messages.push_back(msg.message); }
  std::vector<UINT> messages;
};

struct dispatcher_fixture : testing::Test {
  boost::shared_ptr<memory_logger> logger = boost::make_shared<memory_logger>(95);
  recording_dispatcher dispatcher{logger};
  std::vector<std::string> handled;
};

// The APC's argument is the address of a bool, set to true when the APC runs.
void CALLBACK note_apc(ULONG_PTR flag) { *reinterpret_cast<bool*>(flag) = true; }

}  // namespace

TEST_F(dispatcher_fixture, the_earlier_registered_of_two_signalled_objects_goes_first) {
  recording_event first(dispatcher, "first", handled);
  recording_event second(dispatcher, "second", handled);
  // second is signalled before first, yet first, registered earlier, is handed over first: the
  // order follows registration, not signalling.
  second.set();
  first.set();
  EXPECT_TRUE(dispatcher.process(0));
  EXPECT_THAT(handled, testing::ElementsAre("first"));
  EXPECT_TRUE(dispatcher.process(0));
  EXPECT_THAT(handled, testing::ElementsAre("first", "second"));
  EXPECT_FALSE(dispatcher.process(0));  // a time-out dispatches nothing
  EXPECT_EQ(handled.size(), 2u);
}

TEST_F(dispatcher_fixture, unregistering_keeps_handles_and_objects_paired) {
  recording_event a(dispatcher, "a", handled);
  std::unique_ptr<recording_event> b(new recording_event(dispatcher, "b", handled));
  recording_event c(dispatcher, "c", handled);
  // Removing b from the middle shifts c down; c and then a are still reported by name, so the
  // handle list and the object list shift together.
  b.reset();
  c.set();
  EXPECT_TRUE(dispatcher.process(0));
  a.set();
  EXPECT_TRUE(dispatcher.process(0));
  EXPECT_THAT(handled, testing::ElementsAre("c", "a"));
}

// A copy would keep pointers to objects that unregister from the original only.
TEST(event_dispatcher, cannot_be_copied) {
  EXPECT_FALSE(std::is_copy_constructible<qvell::event_dispatcher>::value);
  EXPECT_FALSE(std::is_copy_assignable<qvell::event_dispatcher>::value);
}

// One wait takes at most 63 handles beside the message queue: the object past that is refused
// when it is made, and the others go on being served.
TEST_F(dispatcher_fixture, the_object_past_the_waits_limit_is_refused_when_made) {
  std::vector<std::unique_ptr<recording_event>> objects;
  for (size_t i = 0; i < qvell::event_dispatcher::max_objects; ++i)
    objects.emplace_back(new recording_event(dispatcher, std::to_string(i), handled));
  // 63 objects plus the message queue make 64 handles in one wait.
  EXPECT_EQ(size_t(qvell::event_dispatcher::max_objects), 63u);
  try {
    // Constructing the 64th object throws std::length_error, so it never registers.
    qvell::notify_event one_too_many(dispatcher);
    FAIL() << "a 64th object was accepted";
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(),
                 "Can't register another waitable object: an event dispatcher waits on at most "
                 "63 objects");
  }
  // The object registered last, at the limit, is still served.
  objects.back()->set();
  EXPECT_TRUE(dispatcher.process(0));
  EXPECT_THAT(handled, testing::ElementsAre("62"));
  // Room again once one is gone.
  objects.front().reset();
  qvell::notify_event now_fits(dispatcher);
  now_fits.set();
  EXPECT_TRUE(dispatcher.process(0));
  EXPECT_FALSE(dispatcher.process(0));
}

TEST_F(dispatcher_fixture, pumps_the_queue_and_notes_wm_quit_without_dropping_later_messages) {
  recording_event a(dispatcher, "a", handled);
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // gives the thread its message queue
  const DWORD thread = GetCurrentThreadId();
  ASSERT_TRUE(PostThreadMessageA(thread, WM_USER, 0, 0));
  ASSERT_TRUE(PostThreadMessageA(thread, WM_QUIT, 0, 0));
  ASSERT_TRUE(PostThreadMessageA(thread, WM_USER + 1, 0, 0));
  EXPECT_FALSE(dispatcher.quit_signalled());
  // One step with a 1000 ms limit handles all three messages, including the one posted after
  // WM_QUIT; the quit flag rises and one log line names WM_QUIT.
  EXPECT_TRUE(dispatcher.process(1000));
  EXPECT_THAT(dispatcher.messages, testing::ElementsAre(WM_USER, WM_QUIT, WM_USER + 1));
  EXPECT_TRUE(dispatcher.quit_signalled());
  EXPECT_EQ(logger->take(), "Got a WM_QUIT message.\n");
  EXPECT_TRUE(handled.empty());
}

TEST_F(dispatcher_fixture, an_asynchronous_procedure_call_ends_the_wait_as_handled) {
  recording_event a(dispatcher, "a", handled);
  bool ran = false;
  ASSERT_TRUE(QueueUserAPC(note_apc, GetCurrentThread(), reinterpret_cast<ULONG_PTR>(&ran)));
  // APCs run only in an alertable wait, so note_apc running inside this step shows the dispatcher
  // waits alertably; the step returns true without handing over any object.
  EXPECT_TRUE(dispatcher.process(5000));
  EXPECT_TRUE(ran);
  EXPECT_TRUE(handled.empty());
}

TEST_F(dispatcher_fixture, a_failed_wait_throws_with_the_error_text) {
  // The handle is closed before the object registers it, so the wait fails and process throws
  // std::runtime_error, whose text begins with the Win32 error code in hex.
  HANDLE closed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  CloseHandle(closed);
  struct dead_object : qvell::waitable_object {
    using waitable_object::waitable_object;
    void signalled() override {}
  } dead(dispatcher, closed);
  try {
    dispatcher.process(0);
    FAIL() << "nothing thrown";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), testing::StartsWith("Wait failed: (0x00000006) "));
  }
}

TEST_F(dispatcher_fixture, a_notify_event_only_wakes_the_wait) {
  // A notify_event only ends the wait: its step returns true, the event is no longer set
  // afterwards, and so the next step times out.
  qvell::notify_event notify(dispatcher);
  notify.set();
  EXPECT_TRUE(dispatcher.process(0));
  EXPECT_EQ(WaitForSingleObject(notify.get_handle(), 0), DWORD(WAIT_TIMEOUT));
  EXPECT_FALSE(dispatcher.process(0));
}

TEST_F(dispatcher_fixture, an_exception_from_a_handler_passes_out) {
  // Created already signalled, so the first step hands it over and the exception from signalled()
  // leaves process.
  struct throwing_object : qvell::waitable_object {
    throwing_object(qvell::event_dispatcher& d)
        : waitable_object(d, CreateEventA(nullptr, TRUE, TRUE, nullptr)) {}
    ~throwing_object() override { CloseHandle(handle_); }
    void signalled() override { throw std::logic_error("handler failed"); }
  } thrower(dispatcher);
  EXPECT_THROW(dispatcher.process(0), std::logic_error);
}
