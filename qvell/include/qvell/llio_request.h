#pragma once
// Long-lived overlapped requests that a user keeps and restarts, with a virtual callback for
// each outcome. States: idle -> in progress (started) -> idle (completed, callbacks run);
// in progress -> cancelling (cancel) -> idle (completed, no callback).
#include "qvell/export.h"

#include <winsock2.h>
#include <windows.h>

#include <boost/noncopyable.hpp>

#include <atomic>

namespace qvell {

class asyncore;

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
  // Cancels, waits until idle, and tells a running completed() that the request is gone. On
  // a thread other than the one running the core, it waits for that thread to dispatch the
  // completion, which wakes it.
  ~llio_request() override;

  void file(HANDLE file);
  HANDLE file() const { return file_; }

  // Start one transfer; the request must be idle (throws std::logic_error otherwise).
  void read(char* buffer, int size);
  void write(const char* buffer, int size);

  // Cancels this request's operation only; does nothing unless in progress.
  void cancel();
  // Dispatches completions and runs core steps until idle; throws interrupted_exception when
  // a step times out.
  void finish(unsigned long milliseconds);
  void force_idle();
  bool idle() const { return state_ == idle_state; }
  int state() const { return state_.load(); }

  unsigned long last_bytes() const { return last_bytes_; }
  unsigned long last_error() const { return last_error_; }

  void completed(unsigned long bytes, int ok) override;

protected:
  virtual void on_transferred(unsigned long bytes) {}
  virtual void on_zero_transferred() { on_end_of_data(); }
  virtual void on_error(unsigned long code) {}
  virtual void on_end_of_data() {}
  virtual void on_idle() {}

  void update_state(int ok, const char* name);
  void require_idle(const char* operation) const;
  asyncore& core() const { return core_; }

  // Atomic: a request deleted on another thread cancels while the core's thread completes.
  std::atomic<int> state_{idle_state};

private:
  void wait_for_the_cores_thread();

  asyncore& core_;
  completion_callback callback_;
  void* user_;
  HANDLE file_ = nullptr;
  unsigned long last_bytes_ = 0;
  unsigned long last_error_ = 0;
  bool* destroyed_ = nullptr;  // owned by a running completed()
  std::atomic<bool> completing_{false};  // completed() is running
  std::atomic<bool> dying_{false};       // the destructor has begun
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
