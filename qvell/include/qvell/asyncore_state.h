#pragma once
// What every handle of one core shares. Members are built in the order declared.
#include "qvell/completion_port.h"
#include "qvell/event_dispatcher.h"
#include "qvell/export.h"
#include "qvell/lifespan.h"
#include "qvell/logger_base.h"
#include "qvell/thread_queue.h"
#include "qvell/timer.h"
#include "qvell/xtime.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>
#include <boost/noncopyable.hpp>

#include <atomic>
#include <string>
#include <vector>

namespace qvell {

// WSAStartup for the state's life.
class QVELL_API winsock_session : private boost::noncopyable {
public:
  winsock_session();
  ~winsock_session();
};

struct scheduled_task {
  xtime due;
  task work;
};

class QVELL_API asyncore_state : public boost::enable_shared_from_this<asyncore_state>,
                                 private boost::noncopyable {
public:
  explicit asyncore_state(const logger_ptr& logger);
  ~asyncore_state();

  // One step: a due scheduled task, else a queued task, else one dispatcher wait bounded by
  // the time-out and the next due time. False when the wait timed out. A task's exception
  // passes out; the task has been removed before it ran.
  bool process_once(unsigned long milliseconds);

  // Any thread.
  void post(const task& t);
  // Main thread.
  void schedule(const task& t, unsigned long milliseconds);
  void run_in_thread_pool(const boost::function0<void>& function);
  // Refuses new work, cancels the transfers in flight, drops the scheduled tasks, waits for
  // the outstanding operations and drops the queued tasks.
  void shutdown();

  void set_stopping(bool stopping) { stopping_ = stopping; }
  bool stopping() const { return stopping_; }

  event_dispatcher& dispatcher() { return dispatcher_; }
  completion_port& port() { return port_; }
  const logger_ptr& logger() const { return logger_; }
  notify_event& wake_event() { return notify_; }
  // The timer of the trace lines, made on first use.
  timer& trace_timer();
  int outstanding() const { return outstanding_; }

  lifespan* get_lifespan() const { return lifespan_; }
  void set_lifespan(lifespan* span) { lifespan_ = span; }

private:
  struct pool_context;
  static unsigned long __stdcall run_pool_work(void* context);
  void finish_pool_work(pool_context* context);
  bool refuse_empty(const task& t);

  winsock_session winsock_;
  std::vector<scheduled_task> scheduled_;  // a heap, earliest due time on top
  timer_ptr timer_;
  thread_queue queue_;
  int outstanding_ = 0;  // pool tasks whose clean-up has not run; main thread only
  event_dispatcher dispatcher_;
  logger_ptr logger_;
  completion_port port_;
  notify_event notify_;
  lifespan* lifespan_ = nullptr;
  std::atomic<bool> stopping_{false};
};

}  // namespace qvell
