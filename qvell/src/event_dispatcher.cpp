/*
 * Runs one thread's wait loop over a set of Windows waitable handles plus its message queue. Each
 * waitable_object adds itself in its constructor and removes itself in its destructor. handles_
 * and objects_ are parallel vectors, so the index a wait returns picks the object to call. process
 * waits once and then does one of three things: dispatches every queued message, calls signalled
 * on the ready object, or reports a timeout. notify_event owns a manual-reset event that set
 * raises and signalled lowers again.
 */
#include "qvell/event_dispatcher.h"

#include "log_line.h"
#include "qvell/osutil/win32/win32_error.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace qvell {

namespace {
const DWORD wake_on_all_input = 0xFF;
const char wait_failed[] = "Wait failed";
const char wait_abandoned[] = "Waiting for multiple event objects in reactor";
const char create_event_failed[] = "Couldn't create event object";
const char reset_event_failed[] = "Couldn't reset notify event";
const char too_many_objects[] = "Can't register another waitable object: an event dispatcher waits on at most ";

HANDLE create_manual_reset_event() {
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!event) osutil::win32::throw_runtime_error(create_event_failed, GetLastError());
  return event;
}
}  // namespace

event_dispatcher::event_dispatcher(const logger_ptr& logger) : logger_(logger) {}

event_dispatcher::~event_dispatcher() = default;

bool event_dispatcher::process(unsigned long milliseconds) {
  const DWORD count = static_cast<DWORD>(handles_.size());
  const DWORD result = MsgWaitForMultipleObjectsEx(count, handles_.data(), milliseconds,
                                                   wake_on_all_input, MWMO_ALERTABLE);
  // Input in the queue is reported one past the last handle: with three handles, a result of 3
  // means messages and 0 to 2 mean a handle.
  if (result == WAIT_OBJECT_0 + count) {
    dispatch_queued_messages();
    return true;
  }
  if (result < WAIT_OBJECT_0 + count) {
    objects_[result - WAIT_OBJECT_0]->signalled();
    return true;
  }
  if (result == WAIT_TIMEOUT) return false;
  // The wait is alertable, so a queued completion routine or APC that ran ends it; that counts as
  // work done.
  if (result == WAIT_IO_COMPLETION) return true;
  if (result == WAIT_FAILED) osutil::win32::throw_runtime_error(wait_failed, GetLastError());
  osutil::win32::throw_runtime_error(wait_abandoned, result);
}

void event_dispatcher::register_waitable_event_object(waitable_object* object) {
  // Checked here, not at the wait: one object too many would make every wait fail.
  if (handles_.size() >= max_objects)
    throw std::length_error(too_many_objects + std::to_string(max_objects) + " objects");
  handles_.push_back(object->get_handle());
  objects_.push_back(object);
}

void event_dispatcher::unregister_waitable_event_object(waitable_object* object) {
  const auto found = std::find(objects_.begin(), objects_.end(), object);
  if (found == objects_.end()) return;
  // The handle sits at the same index as its object, so both are erased at that offset; an object
  // never registered is ignored.
  handles_.erase(handles_.begin() + (found - objects_.begin()));
  objects_.erase(found);
}

void event_dispatcher::dispatch_queued_messages() {
  MSG msg;
  // Drains the whole queue; WM_QUIT only sets quit_signalled_ and is still dispatched like any
  // other message.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit_signalled_ = true;
      detail::log_line(logger_, log_info, "Got a WM_QUIT message.\n");
    }
    process_message(msg);
  }
}

void event_dispatcher::process_message(MSG& msg) {
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

waitable_object::waitable_object(event_dispatcher& dispatcher, HANDLE handle)
    : dispatcher_(dispatcher), handle_(handle) {
  // When the dispatcher is full this throws, so the object is never constructed and its destructor
  // never unregisters it.
  dispatcher_.register_waitable_event_object(this);
}

waitable_object::~waitable_object() { dispatcher_.unregister_waitable_event_object(this); }

notify_event::notify_event(event_dispatcher& dispatcher)
    : notify_event(dispatcher, create_manual_reset_event()) {}

// The event is closed when the dispatcher refuses the object.
notify_event::notify_event(event_dispatcher& dispatcher, HANDLE event) try
    : waitable_object(dispatcher, event) {
} catch (...) {
  // A constructor's function-try-block rethrows after its handler, so the caller still sees the
  // error.
  CloseHandle(event);
}

notify_event::~notify_event() { CloseHandle(handle_); }

void notify_event::set() { SetEvent(handle_); }

void notify_event::signalled() {
  // A manual-reset event stays signalled until it is reset, so without this every later wait would
  // return at once for this object.
  if (!ResetEvent(handle_)) osutil::win32::throw_runtime_error(reset_event_failed, GetLastError());
}

}  // namespace qvell
