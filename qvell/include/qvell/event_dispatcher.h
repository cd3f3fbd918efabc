#pragma once
// The reactor at the bottom of the main loop: one alertable wait on the registered kernel
// events and the thread's message queue, then either the messages are pumped or the handler
// of the one signalled object runs.
#include "qvell/export.h"
#include "qvell/logger_base.h"

#include <winsock2.h>
#include <windows.h>

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <vector>

namespace qvell {

class waitable_object;

class QVELL_API event_dispatcher {
public:
  explicit event_dispatcher(const logger_ptr& logger);
  // Not copyable: objects unregister from the dispatcher they were made on only, so a copy
  // would keep pointers to objects destroyed later.
  event_dispatcher(const event_dispatcher&) = delete;
  event_dispatcher& operator=(const event_dispatcher&) = delete;
  ~event_dispatcher();

  // One wait-and-dispatch step; false when the wait timed out. The lowest signalled index
  // wins, so objects registered earlier take precedence. Throws std::runtime_error when the
  // wait fails; an exception from a handler passes through.
  bool process(unsigned long milliseconds);

  // The most objects one wait takes: the system's limit less one for the message queue.
  static constexpr std::size_t max_objects = MAXIMUM_WAIT_OBJECTS - 1;

  // Only on the dispatching thread, or while it is not waiting. An object beyond max_objects
  // is refused with std::length_error; the registered ones go on being served.
  void register_waitable_event_object(waitable_object* object);
  void unregister_waitable_event_object(waitable_object* object);

  bool quit_signalled() const { return quit_signalled_; }
  void cancel_all() {}

protected:
  virtual void dispatch_queued_messages();
  virtual void process_message(MSG& msg);

private:
  std::vector<HANDLE> handles_;
  std::vector<waitable_object*> objects_;  // objects_[i] belongs to handles_[i]
  bool quit_signalled_ = false;
  logger_ptr logger_;
};

// A kernel event with a handler. Registers with its dispatcher for its whole life, so it must
// be destroyed before the dispatcher. It does not own its handle; subclasses do.
class QVELL_API waitable_object : private boost::noncopyable {
public:
  waitable_object(event_dispatcher& dispatcher, HANDLE handle);
  virtual ~waitable_object();

  HANDLE get_handle() const { return handle_; }
  virtual void signalled() = 0;

protected:
  event_dispatcher& dispatcher_;
  HANDLE handle_;
};

// A manual-reset event whose only purpose is to wake the dispatcher's wait.
class QVELL_API notify_event : public waitable_object {
public:
  explicit notify_event(event_dispatcher& dispatcher);
  ~notify_event() override;

private:
  notify_event(event_dispatcher& dispatcher, HANDLE event);

public:

  void set();
  void signalled() override;
};

}  // namespace qvell
