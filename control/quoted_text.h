#pragma once
// Outside text quoted in a log line or an error: a request may be megabytes long, and a line
// that repeats it whole only floods the log and holds the host while it is written.
#include "sdk/utf8.h"

#include <cstddef>
#include <string>

// At most this many bytes of a quoted text are kept.
constexpr std::size_t quoted_text_limit = 200;

// The text itself when it is short; otherwise its first bytes up to the limit, never cut inside
// a UTF-8 sequence, followed by "..." and its whole length.
inline std::string quoted_text(const std::string& text, std::size_t limit = quoted_text_limit) {
  if (text.size() <= limit) return text;
  return text.substr(0, utf8::whole_characters(text.data(), text.size(), limit)) + "... (" + std::to_string(text.size()) + " bytes)";
}
