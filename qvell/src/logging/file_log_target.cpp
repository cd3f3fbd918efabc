#include "qvell/logging/file_log_target.h"

#include "delivery.h"
#include "qvell/fileutil/fileutil.h"
#include "qvell/osutil/win32/win32_error.h"
#include "qvell/version.h"
#include "qvell/xtime.h"

#include <windows.h>

#include <cstdint>
#include <ctime>
#include <tuple>

namespace qvell {

namespace fs = std::filesystem;

namespace {

const char* const log_extension = ".log";
const char* const side_log_names[] = {"deverer.log", "deverer.log.1", "deverer.log.2"};
const char* const product_information_file = "info.ini";
const char* const win32_error_text = "Win32 error";
const std::streamoff side_log_size = 10000;
// The side log is read with the system's text tools.
const char* const side_log_line_end = "\r\n";
// A restart within the same second takes the next free name "<stamp>-1.log", "-2", ...
const int same_second_names = 1000;

std::tm local_time(std::int64_t seconds) {
  const __time64_t t = seconds;
  std::tm result{};
  _localtime64_s(&result, &t);
  return result;
}

// Lone line feeds become CR LF; line ends already in that form stay.
std::string with_crlf(const std::string& text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) result += '\r';
    result += text[i];
  }
  return result;
}

// A person must learn that lines no longer reach a new file, and the side log is not where
// anybody looks; standard error is the console of a service run by hand and its captured
// output otherwise.
void tell_console(const std::string& text) {
  const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// Last write time in the file system's own unit (100 ns): whole seconds cannot tell apart
// side logs opened within one second. 0 when the file's times cannot be read.
std::uint64_t last_write_ticks(const fileutil::internal_path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.wide().c_str(), GetFileExInfoStandard, &data)) return 0;
  return (std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) |
         data.ftLastWriteTime.dwLowDateTime;
}

// The log folder below Common AppData; a folder that cannot be made (a file stands where it
// should be) leaves the target without a writable folder, which it reports, never throws.
fileutil::internal_path app_data_log_dir(const std::string& folder,
                                         const std::string& application,
                                         std::string& failure) {
  try {
    return fileutil::common_app_data_dir(folder, application);
  } catch (const std::exception& e) {
    failure = std::string("Could not create the log folder: ") + e.what();
    return fileutil::internal_path(fileutil::common_app_data_dir("", "").wide() / folder /
                                   application);
  }
}

const char* severity_mark(int level) {
  if (level <= 14) return "!!! ";
  if (level <= 29) return "!! ";
  if (level <= 39) return "! ";
  return "";
}

}  // namespace

std::string make_timestamp() {
  const std::tm now = local_time(xtime_get().sec);
  char text[32];
  std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &now);
  return text;
}

file_log_target::file_log_target(std::string prefix, const timer_ptr& timer)
    : prefix_(prefix), daily_(false), tracker_(timer ? timetracker(timer) : timetracker()) {
  start();
}

file_log_target::file_log_target(std::string prefix, const timer_ptr& timer, std::string folder,
                                 std::string application, bool daily)
    : prefix_(prefix),
      daily_(daily),
      title_(application),
      directory_(app_data_log_dir(folder, application, folder_failure_)),
      tracker_(timer ? timetracker(timer) : timetracker()) {
  start();
}

file_log_target::file_log_target(std::string prefix, const fileutil::internal_path& directory,
                                 const std::string& title, const timer_ptr& timer, bool daily)
    : prefix_(prefix),
      daily_(daily),
      title_(title),
      directory_(directory),
      tracker_(timer ? timetracker(timer) : timetracker()) {
  start();
}

file_log_target::~file_log_target() {
  if (file_ && file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

void file_log_target::start() {
  last_day_ = local_day(xtime_get());
  // The side log comes first, so that a first log file that cannot be created is reported
  // there.
  deverer_open();
  if (!folder_failure_.empty()) deverer_log(folder_failure_);
  opened_ = open();
  // The side log may sit in the same blocked folder: the lines go to standard error, which is
  // told once, until a later minute can open a file, as after a failed restart.
  if (!opened_) open_failed(xtime_get());
}

void file_log_target::open_failed(const xtime& when) {
  retry_minute_ = when.sec / 60;
  if (!retrying_)
    tell_console((folder_failure_.empty() ? std::string() : folder_failure_ + "\n") +
                 "Could not open a new log file in " + directory_.native_utf8() +
                 "; the log goes on in " +
                 (has_file() ? file_name_ : std::string("standard error")) +
                 " until one can be opened.\n");
  retrying_ = true;
}

std::string file_log_target::side_log_name() const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return deverer_.is_open() ? deverer_name_ : std::string();
}

std::string file_log_target::current_file_name() const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return file_name_;
}

file_log_target::calendar_day file_log_target::local_day(const xtime& t) {
  const std::tm local = local_time(t.sec);
  calendar_day day;
  day.year = local.tm_year + 1900;
  day.month = local.tm_mon + 1;
  day.day = local.tm_mday;
  return day;
}

std::string file_log_target::get_log_file_name() {
  return prefix_ + make_timestamp() + log_extension;
}

bool file_log_target::has_file() const { return file_ && file_ != INVALID_HANDLE_VALUE; }

