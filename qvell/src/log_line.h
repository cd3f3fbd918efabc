#pragma once
// Writing to a logger that may be absent: an empty logger pointer logs nothing.
#include "qvell/logger_base.h"

namespace qvell {
namespace detail {

inline bool logs(const logger_ptr& logger, log_level level) {
  return logger && logger->should_log(level);
}

// Writes the pieces to the logger's stream for the level, when the level is accepted.
template <typename... Pieces>
void log_line(const logger_ptr& logger, log_level level, const Pieces&... pieces) {
  if (!logs(logger, level)) return;
  std::ostream& out = logger->stream(level);
  using expand = int[];
  (void)expand{0, ((void)(out << pieces), 0)...};
}

}  // namespace detail
}  // namespace qvell
