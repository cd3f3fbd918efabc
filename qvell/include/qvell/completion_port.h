#pragma once
// One I/O completion port per core. Every request's OVERLAPPED carries the port's event, so a
// completion wakes the dispatcher, which drains the port and dispatches each completion on the
// main thread.
#include "qvell/event_dispatcher.h"
#include "qvell/export.h"
#include "qvell/logger_base.h"
#include "qvell/transfer_request.h"

#include <winsock2.h>
#include <windows.h>

#include <boost/shared_ptr.hpp>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <atomic>
#include <memory>
#include <unordered_map>
#include <vector>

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

class llio_request;

class QVELL_API completion_port : public waitable_object, public completion_port_interface {
public:
  explicit completion_port(event_dispatcher& dispatcher, const logger_ptr& logger = logger_ptr());
  ~completion_port() override;

  void read(disposable_ptr& result, std::unique_ptr<transfer_request> request, char* buffer,
            int size) override;
  void write(disposable_ptr& result, std::unique_ptr<transfer_request> request,
             const char* buffer, int size) override;
  void accept(disposable_ptr& result, std::unique_ptr<transfer_request> request,
              SOCKET accept_socket, char* output_buffer) override;

  void signalled() override;
  // Dispatches the queued completions without waiting, at most a batch of them (the event is
  // set again when more may wait); answers how many it dispatched. The core's thread only.
  std::size_t drain();

  // Throws win32_error unless the handle is bound to this port, now or before; a handle that
  // is not open, or is bound to another port, is refused, named in the error. Bound handles
  // are marked FILE_SKIP_SET_EVENT_ON_HANDLE: the mark tells a handle bound here from a later
  // one that got the same value after a close. Wait on the requests' event, not on the handle.
  void bind(HANDLE file, ULONG_PTR key);

  // How long ending a request waits for a callback on another thread to return and for its
  // cancelled operation's completion, in milliseconds (10000 at start).
  void set_end_limit(unsigned long milliseconds) { end_limit_ = milliseconds; }
  unsigned long end_limit() const { return end_limit_; }

  HANDLE event() const { return handle_; }
  HANDLE port() const { return port_; }

  // Shutdown: refuses new transfers and cancels every transfer in flight.
  void close();
  bool closing() const { return closing_; }
  // Transfers started and not yet dispatched, counted per request.
  std::size_t pending_transfers() const { return pending_.size(); }
  // Their handles, for what shutdown reports when it gives up on them.
  std::vector<HANDLE> pending_files() const;

private:
  friend class llio_request;
  struct packet {
    ULONG_PTR key;
    OVERLAPPED* overlapped;
    DWORD bytes;
    BOOL ok;
    DWORD error;
  };

  void start(disposable_ptr& result, std::unique_ptr<transfer_request> request, BOOL ok);
  bool next_packet(packet& p);
  void dispatch(const packet& p);
  void dispatch_request(const packet& p);

  // A request is known to the port for its whole life: only the completions of a live request
  // reach it.
  void enter(llio_request* request);
  void leave(llio_request* request);
  // Brings the request to idle on any thread, without running its callbacks: waits for a
  // callback running on another thread, cancels, and takes the request's completion itself
  // when no other thread does (the completions of others it sets aside for the core). With
  // `ending`, no callback of the request starts any more. False when the limit passed; what it
  // waited for is logged.
  bool settle(llio_request& request, bool ending);
  bool take_own(llio_request& request);
  // Requests that let go of an operation in flight, across every port: a late completion
  // drops the record and frees the storage that park() kept.
  static void abandon(const llio_request& request);
  static bool park(void* storage, std::size_t size);
  static void release_abandoned(OVERLAPPED* overlapped);
  void give_up(const llio_request& request, const char* what, DWORD thread);

  HANDLE port_ = nullptr;
  logger_ptr logger_;
  std::map<OVERLAPPED*, boost::shared_ptr<transfer_record>> pending_;
  bool closing_ = false;
  std::atomic<unsigned long> end_limit_{10000};
  // Held by whoever takes completions from the port (the core's thread, or a thread ending a
  // request), so that those set aside are always older than those still in the port.
  std::recursive_mutex take_mutex_;
  // Guards the live requests, their dispatch marks and the completions set aside.
  std::mutex live_mutex_;
  std::condition_variable live_changed_;
  std::unordered_map<OVERLAPPED*, llio_request*> live_;
  std::deque<packet> set_aside_;  // taken by a thread ending a request; oldest first
};

}  // namespace qvell
