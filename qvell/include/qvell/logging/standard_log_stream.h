#pragma once
// The console target: "[labels] text\n" to the process's standard output for levels of 40 and
// above, to its standard error below 40. A standard handle that is not a console (a pipe, a
// file) is written as a file.
#include "qvell/export.h"
#include "qvell/logging/log_message.h"

namespace qvell {

struct QVELL_API standard_log_stream : log_message_stream_base {
  void write_message(log_message& message) override;
};

}  // namespace qvell
