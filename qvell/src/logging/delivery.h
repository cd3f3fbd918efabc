#pragma once
// The depth of deliveries of log lines on the calling thread. What a target writes to a logging
// stream while it takes a line (a new file's header on std::clog) makes lines of their own at
// the next depth, beside the thread's unfinished one.
namespace qvell {
namespace detail {

int& delivery_depth();

struct delivery_scope {
  delivery_scope() { ++delivery_depth(); }
  ~delivery_scope() { --delivery_depth(); }
  delivery_scope(const delivery_scope&) = delete;
  delivery_scope& operator=(const delivery_scope&) = delete;
};

}  // namespace detail
}  // namespace qvell
