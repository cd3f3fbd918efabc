#pragma once
// One log line on its way from a line logger to a log target.
#include "qvell/export.h"
#include "qvell/xtime.h"

#include <string>

namespace qvell {

struct log_message {
  xtime time;              // UTC, the precise time of the logger's timer
  std::string labels;      // "-" when the logger has none
  std::string text;        // without its line end, except in raw mode
  int level = 0;
  bool restart = false;    // a file target starts a new file before this message
  bool flush = false;      // the empty message that line_logger::flush sends
};

// Targets may be fed from several threads at once (one line logger per thread, sharing the
// target); each target keeps the parts of one message together.
struct QVELL_API log_message_stream_base {
  virtual ~log_message_stream_base();
  virtual void write_message(log_message& message) = 0;
};

}  // namespace qvell
