/*
 * Checks the asyncore task loop. Each process step runs one due scheduled task ahead of queued
 * work. A task submitted from another thread wakes a waiting step, and run() stops after the step
 * that called stop. Empty functions are refused with log lines, and so is work submitted after
 * stop. A main-thread task's exception reaches the caller, while a pool task's exception is
 * reported on std::cerr. The fixture makes a manual clock the current time source, so scheduled
 * tasks fall due only when a test advances it, and gives asyncore a memory logger whose captured
 * text the tests compare.
 */
#include "qvell/asyncore.h"

#include "async_test_support.h"
#include "qvell/asyncore_state.h"
#include "qvell/event_dispatcher.h"
#include "qvell/logging/line_logger.h"
#include "recording_target.h"
#include "qvell/time_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using qvell::make_xtime;
using qvell::milliseconds;
using qvell_test::memory_logger;

// Members are built in declaration order and destroyed in reverse. So clock_scope is installed
// before core exists, and core is destroyed first, which means asyncore's shutdown still logs to
// logger and reads the manual clock.
struct core_fixture : testing::Test {
  boost::shared_ptr<qvell::manual_time_source> clock =
      boost::make_shared<qvell::manual_time_source>(make_xtime(1700000000, 0), milliseconds(1));
  qvell::scoped_time_source clock_scope{clock};
  boost::shared_ptr<memory_logger> logger = boost::make_shared<memory_logger>(50);
  // A unique_ptr lets a test reset core to run asyncore's destructor mid-test and then inspect
  // what shutdown logged.
  std::unique_ptr<qvell::asyncore> core{new qvell::asyncore(logger)};
  std::vector<std::string> ran;

  // The task captures this, so it appends to the fixture's ran on whichever thread core runs it;
  // in these tests that is the test thread inside process.
  boost::function<void()> note(const std::string& name) {
    return [this, name] { ran.push_back(name); };
  }
  // Steps until nothing is left to do at once.
  void settle() {
    // process(0) polls without blocking and returns false when a step found nothing to do; the
    // 100-step cap keeps a task that re-queues itself from hanging the test.
    for (int i = 0; i < 100 && core->process(0); ++i) {
    }
  }
};

struct end_observer : qvell::lifespan_observer {
  void end_of_life() override { ++ended; }
  int ended = 0;
};

}  // namespace

TEST_F(core_fixture, due_scheduled_tasks_go_before_queued_ones_and_wait_for_their_time) {
  // Five tasks are added: now due at 0 ms, b and c at 10, late at 30, and one queued after them.
  // Because a step runs a single task, the first process(0) shows a due scheduled task is taken
  // before the queued one.
  core->run_later(note("late"), "late", 30);
  core->run_later(note("b"), "b", 10);
  core->run_later(note("c"), "c", 10);
  core->run_later(note("now"), "now", 0);
  core->run_on_main_thread(note("queued"), "queued");
  EXPECT_TRUE(core->process(0));
  EXPECT_THAT(ran, testing::ElementsAre("now"));
  settle();
  EXPECT_THAT(ran, testing::ElementsAre("now", "queued"));
  // At 9 ms neither b nor c, both due at 10, has run, however many steps settle takes.
  clock->advance(milliseconds(9));
  settle();
  EXPECT_EQ(ran.size(), 2u);
  clock->advance(milliseconds(1));
  // At 10 ms both are due and each step runs one; the second step returning true shows the first
  // did not run both.
  EXPECT_TRUE(core->process(0));
  EXPECT_TRUE(core->process(0));
  // Equal due times leave the order of b and c open.
  EXPECT_THAT(ran, testing::UnorderedElementsAre("now", "queued", "b", "c"));
  settle();
  // 10 + 20 = 30 ms brings late due, and it runs last.
  clock->advance(milliseconds(20));
  settle();
  EXPECT_EQ(ran.back(), "late");
  EXPECT_EQ(ran.size(), 5u);
}

TEST_F(core_fixture, a_task_from_another_thread_wakes_the_waiting_main_thread) {
  // The producer sleeps 50 ms before submitting, so the main thread is already blocked inside
  // process(10000) when the task arrives.
  std::thread producer([this] {
    Sleep(50);
    core->run_on_main_thread(note("from thread"), "from thread");
  });
  // The wait would last ten seconds without the notify event.
  const DWORD before = GetTickCount();
  // The step ends once the submission wakes it; the task itself may run here or in the settle
  // after join, so ran is checked only after both.
  EXPECT_TRUE(core->process(10000));
  producer.join();
  settle();
  EXPECT_THAT(ran, testing::ElementsAre("from thread"));
  // 5000 ms leaves room for a slow machine while still being half the ten-second wait the step
  // would otherwise take.
  EXPECT_LT(GetTickCount() - before, 5000u);
}

