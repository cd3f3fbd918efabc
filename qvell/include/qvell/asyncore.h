#pragma once
// The main loop of a program doing asynchronous I/O on one thread, the main thread: the one
// that calls run or process. Each step runs one due scheduled task, else one queued task, else
// waits for and dispatches one event. asyncore objects are handles on one shared state; the
// owner shuts it down when destroyed: it waits for the transfers in flight within the port's end
// limit (then names their handles and leaves them), and for the thread-pool tasks to the end.
// Low-level requests may go before or after their core, on any thread (see llio_request.h).
#include "qvell/export.h"
#include "qvell/lifespan.h"
#include "qvell/logger_base.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>

// Hands tasks to a thread.
class QVELL_API task_serializer {
public:
  virtual ~task_serializer();
  virtual void run_on_main_thread(const boost::function<void()>& function,
                                  const std::string& name) = 0;
};

namespace qvell {

class asyncore_state;
class completion_port_interface;
class event_dispatcher;

class QVELL_API asyncore : public task_serializer {
public:
  // Owners: with the plain logger, or with the given one.
  asyncore();
  explicit asyncore(const logger_ptr& logger);
  // A handle sharing an existing state.
  explicit asyncore(const boost::shared_ptr<asyncore_state>& state);
  ~asyncore() override;
  asyncore(const asyncore&) = delete;
  asyncore& operator=(const asyncore&) = delete;

  // Main thread only.
  void run();
  bool process(unsigned long milliseconds);
  void run_later(const boost::function<void()>& function, const std::string& name,
                 unsigned long milliseconds);
  void run_in_thread_pool(const boost::function0<void>& function);

  // Any thread.
  void run_on_main_thread(const boost::function<void()>& function,
                          const std::string& name) override;
  void run_on_asyncore_thread(const boost::function<void()>& function);
  void run_later_on_main_thread(const boost::function<void()>& function,
                                const std::string& name, unsigned long milliseconds);
  void stop();
  void notify();

  event_dispatcher& get_event_dispatcher();
  completion_port_interface& get_completion_port();
  bool quit_signalled() const;
  logger_ptr get_logger() const;
  // The owner's lifespan; null once the owner has shut down.
  lifespan* get_lifespan() const;
  boost::shared_ptr<asyncore> get_shared_ptr() const;
  boost::weak_ptr<asyncore_state> get_weak_ptr() const;
  asyncore_state& get_state() const { return *state_; }

private:
  bool owner_;
  boost::shared_ptr<asyncore_state> state_;
  lifespan lifespan_;
};

}  // namespace qvell
