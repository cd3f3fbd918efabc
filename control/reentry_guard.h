#pragma once
// Host calls nest: a plug-in whose action writes its own input (or the input of a plug-in whose
// action writes back) is called again inside the call that runs the action, and without a stop
// the stack runs out and the host dies. One guard per instance stops the nested run.
#include <functional>
#include <memory>

class reentry_guard {
 public:
  reentry_guard() : running_(std::make_shared<bool>(false)) {}
  reentry_guard(const reentry_guard&) = delete;
  reentry_guard& operator=(const reentry_guard&) = delete;

  // Runs work unless this instance is already running it further out; a nested call runs
  // nothing, writes one line naming the plug-in to the log stream and answers false. The flag
  // outlives the guard, so work may delete the instance that owns it.
  bool run(const char* plugin, const std::function<void()>& work);
  bool running() const { return *running_; }

 private:
  std::shared_ptr<bool> running_;
};
