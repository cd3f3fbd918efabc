/*
 * Runs a plug-in's action at most once at a time per guard, refusing and logging a nested run.
 */
#include "control/reentry_guard.h"

#include <iostream>

namespace {
constexpr char loop_stopped[] = ": loop stopped: a change it made would run it again\n";
}  // namespace

bool reentry_guard::run(const char* plugin, const std::function<void()>& work) {
  // This local copy keeps the flag alive even if work deletes the guard.
  std::shared_ptr<bool> running = running_;
  if (*running) {
    std::clog << plugin << loop_stopped;
    return false;
  }
  *running = true;
  try {
    work();
  } catch (...) {
    *running = false;
    throw;
  }
  *running = false;
  return true;
}
