#include "qvell/logging/linelogbuf.h"

#include "qvell/logging/line_logger.h"

#include <iostream>
#include <ostream>
#include <string>

namespace qvell {

namespace {
const char* const no_labels = "-";

// How many deliveries of lines to targets the calling thread is inside, across all buffers.
thread_local int delivering = 0;

struct delivery_scope {
  delivery_scope() { ++delivering; }
  ~delivery_scope() { --delivering; }
  delivery_scope(const delivery_scope&) = delete;
  delivery_scope& operator=(const delivery_scope&) = delete;
};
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
    : labels_(labels), raw_(raw), shared_(new shared_log_base), accepted_(accepted) {
  shared_->shared_timer = timer ? timer : timer_ptr(new qvell::timer);
}

linelogbuf::linelogbuf(const linelogbuf& parent, const std::string& name, log_level level)
    : labels_(parent.labels_.empty() ? name : parent.labels_ + "," + name),
      raw_(parent.raw_),
      shared_(parent.shared_),
      accepted_(parent.accepted_) {
  sublogger_level(parent.accepted_, level);
}

linelogbuf::~linelogbuf() {
  std::map<line_key, std::string> pending;
  {
    std::lock_guard<std::mutex> lock(lines_mutex_);
    pending.swap(lines_);
  }
  for (const auto& entry : pending) {
    if (entry.second.empty()) continue;
    try {
      line_received(entry.second);
    } catch (...) {
      // A destructor must not throw; the target already had its chance to report.
    }
  }
}

void linelogbuf::sublogger_level(const log_level& parent, log_level level) {
  accepted_ = level == log_parent_level ? parent : level;
}

void linelogbuf::append(const char* text, std::streamsize count,
                        std::vector<std::string>& done) {
  const line_key key(std::this_thread::get_id(), delivering);
  std::lock_guard<std::mutex> lock(lines_mutex_);
  std::string& line = lines_[key];
  for (std::streamsize i = 0; i < count; ++i) {
    if (text[i] != '\n') {
      line += text[i];
      continue;
    }
    if (raw_) line += '\n';
    done.emplace_back();
    done.back().swap(line);
  }
  if (line.empty()) lines_.erase(key);
}

// Outside the lock: a target may write to a standard stream that this buffer stands in for
// (a log file's header on std::clog), which comes back here on the same thread.
void linelogbuf::deliver(std::vector<std::string>& done) {
  if (done.empty()) return;
  const delivery_scope scope;
  for (const std::string& line : done) line_received(line);
}

int linelogbuf::overflow(int c) {
  if (c == traits_type::eof()) return c;
  const char character = static_cast<char>(c);
  std::vector<std::string> done;
  append(&character, 1, done);
  deliver(done);
  return c;
}

std::streamsize linelogbuf::xsputn(const char* text, std::streamsize count) {
  std::vector<std::string> done;
  append(text, count, done);
  deliver(done);
  return count;
}

int linelogbuf::sync() {
  if (!raw_) return 0;
  std::vector<std::string> done;
  {
    std::lock_guard<std::mutex> lock(lines_mutex_);
    const auto found = lines_.find(line_key(std::this_thread::get_id(), delivering));
    if (found != lines_.end()) {
      done.push_back(std::move(found->second));
      lines_.erase(found);
    }
  }
  deliver(done);
  return 0;
}

void linelogbuf::line_received(const std::string& line) {
  if (accepted_ < current_) return;
  if (shared_->current_target()) {
    log_message message;
    message.text = line;
    fill_in_and_write(message);
    return;
  }
  // Without a target the line goes to standard output; when the standard streams are taken
  // over, to the buffer std::cout had before, or the line would come straight back here.
  std::streambuf* out = std::cout.rdbuf();
  if (shared_->hijack && shared_->hijack->saved_cout) out = shared_->hijack->saved_cout;
  // One write of the whole line: other threads write to the same buffer meanwhile.
  std::string text = std::to_string(static_cast<int>(current_));
  text += " [";
  text += labels_.empty() ? no_labels : labels_;
  text += "] ";
  text += line;
  text += '\n';
  out->sputn(text.data(), static_cast<std::streamsize>(text.size()));
}

void linelogbuf::fill_in_and_write(log_message& message) {
  // Held for the whole call: the target may be replaced meanwhile.
  const log_target_ptr target = shared_->current_target();
  message.time = shared_->shared_timer->precise_now();
  message.labels = labels_.empty() ? no_labels : labels_;
  message.level = current_;
  message.restart = restart_.exchange(false);
  if (target) target->write_message(message);
}

}  // namespace qvell
