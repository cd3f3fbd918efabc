/*
 * Wraps a shared asyncore_state in a handle: every queueing, scheduling and running call is
 * forwarded to that state, and the handle decides only who ends it. A handle built from a logger
 * owns the state, and on destruction shuts it down and ends its lifespan. Handles made by
 * get_shared_ptr share the same state and queues without owning it, so dropping them leaves the
 * core running.
 */
#include "qvell/asyncore.h"

#include "log_line.h"
#include "qvell/asyncore_state.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

task_serializer::~task_serializer() = default;

namespace qvell {

namespace {
// The longest single wait of run(). When nothing wakes the core, a stop() is therefore seen within
// about a second.
const unsigned long run_step_milliseconds = 1000;
const char asyncore_thread_task[] = "asyncore run_on_asyncore_thread";
const char run_later_task[] = "run_later_on_main_thread";

task make_task(const boost::function<void()>& function, const std::string& name) {
  task t;
  t.name = name;
  t.function = function;
  return t;
}

void schedule_on(const boost::shared_ptr<asyncore_state>& state,
                 const boost::function<void()>& function, const std::string& name,
                 unsigned long milliseconds) {
  state->schedule(make_task(function, name), milliseconds);
}
}  // namespace

asyncore::asyncore() : asyncore(boost::make_shared<logger_base>()) {}

asyncore::asyncore(const logger_ptr& logger)
    : owner_(true), state_(boost::make_shared<asyncore_state>(logger)) {
  detail::log_line(logger, log_trace, "Constructing asyncore.\n");
  state_->set_lifespan(&lifespan_);
}

asyncore::asyncore(const boost::shared_ptr<asyncore_state>& state)
    : owner_(false), state_(state) {}

// The lifespan stays attached while shutdown still drains tasks and completions, and is detached
// and ended only after that wait.
asyncore::~asyncore() {
  if (!owner_) return;
  state_->shutdown();
  state_->set_lifespan(nullptr);
  lifespan_.end();
}

void asyncore::run() {
  // A stop() made before run() is discarded here. The flag is checked only after each step, so at
  // least one step always runs.
  state_->set_stopping(false);
  do {
    state_->process_once(run_step_milliseconds);
  } while (!state_->stopping());
}

bool asyncore::process(unsigned long milliseconds) { return state_->process_once(milliseconds); }

void asyncore::run_later(const boost::function<void()>& function, const std::string& name,
                         unsigned long milliseconds) {
  state_->schedule(make_task(function, name), milliseconds);
}

void asyncore::run_in_thread_pool(const boost::function0<void>& function) {
  state_->run_in_thread_pool(function);
}

void asyncore::run_on_main_thread(const boost::function<void()>& function,
                                  const std::string& name) {
  state_->post(make_task(function, name));
}

void asyncore::run_on_asyncore_thread(const boost::function<void()>& function) {
  run_on_main_thread(function, asyncore_thread_task);
}

// The scheduling itself happens inside a task on the main thread. time_after is read when that
// task runs, so the delay counts from then, not from this call.
void asyncore::run_later_on_main_thread(const boost::function<void()>& function,
                                        const std::string& name, unsigned long milliseconds) {
  run_on_main_thread(boost::bind(&schedule_on, state_, function, name, milliseconds),
                     run_later_task);
}

void asyncore::stop() { state_->set_stopping(true); }

void asyncore::notify() { state_->wake_event().set(); }

event_dispatcher& asyncore::get_event_dispatcher() { return state_->dispatcher(); }

completion_port_interface& asyncore::get_completion_port() { return state_->port(); }

bool asyncore::quit_signalled() const { return state_->dispatcher().quit_signalled(); }

logger_ptr asyncore::get_logger() const { return state_->logger(); }

lifespan* asyncore::get_lifespan() const { return state_->get_lifespan(); }

// A new non-owning handle over the same state: destroying it never shuts the core down.
boost::shared_ptr<asyncore> asyncore::get_shared_ptr() const {
  return boost::shared_ptr<asyncore>(new asyncore(state_));
}

// The weak pointer does not keep the state alive once the owning handle has shut it down and let
// it go.
boost::weak_ptr<asyncore_state> asyncore::get_weak_ptr() const { return state_; }

}  // namespace qvell
