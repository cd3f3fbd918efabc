/*
 * Turns each argument of a host call into text and appends it, in order, to the call's argument
 * list when recording is on. Strings and int pointers get their own text; any other pointer shows
 * only whether it is null.
 */
#pragma once
// Records one host call with its arguments as text, when the host records calls.
#include "zelhost/host.h"

#include <string>
#include <vector>

namespace zelhost {

class recorder {
 public:
  explicit recorder(const char* name);
  void add() {}
  template <typename... A>
  void add(const A&... a) {
    // When recording is off, no argument is turned into text.
    if (!on_) return;
    std::vector<std::string>& out = args();
    (out.push_back(text(a)), ...);
  }

 private:
  bool on_;
  std::vector<std::string>& args();
  static std::string text(int v);
  static std::string text(unsigned v);
  static std::string text(long v);
  static std::string text(unsigned long v);
  static std::string text(long long v);
  static std::string text(float v);
  static std::string text(double v);
  static std::string text(const char* v);
  // Without this, a char* would match the template below exactly and print as "&", since reaching
  // the const char* overload needs a conversion.
  static std::string text(char* v) { return text(static_cast<const char*>(v)); }
  static std::string text(const int* v);
  static std::string text(int* v) { return text(static_cast<const int*>(v)); }
  template <typename T>
  static std::string text(T* v) { return v ? "&" : "null"; }
};

}  // namespace zelhost
