#pragma once
// One I/O completion port per core. Every request's OVERLAPPED carries the port's event, so a
// completion wakes the dispatcher, which drains the port and dispatches each completion on the
// main thread.
#include "qvell/event_dispatcher.h"
#include "qvell/export.h"
#include "qvell/transfer_request.h"

#include <winsock2.h>
#include <windows.h>

#include <boost/shared_ptr.hpp>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <atomic>
#include <memory>

namespace qvell {

const ULONG_PTR llio_completion_key = 1;
const ULONG_PTR transfer_completion_key = 2;

class QVELL_API completion_port_interface {
public:
  // The request is handed over; `result` cancels that transfer alone.
  virtual void read(disposable_ptr& result, std::unique_ptr<transfer_request> request,
                    char* buffer, int size) = 0;
  virtual void write(disposable_ptr& result, std::unique_ptr<transfer_request> request,
                     const char* buffer, int size) = 0;
  // Accepts on the request's listening socket into `accept_socket`; the output buffer takes
  // the two addresses and no data.
  virtual void accept(disposable_ptr& result, std::unique_ptr<transfer_request> request,
                      SOCKET accept_socket, char* output_buffer) = 0;

protected:
  ~completion_port_interface() = default;
};

class QVELL_API completion_port : public waitable_object, public completion_port_interface {
public:
  explicit completion_port(event_dispatcher& dispatcher);
  ~completion_port() override;

  void read(disposable_ptr& result, std::unique_ptr<transfer_request> request, char* buffer,
            int size) override;
  void write(disposable_ptr& result, std::unique_ptr<transfer_request> request,
             const char* buffer, int size) override;
  void accept(disposable_ptr& result, std::unique_ptr<transfer_request> request,
              SOCKET accept_socket, char* output_buffer) override;

  void signalled() override;
  // Dispatches the queued completions without waiting, at most a batch of them (the event is
  // set again when more may wait); answers how many it dispatched.
  std::size_t drain();

  // Throws win32_error unless the handle is bound to this port, now or before; a handle bound
  // to another port is refused, named in the error.
  void bind(HANDLE file, ULONG_PTR key);

  // For a thread other than the core's that waits for a request's completion: runs done()
  // under the port's lock until it answers true, sleeping until a request tells of a finished
  // completion in between.
  void wait_for_completions(const std::function<bool()>& done);
  // Tells waiting threads that a completion has been dispatched.
  void completion_finished();
  HANDLE event() const { return handle_; }
  HANDLE port() const { return port_; }

  // Shutdown: refuses new transfers and cancels every transfer in flight.
  void close();
  bool closing() const { return closing_; }
  // Transfers started and not yet dispatched, counted per request.
  std::size_t pending_transfers() const { return pending_.size(); }

private:
  void start(disposable_ptr& result, std::unique_ptr<transfer_request> request, BOOL ok);
  void dispatch(ULONG_PTR key, OVERLAPPED* overlapped, DWORD bytes, BOOL ok, DWORD error);

  HANDLE port_ = nullptr;
  std::map<OVERLAPPED*, boost::shared_ptr<transfer_record>> pending_;
  bool closing_ = false;
  std::mutex finished_mutex_;
  std::condition_variable finished_;
  std::atomic<int> waiting_{0};  // threads in wait_for_completions
};

}  // namespace qvell
