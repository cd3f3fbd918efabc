/*
 * Wraps a linelogbuf in an ostream so text written to stream(level) becomes log lines at that
 * level. Subloggers are built from this logger's buffer, so they share its target, timer and
 * stream-hijack record and extend its labels. Each logger keeps weak references to its subloggers
 * under mutex_. A descending level change can therefore reach every sublogger still alive, and
 * expired entries are dropped along the way. Hijacking points the three standard streams at three
 * subloggers and keeps the old buffers so they can be restored.
 */
#include "qvell/logging/line_logger.h"

#include <algorithm>
#include <iostream>

namespace qvell {

namespace {
const char* const out_name = "out";
const char* const log_name = "log";
const char* const err_name = "err";
}  // namespace

line_logger::line_logger(const std::string& labels, log_level accepted, const timer_ptr& timer)
    : line_logger(labels, accepted, timer, false) {}

// stream_ writes through buffer_, so all formatting ends in linelogbuf's overflow and xsputn.
line_logger::line_logger(const std::string& labels, log_level accepted, const timer_ptr& timer,
                         bool raw)
    : buffer_(accepted, labels, timer, raw), stream_(&buffer_) {}

line_logger::line_logger(const linelogbuf& parent, const std::string& name, log_level level)
    : buffer_(parent, name, level), stream_(&buffer_) {}

line_logger::~line_logger() = default;

// A level passes when it is not greater than the accepted level, the same test
// linelogbuf::line_received applies.
bool line_logger::should_log(log_level level) const {
  return buffer_.get_accepted_level() >= level;
}

// The level is recorded for the calling thread and this buffer, so each thread's lines keep the
// level it chose last. Call this before each message rather than holding on to the returned
// stream.
std::ostream& line_logger::stream(log_level level) {
  buffer_.set_current_level(level);
  return stream_;
}

// log_parent_level makes the sublogger take this logger's current accepted level. Only the list
// push needs the lock; construction touches the buffer alone.
line_logger_ptr line_logger::make_sublogger(const std::string& name, log_level level) {
  line_logger_ptr sub(new line_logger(buffer_, name, level));
  std::lock_guard<std::mutex> lock(mutex_);
  sub_loggers_.push_back(sub);
  return sub;
}

boost::shared_ptr<logger_base> line_logger::create_sublogger(const std::string& name,
                                                             log_level level) {
  return make_sublogger(name, level);
}

log_level line_logger::get_accepted_level() const { return buffer_.get_accepted_level(); }

void line_logger::set_accepted_level(log_level level) { buffer_.set_accepted_level(level); }

// Each living sublogger applies the change to its own subloggers under its own mutex before this
// logger sets its own level.
void line_logger::set_accepted_level(log_level level, bool descending) {
  if (descending) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<boost::weak_ptr<line_logger>> living;
    for (const boost::weak_ptr<line_logger>& weak : sub_loggers_) {
      if (line_logger_ptr sub = weak.lock()) {
        sub->set_accepted_level(level, true);
        living.push_back(weak);
      }
    }
    // The list now holds only the subloggers that could still be locked.
    sub_loggers_.swap(living);
  }
  set_accepted_level(level);
}

void line_logger::set_accepted_level_descending(log_level level) {
  set_accepted_level(level, true);
}

// The shared state belongs to the whole tree of loggers made from one buffer, so every sublogger
// switches target too.
void line_logger::set_log_target(const log_target_ptr& target) {
  buffer_.shared()->replace_target(target);
}

void line_logger::construct_debug_log_target(const log_target_ptr& target) {
  set_log_target(target);
}

log_target_ptr& line_logger::shared_log_target() { return buffer_.shared()->target; }

timer_ptr& line_logger::get_shared_timer() { return buffer_.shared()->shared_timer; }

// fill_in_and_write takes the flag with exchange, so only the next message carries restart.
void line_logger::restart_before_next_message() { buffer_.set_restart(); }

// An empty message with the flush flag, sent through the current target. Without a target nothing
// happens.
void line_logger::flush() {
  log_message message;
  message.flush = true;
  buffer_.fill_in_and_write(message);
}

void line_logger::hijack_standard_streams() {
  // Restoring any earlier hijack first makes the saved buffers the real originals and not another
  // logger's buffers.
  free_hijacked_streams();
  boost::shared_ptr<stream_hijack> record(new stream_hijack);
  record->saved_cout = std::cout.rdbuf();
  record->saved_clog = std::clog.rdbuf();
  record->saved_cerr = std::cerr.rdbuf();
  record->out = make_sublogger(out_name, log_parent_level);
  record->log = make_sublogger(log_name, log_parent_level);
  record->err = make_sublogger(err_name, log_parent_level);
  // The record is stored before the redirection. A line written with no target then goes to
  // saved_cout instead of looping back through std::cout.
  buffer_.shared()->hijack = record;
  // Setting the level here also sets the buffer's fallback level, which is used by threads that
  // never pick one.
  std::cout.rdbuf(record->out->stream(log_stdout).rdbuf());
  std::clog.rdbuf(record->log->stream(log_info).rdbuf());
  std::cerr.rdbuf(record->err->stream(log_stderr).rdbuf());
}

void line_logger::free_hijacked_streams() {
  boost::shared_ptr<stream_hijack> record;
  // Swapping the record out makes a second call return at once. The standard streams are restored
  // before the record, and with it the subloggers, is released at the end of the call.
  record.swap(buffer_.shared()->hijack);
  if (!record) return;
  std::cout.rdbuf(record->saved_cout);
  std::clog.rdbuf(record->saved_clog);
  std::cerr.rdbuf(record->saved_cerr);
}

}  // namespace qvell
