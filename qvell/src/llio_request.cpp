/*
 * Drives one overlapped ReadFile or WriteFile at a time on a handle bound to the asyncore's
 * completion port, passing the request itself as the overlapped structure. The state moves from
 * idle to in progress (or writing) when a call starts. It returns to idle when completed runs, or
 * moves to cancelling through cancel. completed stores the byte count and error, then runs the
 * callback and one of on_error, on_transferred or on_zero_transferred. finish pumps the port and
 * the core until the request is idle again.
 */
#include "qvell/llio_request.h"

#include "log_line.h"
#include "qvell/asyncore.h"
#include "qvell/asyncore_state.h"
#include "qvell/osutil/win32/win32_error.h"

#include <stdexcept>
#include <string>

namespace qvell {

namespace {
const char async_failed[] = "Async I/O failed";
const char cancel_failed[] = "Couldn't cancel I/O";
const char busy_request[] = ": the request is busy";
}  // namespace

ll_request::~ll_request() = default;

llio_request::llio_request(asyncore& core, HANDLE file, completion_callback callback, void* user)
    : core_(core),
      core_state_(core.get_state().shared_from_this()),
      callback_(callback),
      user_(user) {
  this->file(file);
  port().enter(this);
}

llio_request::~llio_request() {
  end();
  if (destroyed_) *destroyed_ = true;
  port().leave(this);
}

void llio_request::operator delete(void* storage, std::size_t size) {
  // The port may keep the storage; only storage it refuses is freed here.
  if (!completion_port::park(storage, size)) ::operator delete(storage);
}

completion_port& llio_request::port() const { return core_state_->port(); }

bool llio_request::end() {
  try {
    return port().settle(*this, true);
  } catch (...) {
    return false;  // a destructor's step: the port has logged what it could
  }
}

void llio_request::file(HANDLE file) {
  file_ = file;
  // A null or invalid handle is stored but is neither bound to the port nor given its event.
  if (file == nullptr || file == INVALID_HANDLE_VALUE) return;
  completion_port& port = core_state_->port();
  port.bind(file, llio_completion_key);
  hEvent = port.event();
}

void llio_request::require_idle(const char* operation) const {
  if (state_ != idle_state) throw std::logic_error(std::string(operation) + busy_request);
}

void llio_request::begin(request_state busy) { state_ = busy; }

void llio_request::read(char* buffer, int size) {
  require_idle("ReadFile");
  detail::log_line(core_state_->logger(), log_trace, "Calling ReadFile()\n");
  // The state is set before the call, because the completion can be dispatched before ReadFile
  // returns.
  begin(in_progress);
  const BOOL ok = ReadFile(file_, buffer, size, nullptr, this);
  update_begun(ok, "ReadFile");
}

void llio_request::write(const char* buffer, int size) {
  require_idle("WriteFile");
  begin(writing);
  const BOOL ok = WriteFile(file_, buffer, size, nullptr, this);
  update_begun(ok, "WriteFile");
}

void llio_request::update_state(int ok, const char* name) {
  settle_state(ok, ok ? 0 : GetLastError(), name, false);
}

void llio_request::update_begun(int ok, const char* name) {
  settle_state(ok, ok ? 0 : GetLastError(), name, true);
}

// `begun`: the request was made busy before the call, and a completion dispatched since has
// made it idle again; only a write still marked as writing becomes in progress.
void llio_request::settle_state(int ok, DWORD error, const char* name, bool begun) {
  SetEvent(hEvent);
  const logger_ptr& logger = core_state_->logger();
  const auto started = [&] {
    if (!begun) {
      state_ = in_progress;
      return;
    }
    int expected = writing;
    // Only a write still marked writing moves to in progress. A read keeps its state, and a
    // request already made idle by its completion stays idle.
    state_.compare_exchange_strong(expected, in_progress);
  };
  if (ok) {
    detail::log_line(logger, log_trace, "I/O request completed immediatley\n");
    started();
    return;
  }
  // ERROR_MORE_DATA is treated as pending: the request stays busy and awaits its completion.
  if (error == ERROR_MORE_DATA || error == ERROR_IO_PENDING) {
    if (error == ERROR_IO_PENDING)
      detail::log_line(logger, log_trace, name, ": Low level I/O request in progress\n");
    started();
    return;
  }
  // The call failed at once: no completion comes.
  if (begun) state_ = idle_state;
  switch (error) {
    // A closed network name and a shortage of system resources go to on_error; any other error is
    // thrown.
    case ERROR_NETNAME_DELETED:
      detail::log_line(logger, log_peer_closed, name, ": IDLE due to ERROR_NETNAME_DELETED\n");
      on_error(error);
      return;
    case ERROR_NO_SYSTEM_RESOURCES:
    case ERROR_WORKING_SET_QUOTA:
      if (detail::logs(logger, log_error)) {
        logger->stream(log_error)
            << "Async I/O failed due to limited operating system resources."
            << osutil::win32::win32_error(name, error).what() << "\n";
      }
      on_error(error);
      return;
    default:
      osutil::win32::throw_runtime_error(async_failed, error);
  }
}

void llio_request::completed(unsigned long bytes, int ok) {
  last_bytes_ = bytes;
  unsigned long error = 0;
  if (ok) {
    // A byte count of 2^31 or more reads as negative here and is only logged.
    if (static_cast<long>(bytes) < 0)
      detail::log_line(core_state_->logger(), log_error, "Abnormal number of transferred bytes: ",
                       bytes, "\n");
  } else {
    error = GetLastError();
  }
  last_error_ = error;
  // One exchange: a cancel from a thread ending the request either comes first (no callback
  // runs) or finds the request idle.
  const int before = state_.exchange(idle_state);

  bool destroyed = false;
  // The destructor writes through destroyed_ into this local, so each step checks going_on before
  // touching members again.
  destroyed_ = &destroyed;
  const auto going_on = [&] { return !destroyed && !ending_; };
  // A cancelled operation runs no callback and reports nothing.
  if (before != cancelling && going_on()) {
    if (callback_) callback_(user_);
    if (going_on()) {
      if (error != 0) {
        on_error(error);
      } else if (bytes != 0) {
        on_transferred(bytes);
        // on_transferred may start new I/O, so on_idle runs only if the request is still idle.
        if (going_on() && state_ == idle_state) on_idle();
      } else {
        on_zero_transferred();
      }
    }
  }
  // After destruction, destroyed_ lies in freed memory and is left alone.
  if (destroyed) return;
  destroyed_ = nullptr;
}

void llio_request::cancel() {
  int expected = in_progress;
  // Only an operation in progress is cancelled; idle requests, and writes whose call has not yet
  // returned, are left as they are.
  if (!state_.compare_exchange_strong(expected, cancelling)) return;
  // This request's operation only: another request may be reading or writing the same
  // handle. ERROR_NOT_FOUND means it has completed already; its completion is on its way.
  if (CancelIoEx(file_, this)) return;
  const DWORD error = GetLastError();
  if (error == ERROR_NOT_FOUND) return;
  const std::string text = osutil::win32::error_message(cancel_failed, error);
  detail::log_line(core_state_->logger(), log_error, "llio_request::cancel(): ", text, "\n");
  throw std::runtime_error(text);
}

void llio_request::finish(unsigned long milliseconds) {
  asyncore_state& state = *core_state_;
  while (state_ != idle_state) {
    // Completions drained from the port may have made the request idle, so the state is checked
    // again before waiting up to the timeout.
    if (state.port().drain() > 0) continue;
    if (!state.process_once(milliseconds)) throw interrupted_exception();
  }
}

void llio_request::force_idle() {
  if (!port().settle(*this, false)) throw interrupted_exception();
}

}  // namespace qvell
