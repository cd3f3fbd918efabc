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
    : core_(core), callback_(callback), user_(user) {
  this->file(file);
}

llio_request::~llio_request() {
  dying_ = true;
  // Whatever cancel answers, a started operation still completes (closing its handle ends it
  // and queues the completion, and cancelling then fails): wait for that completion, so that it
  // never reaches this object once it is gone. cancel() has logged its own failure.
  try {
    cancel();
  } catch (...) {
  }
  if (core_.get_state().runs_on_another_thread()) {
    wait_for_the_cores_thread();
    return;
  }
  try {
    finish(INFINITE);
  } catch (const std::exception& e) {
    detail::log_line(core_.get_logger(), log_error, "llio_request: ", e.what(), "\n");
  } catch (...) {
  }
  // The dispatcher was told to stop before the completion came: take it from the port itself.
  try {
    completion_port& port = core_.get_state().port();
    while (state_ != idle_state)
      if (port.drain() == 0) Sleep(1);
  } catch (...) {
  }
  if (destroyed_) *destroyed_ = true;
}

// The core's thread drains the port and so takes this request's completion: pumping the core
// from here would wait on a port event that thread has already reset. The completion itself
// wakes this wait once it is done with the request.
void llio_request::wait_for_the_cores_thread() {
  core_.get_state().port().wait_for_completions([this] {
    if (completing_) return false;
    if (state_ == in_progress) {
      // A callback started another transfer before this thread's cancel came.
      try {
        cancel();
      } catch (...) {
      }
    }
    return state_ == idle_state && !completing_;
  });
}

void llio_request::file(HANDLE file) {
  file_ = file;
  if (file == nullptr || file == INVALID_HANDLE_VALUE) return;
  completion_port& port = core_.get_state().port();
  port.bind(file, llio_completion_key);
  hEvent = port.event();
}

void llio_request::require_idle(const char* operation) const {
  if (state_ != idle_state) throw std::logic_error(std::string(operation) + busy_request);
}

void llio_request::read(char* buffer, int size) {
  require_idle("ReadFile");
  detail::log_line(core_.get_logger(), log_trace, "Calling ReadFile()\n");
  const BOOL ok = ReadFile(file_, buffer, size, nullptr, this);
  update_state(ok, "ReadFile");
}

void llio_request::write(const char* buffer, int size) {
  require_idle("WriteFile");
  state_ = writing;
  const BOOL ok = WriteFile(file_, buffer, size, nullptr, this);
  const DWORD error = GetLastError();
  state_ = idle_state;
  SetLastError(error);
  update_state(ok, "WriteFile");
}

void llio_request::update_state(int ok, const char* name) {
  const DWORD error = ok ? 0 : GetLastError();
  SetEvent(hEvent);
  const logger_ptr logger = core_.get_logger();
  if (ok) {
    detail::log_line(logger, log_trace, "I/O request completed immediatley\n");
    state_ = in_progress;
    return;
  }
  switch (error) {
    case ERROR_NETNAME_DELETED:
      detail::log_line(logger, log_peer_closed, name, ": IDLE due to ERROR_NETNAME_DELETED\n");
      on_error(error);
      return;
    case ERROR_MORE_DATA:
      state_ = in_progress;
      return;
    case ERROR_IO_PENDING:
      detail::log_line(logger, log_trace, name, ": Low level I/O request in progress\n");
      state_ = in_progress;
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
  completing_ = true;
  last_bytes_ = bytes;
  unsigned long error = 0;
  if (ok) {
    if (static_cast<long>(bytes) < 0)
      detail::log_line(core_.get_logger(), log_error, "Abnormal number of transferred bytes: ",
                       bytes, "\n");
  } else {
    error = GetLastError();
  }
  last_error_ = error;
  // One exchange: a cancel from the thread deleting the request either comes first (no
  // callback runs) or finds the request idle.
  int before = in_progress;
  if (!state_.compare_exchange_strong(before, idle_state) && before == cancelling)
    state_ = idle_state;

  bool destroyed = false;
  destroyed_ = &destroyed;
  if (before != cancelling && !dying_) {
    if (callback_) callback_(user_);
    if (destroyed) return;
    if (error != 0) {
      on_error(error);
    } else if (bytes != 0) {
      on_transferred(bytes);
      if (!destroyed && state_ == idle_state) on_idle();
    } else {
      on_zero_transferred();
    }
  }
  if (destroyed) return;
  destroyed_ = nullptr;
  completing_ = false;
  core_.get_state().port().completion_finished();
}

void llio_request::cancel() {
  int expected = in_progress;
  if (!state_.compare_exchange_strong(expected, cancelling)) return;
  // This request's operation only: another request may be reading or writing the same
  // handle. ERROR_NOT_FOUND means it has completed already; its completion is on its way.
  if (CancelIoEx(file_, this)) return;
  const DWORD error = GetLastError();
  if (error == ERROR_NOT_FOUND) return;
  const std::string text = osutil::win32::error_message(cancel_failed, error);
  detail::log_line(core_.get_logger(), log_error, "llio_request::cancel(): ", text, "\n");
  throw std::runtime_error(text);
}

void llio_request::finish(unsigned long milliseconds) {
  asyncore_state& state = core_.get_state();
  while (state_ != idle_state) {
    if (state.port().drain() > 0) continue;
    if (!state.process_once(milliseconds)) throw interrupted_exception();
  }
}

void llio_request::force_idle() {
  cancel();
  finish(INFINITE);
}

}  // namespace qvell
