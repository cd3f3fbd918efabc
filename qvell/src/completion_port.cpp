#include "qvell/completion_port.h"

#include "log_line.h"
#include "qvell/asyncore.h"
#include "qvell/asyncore_state.h"
#include "qvell/llio_request.h"
#include "qvell/osutil/win32/win32_error.h"

#include <mswsock.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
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
const char not_open[] = " is not an open handle";
const char reset_failed[] = "Couldn't reset completion port event";
const char status_failed[] = "While getting queued completion status";
const char cancel_failed[] = "Couldn't cancel I/O";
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
struct bound_handle {
  const completion_port* port;
  bool marked;  // carries the mark of a handle bound by the library
};
struct bound_handles {
  std::mutex mutex;
  std::unordered_map<HANDLE, bound_handle> ports;
};

// By the address of the request's OVERLAPPED: the storage that operator delete kept, null
// until then (a request not made with new is never parked).
struct abandoned_requests {
  std::mutex mutex;
  std::map<const void*, void*> parked;
};

abandoned_requests& abandoned() {
  static abandoned_requests* const table = new abandoned_requests;
  return *table;
}

bound_handles& bindings() {
  static bound_handles* const table = new bound_handles;  // outlives every static port
  return *table;
}

std::string handle_text(HANDLE handle) {
  std::ostringstream text;
  text << "Handle 0x" << std::hex << reinterpret_cast<std::uintptr_t>(handle);
  return text.str();
}

// The mark of a handle bound by the library: a notification mode the library never relies on,
// held by the handle's object and so lost when the value comes back for another object.
const UCHAR bound_mark = FILE_SKIP_SET_EVENT_ON_HANDLE;
const int file_io_completion_notification_information = 41;

struct io_status {
  LONG status;
  ULONG_PTR information;
};
typedef LONG(__stdcall* query_file_function)(HANDLE, io_status*, void*, ULONG, int);

// The notification modes of the handle's object; 0 when they cannot be read.
ULONG notification_modes(HANDLE file) {
  static const query_file_function query = reinterpret_cast<query_file_function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationFile")));
  if (!query) return 0;
  io_status status{};
  ULONG modes = 0;
  if (query(file, &status, &modes, sizeof modes, file_io_completion_notification_information) < 0)
    return 0;
  return modes;
}

bool mark_bound(HANDLE file) {
  const ULONG modes = notification_modes(file);
  return SetFileCompletionNotificationModes(file, UCHAR(modes | bound_mark)) &&
         (notification_modes(file) & bound_mark) != 0;
}

