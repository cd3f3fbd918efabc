#pragma once
// Runs the body of a renderer's entry point so that nothing leaves it: a failure is printed
// with the plug-in's and the entry point's names, and the call answers 0.
#include <cstdio>
#include <exception>

namespace e00 {

template <typename Body>
int guarded(const char* plugin, const char* entry, Body body) {
  try {
    return body();
  } catch (const std::exception& e) {
    std::printf("%s: %s: %s\n", plugin, entry, e.what());
  } catch (...) {
    std::printf("%s: %s: unknown error\n", plugin, entry);
  }
  return 0;
}

}  // namespace e00
