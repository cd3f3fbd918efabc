#include "qvell/completion_port.h"

#include "qvell/asyncore.h"
#include "qvell/asyncore_state.h"
#include "qvell/llio_request.h"
#include "qvell/osutil/win32/win32_error.h"

#include <mswsock.h>

#include <boost/make_shared.hpp>

#include <cstdint>
#include <mutex>
#include <sstream>
#include <string>
#include <unordered_map>

namespace qvell {

namespace {
const char create_event_failed[] = "Couldn't create event object";
const char create_port_failed[] = "Couldn't create I/O completion port";
const char bind_failed[] = "Couldn't bind file to completion port";
const char bound_elsewhere[] = " is bound to another completion port";
const char reset_failed[] = "Couldn't reset completion port event";
const char status_failed[] = "While getting queued completion status";
const char post_failed[] = "post queued completion status to indicate async I/O error";
// The most completions one drain dispatches. Under steady traffic every dispatched completion
// starts the next operation, so the queue never runs dry; past this many the drain leaves the
// rest for the next dispatcher step, and tasks and timers get their turn in between.
const std::size_t drain_batch = 64;
// AcceptEx wants room for an address plus 16 bytes, for each of the two addresses.
const DWORD accept_address_space = sizeof(sockaddr_in) + 16;

HANDLE create_port_event() {
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!event) osutil::win32::throw_runtime_error(create_event_failed, GetLastError());
  return event;
}

// Which port each handle was bound to, across every core of the process: the system refuses a
// second binding with the same error whether the handle is bound to this port or another, and
// the completions of a handle bound elsewhere never reach this one.
struct bound_handles {
  std::mutex mutex;
  std::unordered_map<HANDLE, const completion_port*> ports;
};

bound_handles& bindings() {
  static bound_handles* const table = new bound_handles;  // outlives every static port
  return *table;
}

std::string handle_text(HANDLE handle) {
  std::ostringstream text;
  text << "Handle 0x" << std::hex << reinterpret_cast<std::uintptr_t>(handle);
  return text.str();
}

bool started(DWORD error) {
  return error == 0 || error == ERROR_MORE_DATA || error == ERROR_IO_PENDING;
}
}  // namespace

disposable_interface::~disposable_interface() = default;
transfer_target::~transfer_target() = default;

disposable_transfer::disposable_transfer() = default;

disposable_transfer::disposable_transfer(const boost::shared_ptr<transfer_record>& record)
    : file_(record->file), record_(record) {}

void disposable_transfer::dispose() {
  if (file_ == INVALID_HANDLE_VALUE) return;
  // Only this transfer, and only while the port has not yet dispatched it: by then the
  // request may be gone and its OVERLAPPED reused.
  if (record_ && record_->in_flight) CancelIoEx(file_, record_->overlapped);
  file_ = INVALID_HANDLE_VALUE;
}

transfer_request::transfer_request(const boost::shared_ptr<asyncore>& core, HANDLE file,
                                   const boost::shared_ptr<transfer_target>& target)
    : OVERLAPPED(), target_(target), file_(file) {
  completion_port& port = core->get_state().port();
  port.bind(file, transfer_completion_key);
  hEvent = port.event();
}

transfer_request::~transfer_request() = default;

completion_port::completion_port(event_dispatcher& dispatcher)
    : waitable_object(dispatcher, create_port_event()) {
  port_ = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 0);
  if (!port_) {
    const DWORD error = GetLastError();
    CloseHandle(handle_);
    osutil::win32::throw_runtime_error(create_port_failed, error);
  }
}

completion_port::~completion_port() {
  {
    bound_handles& table = bindings();
    std::lock_guard<std::mutex> lock(table.mutex);
    for (auto entry = table.ports.begin(); entry != table.ports.end();) {
      if (entry->second == this)
        entry = table.ports.erase(entry);
      else
        ++entry;
    }
  }
  CloseHandle(port_);
  CloseHandle(handle_);
}

void completion_port::bind(HANDLE file, ULONG_PTR key) {
  bound_handles& table = bindings();
  std::lock_guard<std::mutex> lock(table.mutex);
  if (CreateIoCompletionPort(file, port_, key, 0)) {
    // A handle value bound before belonged to a handle closed since.
    table.ports[file] = this;
    return;
  }
  const DWORD error = GetLastError();
  if (error != ERROR_INVALID_PARAMETER) throw osutil::win32::win32_error(bind_failed, error);
  const auto found = table.ports.find(file);
  if (found != table.ports.end() && found->second == this) return;  // bound here before
  throw osutil::win32::win32_error(std::string(bind_failed) + ": " + handle_text(file) +
                                       bound_elsewhere,
                                   error);
}

