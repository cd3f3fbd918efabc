// The small text helpers the command handlers share: host command texts are words joined by
// '*' and ' ', numbers in them are plain C numbers.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace zelhost {

// Every piece between separators, empty ones included: "" is one empty piece and "a*" is
// "a" and "", so a path keeps the position of each word.
inline std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t i = 0;
  while (true) {
    size_t j = s.find(sep, i);
    out.push_back(s.substr(i, j == std::string::npos ? std::string::npos : j - i));
    if (j == std::string::npos) break;
    i = j + 1;
  }
  return out;
}

// The parts from index `from` on, with sep between them; empty when none is left.
inline std::string join(const std::vector<std::string>& parts, size_t from, char sep) {
  std::string s;
  for (size_t i = from; i < parts.size(); ++i) s += (i > from ? std::string(1, sep) : "") + parts[i];
  return s;
}

// The blank-separated words, runs of blanks counting as one.
inline std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  for (const std::string& w : split(s, ' '))
    if (!w.empty()) out.push_back(w);
  return out;
}

// The whole text as one number; an empty text or anything behind the number is no number.
inline bool number(const std::string& text, double& v) {
  if (text.empty()) return false;
  char* end = nullptr;
  v = std::strtod(text.c_str(), &end);
  return *end == '\0';
}

// A time or value as the host writes it back: seven significant digits, no trailing zeros.
inline std::string number_text(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7g", v);
  return buf;
}

}  // namespace zelhost
