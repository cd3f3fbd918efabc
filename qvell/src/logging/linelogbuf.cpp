#include "qvell/logging/linelogbuf.h"

#include "qvell/logging/line_logger.h"
#include "delivery.h"

#include <iostream>
#include <ostream>
#include <string>

namespace qvell {

namespace {
const char* const no_labels = "-";

// The levels a thread has set, by buffer, for the buffers it set one on last: each line takes
// the level its own thread set. Plain data, as a DLL's thread-local objects must be.
const int kept_levels = 16;
struct thread_levels_t {
  std::uint64_t serial[kept_levels];
  log_level level[kept_levels];
  int next;
};
thread_local thread_levels_t thread_levels;
std::atomic<std::uint64_t> next_serial{1};

}  // namespace

int& detail::delivery_depth() {
  // Across all buffers.
  thread_local int depth = 0;
  return depth;
}

log_message_stream_base::~log_message_stream_base() = default;

log_target_ptr shared_log_base::current_target() {
  std::lock_guard<std::mutex> lock(target_mutex);
  return target;
}

void shared_log_base::replace_target(const log_target_ptr& replacement) {
  log_target_ptr previous;
  {
    std::lock_guard<std::mutex> lock(target_mutex);
    previous = target;
    target = replacement;
  }
  // previous is released outside the lock: a file target's destructor may take its time.
}

linelogbuf::linelogbuf(log_level accepted, const std::string& labels, const timer_ptr& timer,
                       bool raw)
    : labels_(labels),
      raw_(raw),
      shared_(new shared_log_base),
      accepted_(accepted),
      serial_(next_serial++) {
  shared_->shared_timer = timer ? timer : timer_ptr(new qvell::timer);
}

linelogbuf::linelogbuf(const linelogbuf& parent, const std::string& name, log_level level)
    : labels_(parent.labels_.empty() ? name : parent.labels_ + "," + name),
      raw_(parent.raw_),
      shared_(parent.shared_),
      accepted_(parent.accepted_),
      serial_(next_serial++) {
  sublogger_level(parent.accepted_, level);
}

linelogbuf::~linelogbuf() {
  std::map<line_key, pending_line> pending;
  {
    std::lock_guard<std::mutex> lock(lines_mutex_);
    pending.swap(lines_);
  }
  for (const auto& entry : pending) {
    if (entry.second.text.empty()) continue;
    try {
      line_received(entry.second.text, entry.second.level);
    } catch (...) {
      // A destructor must not throw; the target already had its chance to report.
    }
  }
}

void linelogbuf::sublogger_level(const log_level& parent, log_level level) {
  accepted_ = level == log_parent_level ? parent : level;
}

void linelogbuf::set_current_level(log_level level) {
  current_ = level;
  thread_levels_t& levels = thread_levels;
  for (int i = 0; i < kept_levels; ++i) {
    if (levels.serial[i] == serial_) {
      levels.level[i] = level;
      return;
    }
  }
  levels.serial[levels.next] = serial_;
  levels.level[levels.next] = level;
  levels.next = (levels.next + 1) % kept_levels;
}

log_level linelogbuf::own_level() const {
  const thread_levels_t& levels = thread_levels;
  for (int i = 0; i < kept_levels; ++i)
    if (levels.serial[i] == serial_) return levels.level[i];
  return current_;
}

void linelogbuf::append(const char* text, std::streamsize count, finished_lines& done) {
  const log_level level = own_level();
  const line_key key(std::this_thread::get_id(), detail::delivery_depth());
  std::lock_guard<std::mutex> lock(lines_mutex_);
  pending_line& line = lines_[key];
  line.level = level;
  for (std::streamsize i = 0; i < count; ++i) {
    if (text[i] != '\n') {
      line.text += text[i];
      continue;
    }
    if (raw_) line.text += '\n';
    done.emplace_back(std::string(), level);
    done.back().first.swap(line.text);
  }
  if (line.text.empty()) lines_.erase(key);
}

// Outside the lock: a target may write to a standard stream that this buffer stands in for
// (a log file's header on std::clog), which comes back here on the same thread.
void linelogbuf::deliver(finished_lines& done) {
  if (done.empty()) return;
  const detail::delivery_scope scope;
  for (const auto& line : done) line_received(line.first, line.second);
}

int linelogbuf::overflow(int c) {
  if (c == traits_type::eof()) return c;
  const char character = static_cast<char>(c);
  finished_lines done;
  append(&character, 1, done);
  deliver(done);
  return c;
}

std::streamsize linelogbuf::xsputn(const char* text, std::streamsize count) {
  finished_lines done;
  append(text, count, done);
  deliver(done);
  return count;
}

int linelogbuf::sync() {
  if (!raw_) return 0;
  finished_lines done;
  {
    std::lock_guard<std::mutex> lock(lines_mutex_);
    const auto found = lines_.find(line_key(std::this_thread::get_id(), detail::delivery_depth()));
    if (found != lines_.end()) {
      done.emplace_back(std::move(found->second.text), own_level());
      lines_.erase(found);
    }
  }
  deliver(done);
  return 0;
}

void linelogbuf::line_received(const std::string& line) { line_received(line, own_level()); }

void linelogbuf::line_received(const std::string& line, log_level level) {
  if (accepted_ < level) return;
  if (shared_->current_target()) {
    log_message message;
    message.text = line;
    fill_in_and_write(message, level);
    return;
  }
  // Without a target the line goes to standard output; when the standard streams are taken
  // over, to the buffer std::cout had before, or the line would come straight back here.
  std::streambuf* out = std::cout.rdbuf();
  if (shared_->hijack && shared_->hijack->saved_cout) out = shared_->hijack->saved_cout;
  // One write of the whole line: other threads write to the same buffer meanwhile.
  std::string text = std::to_string(static_cast<int>(level));
  text += " [";
  text += labels_.empty() ? no_labels : labels_;
  text += "] ";
  text += line;
  text += '\n';
  out->sputn(text.data(), static_cast<std::streamsize>(text.size()));
}

void linelogbuf::fill_in_and_write(log_message& message) {
  fill_in_and_write(message, own_level());
}

void linelogbuf::fill_in_and_write(log_message& message, log_level level) {
  // Held for the whole call: the target may be replaced meanwhile.
  const log_target_ptr target = shared_->current_target();
  message.time = shared_->shared_timer->precise_now();
  message.labels = labels_.empty() ? no_labels : labels_;
  message.level = level;
  message.restart = restart_.exchange(false);
  if (target) target->write_message(message);
}

}  // namespace qvell
