#pragma once
// Collects the characters written to a line logger into lines and hands each line, as a
// log_message, to the target that the logger and its sub-loggers share.
#include "qvell/export.h"
#include "qvell/logger_base.h"
#include "qvell/logging/log_message.h"
#include "qvell/timer.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <streambuf>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qvell {

struct stream_hijack;
typedef boost::shared_ptr<log_message_stream_base> log_target_ptr;

// Shared by a line logger and all its sub-loggers.
struct QVELL_API shared_log_base {
  log_target_ptr target;  // may be empty
  timer_ptr shared_timer;
  boost::shared_ptr<stream_hijack> hijack;  // the current take-over of the standard streams
  std::mutex target_mutex;                  // guards target while lines are written

  log_target_ptr current_target();
  void replace_target(const log_target_ptr& target);
};

// No put area: every character reaches overflow (or xsputn for a block). Once it stands in
// for a standard stream it is written from any thread (a pool task's report on std::cerr), so
// each thread builds its own line under construction and hands it on whole.
class QVELL_API linelogbuf : public std::streambuf {
public:
  // An empty timer pointer makes a new timer.
  linelogbuf(log_level accepted, const std::string& labels, const timer_ptr& timer, bool raw);
  // A sub-logger's buffer: labels "parent,name" (or name alone), the parent's shared part and
  // raw mode; level -1 takes the parent's accepted level.
  linelogbuf(const linelogbuf& parent, const std::string& name, log_level level);
  ~linelogbuf() override;

  std::string get_labels() const { return labels_; }
  log_level get_accepted_level() const { return accepted_; }
  void set_accepted_level(log_level level) { accepted_ = level; }

  // The level of the calling thread's line under construction and of its next lines, until
  // it is set again; a thread that never set one takes the level set last by any thread.
  void set_current_level(log_level level);
  void set_restart() { restart_ = true; }
  const boost::shared_ptr<shared_log_base>& shared() const { return shared_; }

  // At the calling thread's level.
  void line_received(const std::string& line);
  void line_received(const std::string& line, log_level level);
  void fill_in_and_write(log_message& message);
  void fill_in_and_write(log_message& message, log_level level);

protected:
  int overflow(int c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

private:
  void sublogger_level(const log_level& parent, log_level level);
  struct pending_line {
    std::string text;
    log_level level = log_default;
  };
  typedef std::vector<std::pair<std::string, log_level>> finished_lines;
  // The level of the calling thread's lines: its own, else the shared one.
  log_level own_level() const;
  // Appends to the calling thread's line and moves every line it completes into done.
  void append(const char* text, std::streamsize count, finished_lines& done);
  void deliver(finished_lines& done);

  std::string labels_;
  std::mutex lines_mutex_;  // guards lines_
  // The lines under construction, per thread and per depth of delivery on that thread: what a
  // target writes to a logging stream while it takes a line (a new file's header on std::clog)
  // makes lines of its own beside the thread's unfinished one.
  using line_key = std::pair<std::thread::id, int>;
  std::map<line_key, pending_line> lines_;
  bool raw_;
  boost::shared_ptr<shared_log_base> shared_;
  log_level accepted_;
  std::atomic<log_level> current_{log_default};  // set last, by any thread
  const std::uint64_t serial_;                   // names this buffer in a thread's levels
  std::atomic<bool> restart_{false};
};

}  // namespace qvell
