#pragma once
// A log target that keeps every message it is given, for tests; safe for several threads.
#include "qvell/logging/log_message.h"

#include <mutex>
#include <string>
#include <vector>

namespace qvell_test {

struct recording_target : qvell::log_message_stream_base {
  void write_message(qvell::log_message& message) override {
    std::lock_guard<std::mutex> lock(mutex);
    messages.push_back(message);
  }
  std::vector<std::string> texts() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> result;
    for (const qvell::log_message& m : messages) result.push_back(m.text);
    return result;
  }
  std::mutex mutex;
  std::vector<qvell::log_message> messages;
};

}  // namespace qvell_test