void completion_port::wait_for_completions(const std::function<bool()>& done) {
  std::unique_lock<std::mutex> lock(finished_mutex_);
  ++waiting_;
  while (!done()) finished_.wait(lock);
  --waiting_;
}

void completion_port::completion_finished() {
  if (waiting_.load() == 0) return;
  // Taking the lock orders this after a waiter's check, so no wake-up is lost.
  { std::lock_guard<std::mutex> lock(finished_mutex_); }
  finished_.notify_all();
}

void completion_port::read(disposable_ptr& result, std::unique_ptr<transfer_request> request,
                           char* buffer, int size) {
  if (closing_) {
    result = boost::make_shared<disposable_transfer>();
    return;
  }
  const BOOL ok = ReadFile(request->file(), buffer, size, nullptr, request.get());
  start(result, std::move(request), ok);
}

void completion_port::write(disposable_ptr& result, std::unique_ptr<transfer_request> request,
                            const char* buffer, int size) {
  if (closing_) {
    result = boost::make_shared<disposable_transfer>();
    return;
  }
  const BOOL ok = WriteFile(request->file(), buffer, size, nullptr, request.get());
  start(result, std::move(request), ok);
}

void completion_port::accept(disposable_ptr& result, std::unique_ptr<transfer_request> request,
                             SOCKET accept_socket, char* output_buffer) {
  if (closing_) {
    result = boost::make_shared<disposable_transfer>();
    return;
  }
  const BOOL ok = AcceptEx(reinterpret_cast<SOCKET>(request->file()), accept_socket,
                           output_buffer, 0, accept_address_space, accept_address_space,
                           nullptr, request.get());
  start(result, std::move(request), ok);
}

void completion_port::start(disposable_ptr& result, std::unique_ptr<transfer_request> request,
                            BOOL ok) {
  const DWORD error = ok ? 0 : GetLastError();
  SetEvent(handle_);
  const boost::shared_ptr<transfer_record> record = boost::make_shared<transfer_record>();
  record->overlapped = request.get();
  if (started(error)) {
    record->file = request->file();
    record->in_flight = true;
    pending_[record->overlapped] = record;
    result = boost::make_shared<disposable_transfer>(record);
    request.release();
    return;
  }
  // The transfer never started: its error reaches the target through the port like any
  // completion, and there is nothing to cancel.
  request->set_error(error);
  if (!PostQueuedCompletionStatus(port_, 0, transfer_completion_key, request.get()))
    throw osutil::win32::win32_error(post_failed, GetLastError());
  pending_[record->overlapped] = record;
  result = boost::make_shared<disposable_transfer>();
  request.release();
}

void completion_port::signalled() {
  if (!ResetEvent(handle_)) osutil::win32::throw_runtime_error(reset_failed, GetLastError());
  drain();
}

std::size_t completion_port::drain() {
  std::size_t dispatched = 0;
  for (;;) {
    if (dispatched == drain_batch) {
      SetEvent(handle_);
      return dispatched;
    }
    DWORD bytes = 0;
    ULONG_PTR key = 0;
    OVERLAPPED* overlapped = nullptr;
    const BOOL ok = GetQueuedCompletionStatus(port_, &bytes, &key, &overlapped, 0);
    const DWORD error = ok ? 0 : GetLastError();
    if (!overlapped) {
      if (!ok && error != WAIT_TIMEOUT) osutil::win32::throw_runtime_error(status_failed, error);
      return dispatched;
    }
    ++dispatched;
    try {
      dispatch(key, overlapped, bytes, ok, error);
    } catch (...) {
      // The rest of the queue must not wait for an unrelated wake-up.
      SetEvent(handle_);
      throw;
    }
  }
}

void completion_port::dispatch(ULONG_PTR key, OVERLAPPED* overlapped, DWORD bytes, BOOL ok,
                               DWORD error) {
  // Requests are told apart by the port's own record of transfers, not by the key: a handle
  // keeps the key it was first bound with, whichever kind of request later uses it.
  const auto found = pending_.find(overlapped);
  if (found == pending_.end()) {
    ll_request* request = static_cast<ll_request*>(overlapped);
    SetLastError(error);
    request->completed(bytes, ok);
    return;
  }
  found->second->in_flight = false;
  pending_.erase(found);
  transfer_request* request = static_cast<transfer_request*>(overlapped);
  if (!ok) request->set_error(error);
  const boost::shared_ptr<transfer_target> target = request->target();
  if (!target) {
    delete request;
    return;
  }
  target->transfer_completed(request, request->error(), bytes);
}

void completion_port::close() {
  closing_ = true;
  for (const auto& entry : pending_) {
    const transfer_record& record = *entry.second;
    if (record.in_flight && record.file != INVALID_HANDLE_VALUE)
      CancelIoEx(record.file, record.overlapped);
  }
}

}  // namespace qvell