TEST_F(core_fixture, run_stops_after_the_step_that_called_stop) {
  // Three plain tasks, a stop task and after are queued in that order. run() keeps stepping until
  // a step has called stop, so after stays queued; the second run() runs it first and then stops
  // at the new stop task, showing queue order holds across runs.
  for (int i = 0; i < 3; ++i) core->run_on_main_thread(note("t" + std::to_string(i)), "t");
  core->run_on_main_thread([this] { core->stop(); }, "stop");
  core->run_on_main_thread(note("after"), "after");
  core->run();
  EXPECT_THAT(ran, testing::ElementsAre("t0", "t1", "t2"));
  core->run_on_main_thread([this] { core->stop(); }, "stop");
  core->run();
  EXPECT_THAT(ran, testing::ElementsAre("t0", "t1", "t2", "after"));
}

TEST_F(core_fixture, empty_functions_are_logged_and_dropped) {
  // Both entry points reject an empty boost::function with the same three-line message ending in
  // the task name. They queue nothing, so the next step finds no work.
  core->run_on_main_thread(boost::function<void()>(), "nothing");
  core->run_later(boost::function<void()>(), "later", 0);
  const std::string refusal = "add_task() received an invalid function object\n"
                              "task will not be added to the task list\n"
                              "task name = ";
  EXPECT_EQ(logger->take(), refusal + "nothing\n" + refusal + "later\n");
  EXPECT_FALSE(core->process(0));
}

TEST_F(core_fixture, after_stop_new_scheduled_and_pool_work_is_refused) {
  // accepted is raised so the refusal line is recorded. After stop, run_later is refused with a
  // log line and run_in_thread_pool starts nothing, since outstanding stays 0, while
  // run_on_main_thread still queues work that the next steps run.
  logger->accepted = 95;
  core->stop();
  core->run_later(note("refused"), "refused", 0);
  EXPECT_EQ(logger->take(), "Can't schedule task refused to asyncore, it's shutting down.\n");
  core->run_in_thread_pool([this] { ran.push_back("pool"); });
  EXPECT_EQ(core->get_state().outstanding(), 0);
  core->run_on_main_thread(note("queued"), "queued");  // still accepted
  settle();
  EXPECT_THAT(ran, testing::ElementsAre("queued"));
}

TEST_F(core_fixture, a_throwing_task_reaches_the_caller_and_is_gone) {
  core->run_on_main_thread([] { throw std::runtime_error("task failed"); }, "thrower");
  core->run_on_main_thread(note("next"), "next");
  // The exception passes out of process(0), but the thrower is already off the queue, so the
  // settle afterwards runs only next and never rethrows.
  EXPECT_THROW(core->process(0), std::runtime_error);
  settle();
  EXPECT_THAT(ran, testing::ElementsAre("next"));
}

TEST_F(core_fixture, thread_pool_exceptions_are_reported_and_cleaned_up) {
  std::ostringstream captured;
  // cerr's buffer is swapped for captured and put back before the checks, so the pool's reports
  // land in the string.
  std::streambuf* const saved = std::cerr.rdbuf(captured.rdbuf());
  std::atomic<int> calls{0};
  core->run_in_thread_pool([&] {
    ++calls;
    throw std::invalid_argument("bad pool input");
  });
  // One at a time: the captured stream is a plain string buffer, not made for two writers.
  for (int i = 0; i < 200 && core->get_state().outstanding() > 0; ++i) core->process(50);
  // A thrown int carries no message, so its report shows What: unknown.
  core->run_in_thread_pool([&] { ++calls; throw 42; });
  core->run_in_thread_pool([&] { ++calls; });
  // Read straight after submission, the count includes both tasks; the loops below call process
  // until it falls to 0, at most 200 steps of 50 ms.
  EXPECT_EQ(core->get_state().outstanding(), 2);
  for (int i = 0; i < 200 && core->get_state().outstanding() > 0; ++i) core->process(50);
  std::cerr.rdbuf(saved);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(core->get_state().outstanding(), 0);
  EXPECT_THAT(captured.str(),
              testing::HasSubstr("Uncaught threadpool task exception:\n  What: bad pool input\n"
                                 "  Exception type: std::invalid_argument\n"));
  EXPECT_THAT(captured.str(), testing::HasSubstr("  What: unknown\n"));
}

