#pragma once
// Runs the body of an entry point so that no exception reaches the host: the chart plug-ins
// print what went wrong with the runtime's formatted output, as the small plug-ins do, and
// return normally.
#include <cstdio>
#include <exception>

template <typename Body>
int guarded_entry(const char* plugin, Body body) {
  try {
    body();
  } catch (const std::exception& e) {
    std::printf("%s: %s\n", plugin, e.what());
  } catch (...) {
    std::printf("%s: unknown exception\n", plugin);
  }
  return 0;
}
