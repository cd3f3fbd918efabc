#pragma once
// Runs the body of a renderer's entry point so that nothing leaves it: a failure goes to the
// log stream with the plug-in's and the entry point's names, and the call answers 0.
#include <exception>
#include <iostream>

namespace e00 {

template <typename Body>
int guarded(const char* plugin, const char* entry, Body body) {
  try {
    return body();
  } catch (const std::exception& e) {
    std::clog << plugin << ": " << entry << ": " << e.what() << std::endl;
  } catch (...) {
    std::clog << plugin << ": " << entry << ": unknown error" << std::endl;
  }
  return 0;
}

}  // namespace e00
