#pragma once
// The library's logger: lines with a time, labels and a level to a shared target, a tree of
// sub-loggers, and the take-over of std::cout, std::clog and std::cerr.
#include "qvell/export.h"
#include "qvell/fileutil/internal_path.h"
#include "qvell/logger_base.h"
#include "qvell/logging/linelogbuf.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace qvell {

class line_logger;
typedef boost::shared_ptr<line_logger> line_logger_ptr;

// The saved buffers of std::cout, std::clog and std::cerr and the sub-loggers that took
// their place.
struct QVELL_API stream_hijack {
  std::streambuf* saved_cout = nullptr;
  std::streambuf* saved_clog = nullptr;
  std::streambuf* saved_cerr = nullptr;
  line_logger_ptr out, log, err;
};

// Must be owned by a boost::shared_ptr. Writing is not locked: one thread at a time per
// logger; give each thread a sub-logger of its own, they share the target.
class QVELL_API line_logger : public logger_base,
                              public boost::enable_shared_from_this<line_logger> {
public:
  explicit line_logger(const std::string& labels = std::string(),
                       log_level accepted = log_default, const timer_ptr& timer = timer_ptr());
  ~line_logger() override;

  bool should_log(log_level level) const override;
  // The level stays until the next call.
  std::ostream& stream(log_level level) override;
  boost::shared_ptr<logger_base> create_sublogger(const std::string& name,
                                                  log_level level) override;

  log_level get_accepted_level() const;
  void set_accepted_level(log_level level);
  // Descending: every living sub-logger first (recursively), forgetting the dead ones.
  void set_accepted_level(log_level level, bool descending);
  void set_accepted_level_descending(log_level level);

  void set_log_target(const log_target_ptr& target);
  void construct_debug_log_target(const log_target_ptr& target);
  // Not locked: replace the target through set_log_target while other threads log.
  log_target_ptr& shared_log_target();
  timer_ptr& get_shared_timer();

  void restart_before_next_message();
  void flush();

  // Must be undone with free_hijacked_streams before this logger is destroyed.
  void hijack_standard_streams();
  void free_hijacked_streams();

  // The console and a log file together (see file_log_target).
  void construct_standard_log_targets(const std::string& title,
                                      const fileutil::internal_path& directory,
                                      const log_target_ptr& console, bool daily,
                                      const char* prefix, bool tee);
  void construct_standard_log_targets(bool tee, const char* prefix);
  void construct_standard_log_targets(std::string title, bool daily, const char* prefix,
                                      bool tee);

protected:
  line_logger(const std::string& labels, log_level accepted, const timer_ptr& timer, bool raw);

private:
  line_logger(const linelogbuf& parent, const std::string& name, log_level level);
  line_logger_ptr make_sublogger(const std::string& name, log_level level);

  linelogbuf buffer_;
  std::ostream stream_;
  std::mutex mutex_;  // guards sub_loggers_
  std::vector<boost::weak_ptr<line_logger>> sub_loggers_;
};

// Carries no state; kept for the callers that hold one around a block of log lines.
class QVELL_API scoped_logger_context {
public:
  scoped_logger_context& operator=(const scoped_logger_context&) { return *this; }
};

}  // namespace qvell