bool is_open(HANDLE file) {
  DWORD flags = 0;
  return file != nullptr && file != INVALID_HANDLE_VALUE && GetHandleInformation(file, &flags);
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

completion_port::completion_port(event_dispatcher& dispatcher, const logger_ptr& logger)
    : waitable_object(dispatcher, create_port_event()), logger_(logger) {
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
      if (entry->second.port == this)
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
  if (is_open(file) && CreateIoCompletionPort(file, port_, key, 0)) {
    // A handle value bound before belonged to a handle closed since.
    table.ports[file] = bound_handle{this, mark_bound(file)};
    return;
  }
  const DWORD error = is_open(file) ? GetLastError() : DWORD(ERROR_INVALID_HANDLE);
  if (error == ERROR_INVALID_HANDLE)
    throw osutil::win32::win32_error(std::string(bind_failed) + ": " + handle_text(file) +
                                         not_open,
                                     error);
  if (error != ERROR_INVALID_PARAMETER) throw osutil::win32::win32_error(bind_failed, error);
  const auto found = table.ports.find(file);
  if (found != table.ports.end()) {
    const bool same_object = !found->second.marked || (notification_modes(file) & bound_mark);
    if (!same_object) {
      table.ports.erase(found);  // the handle bound then has been closed
    } else if (found->second.port == this) {
      return;  // bound here before
    }
  }
  throw osutil::win32::win32_error(std::string(bind_failed) + ": " + handle_text(file) +
                                       bound_elsewhere,
                                   error);
}

void completion_port::enter(llio_request* request) {
  std::lock_guard<std::mutex> lock(live_mutex_);
  live_[request] = request;
}

void completion_port::leave(llio_request* request) {
  std::lock_guard<std::mutex> lock(live_mutex_);
  live_.erase(request);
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

bool completion_port::next_packet(packet& p) {
  {
    std::lock_guard<std::mutex> lock(live_mutex_);
    if (!set_aside_.empty()) {
      p = set_aside_.front();
      set_aside_.pop_front();
      return true;
    }
  }
  p = packet{};
  p.ok = GetQueuedCompletionStatus(port_, &p.bytes, &p.key, &p.overlapped, 0);
  p.error = p.ok ? 0 : GetLastError();
  if (p.overlapped) return true;
  if (!p.ok && p.error != WAIT_TIMEOUT) osutil::win32::throw_runtime_error(status_failed, p.error);
  return false;
}

std::size_t completion_port::drain() {
  std::size_t dispatched = 0;
  for (;;) {
    if (dispatched == drain_batch) {
      SetEvent(handle_);
      return dispatched;
    }
    packet p;
    {
      // Held while taking, not while dispatching: a callback may wait for a thread that ends
      // another request and takes that request's completion meanwhile.
      std::lock_guard<std::recursive_mutex> taking(take_mutex_);
      if (!next_packet(p)) return dispatched;
    }
    ++dispatched;
    try {
      dispatch(p);
    } catch (...) {
      // The rest of the queue must not wait for an unrelated wake-up.
      SetEvent(handle_);
      throw;
    }
  }
}

void completion_port::dispatch(const packet& p) {
  // Requests are told apart by the port's own record of transfers, not by the key: a handle
  // keeps the key it was first bound with, whichever kind of request later uses it.
  const auto found = pending_.find(p.overlapped);
  if (found == pending_.end()) {
    dispatch_request(p);
    return;
  }
  found->second->in_flight = false;
  pending_.erase(found);
  transfer_request* request = static_cast<transfer_request*>(p.overlapped);
  if (!p.ok) request->set_error(p.error);
  const boost::shared_ptr<transfer_target> target = request->target();
  if (!target) {
    delete request;
    return;
  }
  target->transfer_completed(request, request->error(), p.bytes);
}

void completion_port::dispatch_request(const packet& p) {
  llio_request* request;
  bool gone = false;
  {
    std::lock_guard<std::mutex> lock(live_mutex_);
    const auto found = live_.find(p.overlapped);
    if (found == live_.end()) {
      // Its request let go of it after waiting in vain.
      detail::log_line(logger_, log_error,
                       "Dropped a completion that came after its request was deleted\n");
      release_abandoned(p.overlapped);
      return;
    }
    request = found->second;
    if (request->ending_) {
      // The thread ending it waits for this: no callback runs.
      request->last_bytes_ = p.bytes;
      request->last_error_ = p.ok ? 0 : p.error;
      request->state_ = llio_request::idle_state;
      live_changed_.notify_all();
      return;
    }
    request->dispatch_thread_ = GetCurrentThreadId();
    request->dispatch_gone_ = &gone;
  }
  // However completed() ends, a thread ending the request learns that it has returned.
  struct dispatch_end {
    completion_port& port;
    llio_request* request;
    bool& gone;
    ~dispatch_end() {
      std::lock_guard<std::mutex> lock(port.live_mutex_);
      if (!gone) {
        request->dispatch_thread_ = 0;
        request->dispatch_gone_ = nullptr;
      }
      port.live_changed_.notify_all();
    }
  } end_of_dispatch{*this, request, gone};
  SetLastError(p.ok ? 0 : p.error);
  request->completed(p.bytes, p.ok);
}

// Called with the lock of live requests held.
bool completion_port::take_own(llio_request& request) {
  const auto take = [&request](const packet& p) {
    request.last_bytes_ = p.bytes;
    request.last_error_ = p.ok ? 0 : p.error;
    request.state_ = llio_request::idle_state;
  };
  for (auto p = set_aside_.begin(); p != set_aside_.end(); ++p) {
    if (p->overlapped != &request) continue;
    take(*p);
    set_aside_.erase(p);
    return true;
  }
  // Only while no other thread takes completions: the order of those set aside is kept.
  std::unique_lock<std::recursive_mutex> taking(take_mutex_, std::try_to_lock);
  if (!taking.owns_lock()) return false;
  bool own = false;
  bool others = false;
  for (;;) {
    packet p{};
    p.ok = GetQueuedCompletionStatus(port_, &p.bytes, &p.key, &p.overlapped, 0);
    p.error = p.ok ? 0 : GetLastError();
    if (!p.overlapped) break;
    if (p.overlapped == &request) {
      take(p);
      own = true;
      break;
    }
    set_aside_.push_back(p);
    others = true;
  }
  // The core's thread dispatches what was set aside, and what this thread left in the port.
  if (others || own) SetEvent(handle_);
  return own;
}

void completion_port::abandon(const llio_request& request) {
  abandoned_requests& table = abandoned();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.parked[static_cast<const OVERLAPPED*>(&request)] = nullptr;
}

bool completion_port::park(void* storage, std::size_t size) {
  abandoned_requests& table = abandoned();
  std::lock_guard<std::mutex> lock(table.mutex);
  // The request may sit anywhere in the storage of the object deleted.
  const auto found = table.parked.lower_bound(storage);
  if (found == table.parked.end() ||
      static_cast<const char*>(found->first) >= static_cast<const char*>(storage) + size)
    return false;
  found->second = storage;
  return true;
}

void completion_port::release_abandoned(OVERLAPPED* overlapped) {
  abandoned_requests& table = abandoned();
  void* storage = nullptr;
  {
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.parked.find(overlapped);
    if (found == table.parked.end()) return;
    storage = found->second;
    table.parked.erase(found);
  }
  ::operator delete(storage);
}

void completion_port::give_up(const llio_request& request, const char* what, DWORD thread) {
  if (!detail::logs(logger_, log_error)) return;
  std::ostringstream line;
  line << "llio_request: gave up after " << end_limit_ << " ms waiting for " << what;
  if (thread) line << " on thread " << thread;
  line << " on handle 0x" << std::hex << reinterpret_cast<std::uintptr_t>(request.file_)
       << std::dec << " (state " << request.state_.load() << ", system status 0x" << std::hex
       << request.Internal << std::dec << ")\n";
  logger_->stream(log_error) << line.str();
}

bool completion_port::settle(llio_request& request, bool ending) {
  const DWORD me = GetCurrentThreadId();
  const DWORD limit = end_limit_;
  const DWORD start = GetTickCount();
  const auto left = [&]() -> DWORD {
    const DWORD spent = GetTickCount() - start;
    return spent >= limit ? 0 : limit - spent;
  };
  const auto nap = [&](std::unique_lock<std::mutex>& lock) {
    live_changed_.wait_for(lock, std::chrono::milliseconds(std::min<DWORD>(left(), 5)));
  };
  std::unique_lock<std::mutex> lock(live_mutex_);
  if (request.abandoned_) return false;  // told once
  if (ending) request.ending_ = true;
  // A callback on another thread returns first; one on this thread is the caller's own.
  while (request.dispatch_thread_ != 0 && request.dispatch_thread_ != me) {
    if (left() == 0) {
      give_up(request, "a callback to return", request.dispatch_thread_);
      return false;
    }
    nap(lock);
  }
  if (ending && request.dispatch_thread_ == me) {
    *request.dispatch_gone_ = true;
    request.dispatch_thread_ = 0;
    request.dispatch_gone_ = nullptr;
  }
  for (;;) {
    int state = request.state_.load();
    if (state == llio_request::idle_state) return true;
    if (state == llio_request::in_progress &&
        request.state_.compare_exchange_strong(state, llio_request::cancelling)) {
      // A closed handle has ended its operations itself; an operation already complete has its
      // completion on the way.
      if (!CancelIoEx(request.file_, &request)) {
        const DWORD error = GetLastError();
        if (error != ERROR_NOT_FOUND && error != ERROR_INVALID_HANDLE)
          detail::log_line(logger_, log_error, "llio_request::cancel(): ",
                           osutil::win32::error_message(cancel_failed, error), "\n");
      }
      continue;
    }
    if (take_own(request)) continue;
    if (left() == 0) {
      give_up(request, "the completion of the cancelled operation", 0);
      if (ending) {
        request.abandoned_ = true;
        abandon(request);
      }
      return false;
    }
    nap(lock);
  }
}

std::vector<HANDLE> completion_port::pending_files() const {
  std::vector<HANDLE> files;
  for (const auto& entry : pending_) files.push_back(entry.second->file);
  return files;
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
