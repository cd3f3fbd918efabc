/*
 * Holds the core's run-time state: an immediate task queue, a heap of timed tasks, the completion
 * port and a count of thread-pool tasks still outstanding. process_once does at most one unit of
 * work per call: a due timed task first, else a queued task, else a dispatcher wait no longer than
 * the time to the next due task. Pool work is counted before it is queued and uncounted by a
 * clean-up task posted back to the queue, which lets shutdown wait for it by stepping process_once
 * until no transfers or pool tasks remain.
 */
#include "qvell/asyncore_state.h"

#include "log_line.h"
#include "qvell/net/socket_error.h"
#include "qvell/osutil/win32/win32_error.h"

#include <boost/bind/bind.hpp>
#include <boost/core/demangle.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <typeinfo>

namespace qvell {

namespace {
const WORD winsock_version = MAKEWORD(2, 2);
const unsigned long shutdown_step_milliseconds = 1000;
const char winsock_failed[] = "Couldn't initialize Winsocks";
const char pool_failed[] = "run_in_thread_pool: QueueUserWorkItem";
const char pool_cleanup_name[] = "thread_task_deleter";

// The reversed comparison makes the std heap functions keep the earliest due task at the front.
bool due_later(const scheduled_task& a, const scheduled_task& b) { return a.due > b.due; }
}  // namespace

winsock_session::winsock_session() {
  WSADATA data;
  // WSAStartup returns its error directly; on failure the constructor throws, so no session exists
  // whose destructor would call WSACleanup unmatched.
  const int error = WSAStartup(winsock_version, &data);
  if (error != 0) throw net::socket_error(winsock_failed, error);
}

winsock_session::~winsock_session() { WSACleanup(); }

struct asyncore_state::pool_context {
  boost::shared_ptr<asyncore_state> state;  // keeps the state until the clean-up has run
  boost::function0<void> function;
};

asyncore_state::asyncore_state(const logger_ptr& logger)
    : dispatcher_(logger), logger_(logger), port_(dispatcher_, logger_), notify_(dispatcher_) {
  detail::log_line(logger_, log_trace, "CREATED ASYNCORE STATE\n");
}

asyncore_state::~asyncore_state() = default;

timer& asyncore_state::trace_timer() {
  // Made only on first trace use, because building a timer sleeps for its calibration.
  if (!timer_) timer_ = boost::make_shared<timer>();
  return *timer_;
}

bool asyncore_state::process_once(unsigned long milliseconds) {
  if (!scheduled_.empty()) {
    const unsigned long left = milliseconds_until(scheduled_.front().due);
    // milliseconds_until rounds to the nearest millisecond, so a task 0.4 ms away already counts
    // as due here.
    if (left == 0) {
      detail::log_line(logger_, log_trace, "Popped scheduled task queue.", "\n");
      // Copied before pop_heap, which moves the front element to the back, where pop_back destroys
      // it.
      const task work = scheduled_.front().work;
      std::pop_heap(scheduled_.begin(), scheduled_.end(), due_later);
      scheduled_.pop_back();
      work.function();
      return true;
    }
    // Caps the wait: with a 1000 ms step and the next task due in 250 ms, the dispatcher waits at
    // most 250 ms.
    if (left < milliseconds) milliseconds = left;
  }
  if (queue_.empty()) return dispatcher_.process(milliseconds);
  const task work = queue_.front();
  detail::log_line(logger_, log_trace, "Running task: ", work.name, "\n");
  queue_.pop_front();
  work.function();
  return true;
}

bool asyncore_state::refuse_empty(const task& t) {
  if (t.function) return false;
  detail::log_line(logger_, log_error, "add_task() received an invalid function object\n",
                   "task will not be added to the task list\n", "task name = ", t.name, "\n");
  return true;
}

void asyncore_state::post(const task& t) {
  if (refuse_empty(t)) return;
  queue_.push(t, [this] { notify_.set(); });
}

void asyncore_state::schedule(const task& t, unsigned long milliseconds) {
  if (refuse_empty(t)) return;
  if (stopping_) {
    detail::log_line(logger_, log_trace, "Can't schedule task ", t.name,
                     " to asyncore, it's shutting down.", "\n");
    return;
  }
  scheduled_task entry;
  entry.due = time_after(milliseconds);
  entry.work = t;
  scheduled_.push_back(entry);
  std::push_heap(scheduled_.begin(), scheduled_.end(), due_later);
  if (detail::logs(logger_, log_trace)) {
    std::ostream& out = logger_->stream(log_trace);
    out << "+++ ";
    write_iso_time(out, trace_timer().precise_now());
    out << ": Scheduling task " << t.name << " to run at ";
    write_iso_time(out, entry.due);
    out << "\n";
  }
  // Wakes a dispatcher wait that was sized for an older, later due time, so a new earlier task is
  // not overslept.
  notify_.set();
}

void asyncore_state::run_in_thread_pool(const boost::function0<void>& function) {
  if (stopping_) return;
  pool_context* context = new pool_context{shared_from_this(), function};
  // Counted before queueing, so shutdown never sees zero while the work is about to start; the
  // failure branch below undoes the count.
  ++outstanding_;
  if (!QueueUserWorkItem(&asyncore_state::run_pool_work, context, WT_EXECUTEDEFAULT)) {
    const DWORD error = GetLastError();
    --outstanding_;
    delete context;
    throw osutil::win32::win32_error(pool_failed, error);
  }
}

namespace {
// Pool threads report at once: each report leaves in one write, so that two never interleave.
void report_pool_exception(const std::string& what, const std::string& type) {
  const std::string report =
      "Uncaught threadpool task exception:\n  What: " + what + "\n  Exception type: " + type + "\n";
  std::cerr.write(report.data(), static_cast<std::streamsize>(report.size()));
  std::cerr.flush();
}
}  // namespace

unsigned long __stdcall asyncore_state::run_pool_work(void* argument) {
  pool_context* context = static_cast<pool_context*>(argument);
  try {
    context->function();
  } catch (const std::exception& e) {
    report_pool_exception(e.what(), boost::core::demangle(typeid(e).name()));
  } catch (...) {
    // Letting it escape would end the process and leave the task counted forever.
    report_pool_exception("unknown", "unknown");
  }
  // The raw pointer stays valid because the context holding the shared state lives until
  // finish_pool_work deletes it. post does not check stopping_, so the clean-up still reaches the
  // queue during shutdown.
  asyncore_state* state = context->state.get();
  task cleanup;
  cleanup.name = pool_cleanup_name;
  cleanup.function = boost::bind(&asyncore_state::finish_pool_work, state, context);
  state->post(cleanup);
  return 0;
}

void asyncore_state::finish_pool_work(pool_context* context) {
  delete context;
  --outstanding_;
}

void asyncore_state::shutdown() {
  // Set first, so that schedule and run_in_thread_pool refuse new work while the wait below keeps
  // running tasks.
  stopping_ = true;
  detail::log_line(logger_, log_shutdown, "Shutting down asyncore.\n");
  // Scheduled tasks are dropped unrun. Cancelled transfers still complete through the port and are
  // dispatched by the process_once steps below.
  port_.close();
  scheduled_.clear();
  // Transfers are waited for within the port's end limit: a completion the system never
  // queues must not hold the owner's destructor forever. Pool tasks are the user's own code,
  // which may still use what the core's owner keeps: they are waited for to the end.
  const DWORD start = GetTickCount();
  bool transfers_left = false;
  std::size_t previous = 0;
  for (;;) {
    // Once the limit has passed, transfers count as zero for the rest of the wait and only pool
    // tasks hold it. Example: two transfers and one pool task give 3; after the pool clean-up
    // runs, 2; once the limit passes, 0 and the loop ends.
    std::size_t transfers = transfers_left ? 0 : port_.pending_transfers();
    // The unsigned subtraction stays correct across the wrap of GetTickCount.
    if (transfers > 0 && GetTickCount() - start >= port_.end_limit()) {
      if (detail::logs(logger_, log_error)) {
        std::ostream& out = logger_->stream(log_error);
        out << "Gave up after " << port_.end_limit() << " ms waiting for " << transfers
            << " transfers to end, on handles";
        for (HANDLE file : port_.pending_files())
          out << " 0x" << std::hex << reinterpret_cast<std::uintptr_t>(file) << std::dec;
        out << "; they are left to the port.\n";
      }
      transfers_left = true;
      transfers = 0;
    }
    const std::size_t waiting = transfers + outstanding_;
    if (waiting != previous) {
      detail::log_line(logger_, log_shutdown, "Waiting for ", waiting,
                       " asynchronous operations to end.\n");
      previous = waiting;
    }
    if (waiting == 0) break;
    // Shutdown runs in a destructor: a failing task must not end the process, nor the wait.
    try {
      process_once(shutdown_step_milliseconds);
    } catch (const std::exception& e) {
      detail::log_line(logger_, log_error, "Exception while shutting down asyncore: ", e.what(),
                       "\n");
    } catch (...) {
      detail::log_line(logger_, log_error, "Exception while shutting down asyncore\n");
    }
  }
  detail::log_line(logger_, log_trace, "All asynchronous operations have ended.\n");
  // Tasks still queued once nothing is outstanding are dropped without running.
  queue_.clear();
}

}  // namespace qvell