bool file_log_target::open() {
  const std::string name = get_log_file_name();
  const std::string stem = name.substr(0, name.size() - std::string(log_extension).size());
  fileutil::internal_path path = directory_ / name;
  HANDLE handle = INVALID_HANDLE_VALUE;
  for (int n = 1;; ++n) {
    // Never CREATE_ALWAYS: a restart in the same second must not truncate the file it
    // replaces.
    handle = CreateFileW(path.wide().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                         CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS ||
        n >= same_second_names)
      break;
    path = directory_ / (stem + "-" + std::to_string(n) + log_extension);
  }
  const DWORD error = GetLastError();
  if (handle == INVALID_HANDLE_VALUE) {
    // A file still open keeps receiving the lines until a new one can be had.
    if (!has_file()) file_name_ = path.native_utf8();
    deverer_log("Could not open file\n." + osutil::win32::error_message(win32_error_text, error));
    return false;
  }
  if (has_file()) CloseHandle(file_);
  file_ = handle;
  file_name_ = path.native_utf8();
  return true;
}

void file_log_target::restart(const xtime& when) {
  if (!has_file()) {
    // Not one file yet: the folder may be missing, or have been blocked and freed since.
    std::error_code ignored;
    fs::create_directories(directory_.wide(), ignored);
  }
  if (!open()) {
    // Lines go on into the previous file (or to the console when there is none); the next
    // message of a later minute tries again.
    open_failed(when);
    return;
  }
  retrying_ = false;
  if (!deverer_.is_open()) deverer_open();
  // Each file stands alone: its first line carries the minute line with the date.
  tracker_ = timetracker(tracker_.get_timer());
  // The header's lines are lines of their own, never the end of a line that this thread has
  // begun on std::clog, also when the restart comes from a direct call.
  const detail::delivery_scope header_lines;
  print_application_header(title_, product_information_file);
}

void file_log_target::check_restart_day_log(log_message& message) {
  const calendar_day day = local_day(message.time);
  // As dates: a message stamped a little out of order must not count as a new day.
  if (std::tie(day.year, day.month, day.day) >
      std::tie(last_day_.year, last_day_.month, last_day_.day)) {
    last_day_ = day;
    restart(message.time);
  }
}

void file_log_target::write_message(log_message& message) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (message.restart) {
    // The new file already serves the new day; the header lines that the restart logs must
    // not start yet another one.
    if (daily_) {
      const calendar_day day = local_day(message.time);
      if (std::tie(day.year, day.month, day.day) >
          std::tie(last_day_.year, last_day_.month, last_day_.day))
        last_day_ = day;
    }
    restart(message.time);
  } else if (daily_) {
    check_restart_day_log(message);
  }
  if (retrying_ && message.time.sec / 60 != retry_minute_) restart(message.time);
  if (message.level < 1) return;
  // Each line of the text stands alone with its own prefix (a raw line's own end closes it),
  // and the whole message goes out in one write: pieces of lines from other writers of the
  // same handle (standard error) must not come between.
  const std::string tail = std::string(" [") + message.labels + "] " + severity_mark(message.level);
  const std::string& text = message.text;
  const size_t end = !text.empty() && text.back() == '\n' ? text.size() - 1 : text.size();
  std::string lines;
  lines.reserve(end + 48 + tail.size());
  size_t start = 0;
  do {
    size_t stop = text.find('\n', start);
    if (stop == std::string::npos || stop > end) stop = end;
    tracker_.append_time_prefix(lines, message.time);
    lines += tail;
    lines.append(text, start, stop - start);
    lines += '\n';
    start = stop + 1;
  } while (start <= end);
  WriteFile_(lines);
}

void file_log_target::WriteFile_(const std::string& text) {
  DWORD written = 0;
  if (!has_file() && retrying_) {
    // No log file could be opened at all: the lines stay where a person sees them.
    tell_console(text);
    return;
  }
  if (!WriteFile(static_cast<HANDLE>(file_), text.data(), static_cast<DWORD>(text.size()),
                 &written, nullptr))
    deverer_log(osutil::win32::error_message(win32_error_text, GetLastError()));
}

std::string file_log_target::get_deverer_file_name() {
  const char* chosen = nullptr;
  std::uint64_t oldest = 0;
  for (const char* name : side_log_names) {
    const fileutil::internal_path path = directory_ / (prefix_ + name);
    if (!path.exists()) return name;
    const std::uint64_t written = last_write_ticks(path);
    if (!chosen || written < oldest) {
      chosen = name;
      oldest = written;
    }
  }
  return chosen;
}

void file_log_target::deverer_open() {
  const fileutil::internal_path path = directory_ / (prefix_ + get_deverer_file_name());
  // Binary, with the line ends written out, so that positions are exact byte offsets.
  deverer_.open(path.wide(), std::ios::out | std::ios::trunc | std::ios::binary);
  if (!deverer_) return;
  deverer_name_ = path.native_utf8();
  // Room for the entries between the first and the last line; entries overwrite it.
  deverer_ << "Start-time: " << make_timestamp() << side_log_line_end << std::flush;
  const std::streampos entries = deverer_.tellp();
  for (std::streamoff noted = 0; noted < side_log_size;) {
    noted = deverer_.tellp();
    deverer_ << side_log_line_end;
  }
  deverer_ << "Stop-time: " << make_timestamp() << side_log_line_end << std::flush;
  deverer_.seekp(entries);
}

void file_log_target::deverer_log(std::string text) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!deverer_.is_open()) return;
  deverer_ << make_timestamp() << " " << with_crlf(text) << side_log_line_end << std::flush;
}

}  // namespace qvell
