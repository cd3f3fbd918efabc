#pragma once
// The logging interface of the support library. Header code only: the plug-ins that take a
// logger compile it in without linking qvellib, so it must build on every platform and pull in
// no Windows header.
#include <boost/shared_ptr.hpp>
#include <boost/make_shared.hpp>
#include <iostream>
#include <ostream>
#include <string>

namespace qvell {

// Smaller is more severe. A message is written when the logger's accepted level is at least
// the message's level.
enum log_level {
  log_parent_level = -1,  // for a sub-logger: take the parent's accepted level
  log_stderr = 10,
  log_error = 20,
  log_peer_closed = 30,
  log_info = 40,
  log_stdout = 50,
  log_default = 50,
  log_shutdown = 80,
  log_trace = 95
};

struct logger_base {
  virtual ~logger_base() = default;

  // The plain logger accepts everything up to the default level.
  virtual bool should_log(log_level level) const { return level <= log_default; }

  virtual std::ostream& stream(log_level level) {
    return level < log_info ? std::cerr : std::clog;
  }

  // The plain logger has no names or levels of its own: every sub-logger is plain again.
  virtual boost::shared_ptr<logger_base> create_sublogger(const std::string& /*name*/,
                                                          log_level /*level*/) {
    return boost::make_shared<logger_base>();
  }
};

typedef boost::shared_ptr<logger_base> logger_ptr;

}  // namespace qvell
