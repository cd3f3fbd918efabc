#pragma once
// Long-lived overlapped requests that a user keeps and restarts, with a virtual callback for
// each outcome. States: idle -> in progress (started) -> idle (completed, callbacks run);
// in progress -> cancelling (cancel) -> idle (completed, no callback).
//
// Ending a request, in any order:
// - Callbacks run on the core's thread. A request may be deleted on any thread, the core's or
//   another, while the core runs or after it has stopped: the deleting thread waits for a
//   callback running on another thread to return, cancels the operation in flight and takes
//   that operation's completion from the port itself when the core's thread does not. No
//   callback starts once the deletion has begun, and none reaches the request after.
// - A class derived from llio_request whose callbacks use its own members calls end() first
//   in its own destructor: the base's destructor runs after those members are gone.
// - A request may outlive its core: it keeps the core's shared state (and so the port) alive,
//   and deleting it after the core ends it the same way. core() must not be used then.
// - Every wait is bounded by the port's end limit; past it the request logs what it waited for
//   and lets go. A completion that comes later is dropped, as for any request no longer alive;
//   a request made with new keeps its storage until then, since the system still writes the
//   operation's status into it (a buffer of the caller's own must outlive it too).
// Only completions of live llio_request objects are dispatched through the port's key 1.
#include "qvell/export.h"

#include <winsock2.h>
#include <windows.h>

#include <boost/noncopyable.hpp>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstddef>

namespace qvell {

class asyncore;
class asyncore_state;
class completion_port;

class QVELL_API ll_request : public OVERLAPPED, private boost::noncopyable {
public:
  ll_request() : OVERLAPPED() {}
  virtual ~ll_request();
  // Called by the port on the main thread; ok is false when the operation failed, and the
  // thread's last error then holds its code.
  virtual void completed(unsigned long bytes, int ok) = 0;
};

class QVELL_API llio_request : public ll_request {
public:
  enum request_state { idle_state = 0, in_progress = 1, cancelling = 2, writing = 3 };
  typedef void (*completion_callback)(void* user);

  // A handle other than 0 and INVALID_HANDLE_VALUE is bound to the core's port.
  llio_request(asyncore& core, HANDLE file, completion_callback callback = nullptr,
               void* user = nullptr);
  // end(), then tells a running completed() on this thread that the request is gone.
  ~llio_request() override;

  void file(HANDLE file);
  HANDLE file() const { return file_; }

  // Start one transfer; the request must be idle (throws std::logic_error otherwise).
  void read(char* buffer, int size);
  void write(const char* buffer, int size);

  // Cancels this request's operation only; does nothing unless in progress.
  void cancel();
  // The core's thread: dispatches completions and runs core steps until idle; throws
  // interrupted_exception when a step times out.
  void finish(unsigned long milliseconds);
  // Any thread: cancels and waits, bounded, until idle; the cancelled operation's completion
  // runs no callback. Throws interrupted_exception when the limit passes (logged).
  void force_idle();
  // Any thread: from now on no callback starts; waits for a running one on another thread to
  // return and brings the request to idle as force_idle does, without throwing. Answers whether
  // the request is idle. Called by the destructor; a derived destructor calls it first.
  bool end();
  bool idle() const { return state_ == idle_state; }
  int state() const { return state_.load(); }

  unsigned long last_bytes() const { return last_bytes_; }
  unsigned long last_error() const { return last_error_; }

  void completed(unsigned long bytes, int ok) override;

  // The storage of a request that let go of an operation still in flight stays until the
  // operation's completion comes.
  static void operator delete(void* storage, std::size_t size);

protected:
  virtual void on_transferred(unsigned long bytes) {}
  virtual void on_zero_transferred() { on_end_of_data(); }
  virtual void on_error(unsigned long code) {}
  virtual void on_end_of_data() {}
  virtual void on_idle() {}

  // After a transfer the subclass started itself from idle.
  void update_state(int ok, const char* name);
  void require_idle(const char* operation) const;
  // Before a transfer this class or a subclass starts: the request is busy from here, so that a
  // completion dispatched before the starting call returns finds it so.
  void begin(request_state busy);
  // After a transfer started with begin().
  void update_begun(int ok, const char* name);
  // Valid while the core lives.
  asyncore& core() const { return core_; }

  // Atomic: a request ended on another thread cancels while the core's thread completes.
  std::atomic<int> state_{idle_state};

private:
  friend class completion_port;
  void settle_state(int ok, DWORD error, const char* name, bool begun);
  completion_port& port() const;

  asyncore& core_;
  boost::shared_ptr<asyncore_state> core_state_;  // kept while the request lives
  completion_callback callback_;
  void* user_;
  HANDLE file_ = nullptr;
  unsigned long last_bytes_ = 0;
  unsigned long last_error_ = 0;
  bool* destroyed_ = nullptr;  // owned by a running completed()
  // Set under the port's lock of live requests.
  std::atomic<bool> ending_{false};  // no callback starts any more
  bool abandoned_ = false;           // ending gave up on the operation in flight
  DWORD dispatch_thread_ = 0;        // the thread running completed(), 0 when none
  bool* dispatch_gone_ = nullptr;    // tells that dispatch the request has ended
};

// Accepts TCP connections on a listening socket with AcceptEx.
struct QVELL_API server_socket_request : public llio_request {
  server_socket_request(asyncore& core, SOCKET listening, completion_callback callback = nullptr,
                        void* user = nullptr);
  ~server_socket_request() override;

  // The buffer ends with two address areas of sizeof(sockaddr_in) + 16 bytes each; with
  // receive_data the bytes before them take the connection's first data.
  void accept(char* buffer, int size, bool receive_data);
  SOCKET fd() const { return reinterpret_cast<SOCKET>(file()); }

  SOCKET accepted_socket = INVALID_SOCKET;

protected:
  // A connection accepted without data is a transfer, not an end of data.
  void on_zero_transferred() override;

private:
  void close_accepted();
};

}  // namespace qvell
