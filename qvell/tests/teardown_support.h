#pragma once
// Requests whose callbacks report to a probe that outlives them, so that a callback reaching a
// deleted request is counted instead of touching freed memory, and a watchdog for waits that
// could hang.
#include "qvell/llio_request.h"

#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

namespace qvell_test {

struct probe {
  std::atomic<bool> deleted{false};
  std::atomic<int> calls{0};
  std::atomic<int> late{0};  // callbacks after the delete returned
};

inline void probe_callback(void* user) {
  probe* p = static_cast<probe*>(user);
  ++p->calls;
  if (p->deleted) ++p->late;
}

// Reads into its own buffer; every outcome goes through the probe's plain callback.
struct probed_request : qvell::llio_request {
  probed_request(qvell::asyncore& core, HANDLE file, probe& p)
      : llio_request(core, file, &probe_callback, &p) {}
  ~probed_request() override { end(); }
  void start() { read(buffer, sizeof buffer); }
  char buffer[64];
};

// Ends the program with a failure when still armed after the limit.
class watchdog {
public:
  // `where` tells how far the watched work got.
  watchdog(const std::string& what, DWORD limit_ms,
           std::function<std::string()> where = std::function<std::string()>())
      : what_(what), event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    thread_ = std::thread([this, limit_ms, where] {
      if (WaitForSingleObject(event_, limit_ms) == WAIT_OBJECT_0) return;
      std::fprintf(stderr, "FAILED: %s still runs after %lu ms%s%s\n", what_.c_str(), limit_ms,
                   where ? ": " : "", where ? where().c_str() : "");
      std::fflush(stderr);
      TerminateProcess(GetCurrentProcess(), 3);
    });
  }
  ~watchdog() {
    SetEvent(event_);
    thread_.join();
    CloseHandle(event_);
  }

private:
  std::string what_;
  HANDLE event_;
  std::thread thread_;
};

}  // namespace qvell_test
