/*
 * Passes tasks to a consumer through two deques: deques_[1 - producer_] is the consumer's and is
 * read without locking, while deques_[producer_] is touched here only under mutex_. When the
 * consumer's side runs dry, front() swaps the roles under the lock; interrupt() wakes a waiting
 * front(), which then throws.
 */
#include "qvell/thread_queue.h"

namespace qvell {

const char* interrupted_exception::what() const noexcept { return "interrupted"; }

bool thread_queue::empty() {
  if (!deques_[1 - producer_].empty()) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  return deques_[producer_].empty();
}

task& thread_queue::front() {
  std::deque<task>& consumer = deques_[1 - producer_];
  if (!consumer.empty()) return consumer.front();
  std::unique_lock<std::mutex> lock(mutex_);
  // Each pass tells waiters on consumer_waiting_ that the consumer has run out, then sleeps until
  // tasks arrive or interrupt() is called.
  while (deques_[producer_].empty() && !interrupted_) {
    consumer_waiting_.notify_all();
    tasks_available_.wait(lock);
  }
  if (interrupted_) throw thread_queue_interrupted();
  // Flipping producer_ hands the filled deque to the consumer; the emptied one takes new tasks.
  producer_ = 1 - producer_;
  return deques_[1 - producer_].front();
}

void thread_queue::pop_front() { deques_[1 - producer_].pop_front(); }

void thread_queue::interrupt() {
  std::lock_guard<std::mutex> lock(mutex_);
  interrupted_ = true;
  tasks_available_.notify_all();
}

void thread_queue::clear() {
  std::deque<task> dropped[2];
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dropped[0].swap(deques_[0]);
    dropped[1].swap(deques_[1]);
  }
  // The tasks are destroyed outside the lock: their function objects may hold anything.
}

}  // namespace qvell

const char* thread_queue_interrupted::what() const noexcept { return "thread queue interrupted"; }
