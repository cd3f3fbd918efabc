#pragma once
// One-shot overlapped transfers handed to the completion port: the request reports to its
// target on the main thread and can be cancelled through a disposable handle.
#include "qvell/export.h"

#include <winsock2.h>
#include <windows.h>

#include <boost/shared_ptr.hpp>

namespace qvell {

class asyncore;
class transfer_request;

class QVELL_API disposable_interface {
public:
  virtual void dispose() = 0;
  virtual ~disposable_interface();
};

typedef boost::shared_ptr<disposable_interface> disposable_ptr;

// What the port records for each transfer in flight; a disposable handle looks here to know
// whether its transfer is still there to cancel.
struct transfer_record {
  HANDLE file = INVALID_HANDLE_VALUE;
  OVERLAPPED* overlapped = nullptr;
  bool in_flight = false;
};

// Cancels one transfer, and only that one, at most once.
class QVELL_API disposable_transfer : public disposable_interface {
public:
  // A handle with nothing to cancel.
  disposable_transfer();
  explicit disposable_transfer(const boost::shared_ptr<transfer_record>& record);
  void dispose() override;
  HANDLE file() const { return file_; }

private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
  boost::shared_ptr<transfer_record> record_;
};

// The user's receiver. transfer_completed runs on the main thread; from then on the request
// belongs to the target.
class QVELL_API transfer_target {
public:
  virtual void transfer_completed(transfer_request* request, unsigned long error,
                                  unsigned long bytes) = 0;
  virtual ~transfer_target();
};

class QVELL_API transfer_request : public OVERLAPPED {
public:
  // Binds the handle to the core's completion port.
  transfer_request(const boost::shared_ptr<asyncore>& core, HANDLE file,
                   const boost::shared_ptr<transfer_target>& target);
  virtual ~transfer_request();

  HANDLE file() const { return file_; }
  const boost::shared_ptr<transfer_target>& target() const { return target_; }
  unsigned long error() const { return error_; }
  void set_error(unsigned long error) { error_ = error; }

private:
  boost::shared_ptr<transfer_target> target_;
  HANDLE file_;
  unsigned long error_ = 0;
};

}  // namespace qvell
