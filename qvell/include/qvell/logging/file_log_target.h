#pragma once
// Writes log lines to files named by the local time they were opened ("<prefix>YYYYmmdd-
// HHMMSS.log") in a log directory. A restart (asked for, or in daily mode the first message of
// a later day) opens a new file that begins with the application header. The target's own
// failures go to a side log that rotates among "deverer.log", "deverer.log.1" and
// "deverer.log.2".
#include "qvell/export.h"
#include "qvell/fileutil/internal_path.h"
#include "qvell/logging/log_message.h"
#include "qvell/timetracker.h"
#include "qvell/timer.h"

#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>

namespace qvell {

// "%Y%m%d-%H%M%S" of the local time now (the library's time source).
QVELL_API std::string make_timestamp();

class QVELL_API file_log_target : public log_message_stream_base {
public:
  // An empty timer pointer makes the time tracker use a timer of its own.
  file_log_target(std::string prefix, const timer_ptr& timer);
  // The directory is common_app_data_dir(folder, application); the title is application.
  file_log_target(std::string prefix, const timer_ptr& timer, std::string folder,
                  std::string application, bool daily);
  file_log_target(std::string prefix, const fileutil::internal_path& directory,
                  const std::string& title, const timer_ptr& timer, bool daily);
  ~file_log_target() override;
  file_log_target(const file_log_target&) = delete;
  file_log_target& operator=(const file_log_target&) = delete;

  void write_message(log_message& message) override;

  // Whether the first log file could be created.
  bool opened() const { return opened_; }
  // The current log file's full name (UTF-8).
  std::string current_file_name() const;

  // The side log's full name (UTF-8); empty when it could not be opened.
  std::string side_log_name() const;

  void deverer_open();
  void deverer_log(std::string text);
  // The first of the three side log names that does not exist, else the oldest.
  std::string get_deverer_file_name();

private:
  struct calendar_day {
    int year = 0, month = 0, day = 0;
  };

  void start();
  // Opens a new log file; on failure the current one (if any) stays open and current.
  bool open();
  bool has_file() const;
  void restart(const xtime& when);
  // After a failed open: tells standard error once, and the next minute tries again.
  void open_failed(const xtime& when);
  std::string get_log_file_name();
  void check_restart_day_log(log_message& message);
  void WriteFile_(const std::string& text);
  static calendar_day local_day(const xtime& t);

  std::string prefix_;
  std::ofstream deverer_;
  std::string deverer_name_;
  calendar_day last_day_;
  bool daily_;
  std::string title_;
  std::string folder_failure_;  // why the log folder could not be made, for the side log
  fileutil::internal_path directory_;
  bool opened_ = false;
  bool retrying_ = false;       // a restart failed; the next minute tries again
  std::int64_t retry_minute_ = 0;
  void* file_ = nullptr;  // the current log file's HANDLE
  std::string file_name_;
  timetracker tracker_;
  // Recursive: the header of a restart reaches this target again through a logger that took
  // over std::clog, from within write_message.
  mutable std::recursive_mutex mutex_;
};

}  // namespace qvell
