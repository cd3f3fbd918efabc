#pragma once
// Tasks handed to the main thread from any thread. Double-buffered: producers append to one
// deque under the mutex; the main thread consumes the other without locking and swaps the
// two only when its own runs dry.
#include "qvell/export.h"

#include <boost/function.hpp>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>

namespace qvell {

struct task {
  std::string name;  // for log lines only
  boost::function<void()> function;
};

class QVELL_API interrupted_exception : public std::exception {
public:
  const char* what() const noexcept override;
};

}  // namespace qvell

class QVELL_API thread_queue_interrupted : public std::exception {
public:
  const char* what() const noexcept override;
};

namespace qvell {

class QVELL_API thread_queue {
public:
  thread_queue() = default;
  thread_queue(const thread_queue&) = delete;
  thread_queue& operator=(const thread_queue&) = delete;

  // Any thread. `wake` runs when the producer deque has just become non-empty, before the
  // mutex is released (the core sets its notify event there). Later pushes need no wake-up:
  // the consumer looks at the queue again before it next waits, and it finds them.
  template <typename Action>
  void push(const task& t, Action wake) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::deque<task>& producer = deques_[producer_];
    producer.push_back(t);
    if (producer.size() != 1) return;
    tasks_available_.notify_one();
    wake();
  }

  // The consumer (main thread) only.
  bool empty();
  // Waits for a task when there is none; throws thread_queue_interrupted once interrupted.
  task& front();
  void pop_front();

  // Any thread: wakes a waiting consumer, which then throws thread_queue_interrupted.
  void interrupt();
  // Drops every task of both deques.
  void clear();

private:
  std::deque<task> deques_[2];
  int producer_ = 0;  // the other deque is the consumer's
  std::mutex mutex_;  // guards the producer deque and the index
  std::condition_variable tasks_available_;
  std::condition_variable consumer_waiting_;
  bool interrupted_ = false;
};

}  // namespace qvell