// The report of a throwing pool task goes to std::cerr from a pool thread; with the streams
// taken over by a logger, many at once must neither corrupt the logger nor merge lines.
TEST_F(core_fixture, pool_reports_reach_taken_over_streams_as_whole_lines) {
  // Each line the taken-over streams receive reaches target as one recorded text, so a torn or
  // merged line shows up as a text matching none of the three forms.
  auto target = boost::make_shared<qvell_test::recording_target>();
  qvell::line_logger_ptr taker(new qvell::line_logger("app"));
  taker->set_log_target(target);
  taker->hijack_standard_streams();
  const int tasks = 500;
  for (int i = 0; i < tasks; ++i)
    core->run_in_thread_pool([] { throw std::invalid_argument("bad pool input"); });
  for (int i = 0; i < 2000 && core->get_state().outstanding() > 0; ++i) core->process(50);
  // The streams are handed back before target is read.
  taker->free_hijacked_streams();
  EXPECT_EQ(core->get_state().outstanding(), 0);
  const std::vector<std::string> texts = target->texts();
  // Every report is three lines (heading, What and Exception type), so 500 tasks give exactly 1500
  // texts.
  ASSERT_EQ(texts.size(), size_t(3 * tasks));
  int heads = 0, whats = 0, types = 0;
  for (const std::string& text : texts) {
    if (text == "Uncaught threadpool task exception:") ++heads;
    else if (text == "  What: bad pool input") ++whats;
    else if (text == "  Exception type: std::invalid_argument") ++types;
    else ADD_FAILURE() << "a merged or broken line: " << text;
  }
  EXPECT_EQ(heads, tasks);
  EXPECT_EQ(whats, tasks);
  EXPECT_EQ(types, tasks);
}

TEST_F(core_fixture, run_later_on_main_thread_schedules_from_another_thread) {
  // The request is made on a second thread and joined, so it is registered before the first
  // settle. The 5 ms delay counts on the manual clock, so the task runs only once the clock has
  // moved by 5 ms.
  std::thread([this] { core->run_later_on_main_thread(note("x"), "x", 5); }).join();
  settle();
  EXPECT_TRUE(ran.empty());
  clock->advance(milliseconds(5));
  settle();
  EXPECT_THAT(ran, testing::ElementsAre("x"));
}

TEST_F(core_fixture, trace_lines_name_tasks_and_due_times) {
  // At 95 the logger keeps trace lines: the run of a queued task, a scheduled task's due time (the
  // clock's start plus the 1500 ms delay) and each pop of the scheduled queue. The first trace
  // line begins with +++ and the clock's start time.
  logger->accepted = 95;
  core->run_on_main_thread(note("q"), "q");
  core->run_later(note("s"), "s", 1500);
  settle();
  clock->advance(milliseconds(1500));
  settle();
  const std::string text = logger->take();
  EXPECT_THAT(text, testing::HasSubstr("Running task: q\n"));
  EXPECT_THAT(text, testing::HasSubstr(": Scheduling task s to run at 2023-11-14T22:13:21,500000Z\n"));
  EXPECT_THAT(text, testing::StartsWith("+++ 2023-11-14T22:13:20,"));
  EXPECT_THAT(text, testing::HasSubstr("Popped scheduled task queue.\n"));
  EXPECT_THAT(ran, testing::ElementsAre("q", "s"));
}

TEST_F(core_fixture, construction_traces_and_handles_share_the_state) {
  // A separate asyncore with a tracing logger logs its creation lines. A handle from
  // get_shared_ptr shares the owner's dispatcher and lifespan. When the owner leaves scope, the
  // observer is told once and released, the handle's lifespan becomes null, and the end of all
  // operations is logged.
  const boost::shared_ptr<memory_logger> tracing = boost::make_shared<memory_logger>(95);
  boost::shared_ptr<qvell::asyncore> handle;
  end_observer observer;
  {
    qvell::asyncore owner(tracing);
    EXPECT_EQ(tracing->take(), "CREATED ASYNCORE STATE\nConstructing asyncore.\n");
    handle = owner.get_shared_ptr();
    EXPECT_EQ(&handle->get_event_dispatcher(), &owner.get_event_dispatcher());
    EXPECT_EQ(handle->get_lifespan(), owner.get_lifespan());
    ASSERT_NE(owner.get_lifespan(), nullptr);
    observer.observe(owner.get_lifespan());
    EXPECT_FALSE(owner.get_weak_ptr().expired());
  }
  EXPECT_EQ(observer.ended, 1);
  EXPECT_FALSE(observer.observing());
  EXPECT_EQ(handle->get_lifespan(), nullptr);
  EXPECT_THAT(tracing->take(), testing::HasSubstr("All asynchronous operations have ended.\n"));
}

TEST_F(core_fixture, quit_signalled_reports_the_dispatchers_flag) {
  MSG msg;
  // PeekMessageA with PM_NOREMOVE gives the thread a message queue before PostQuitMessage posts to
  // it. Up to ten steps of 100 ms let the dispatcher see WM_QUIT.
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  PostQuitMessage(0);
  for (int i = 0; i < 10 && !core->quit_signalled(); ++i) core->process(100);
  EXPECT_TRUE(core->quit_signalled());
}

TEST_F(core_fixture, shutdown_with_nothing_pending_writes_no_waiting_line) {
  // At 80 only the shutdown line is kept. Resetting core destroys asyncore while a task is still
  // 10 ms from due: it never runs, and with no asynchronous operation pending no Waiting for line
  // is written.
  logger->accepted = 80;
  core->run_later(note("never"), "never", 10);
  core.reset();
  EXPECT_EQ(logger->take(), "Shutting down asyncore.\n");
  EXPECT_TRUE(ran.empty());
}
