#pragma once
// Outside text quoted in a log line or an error: a request may be megabytes long, and a line
// that repeats it whole only floods the log and holds the host while it is written; a line break
// in it would end the line it is quoted in.
#include "sdk/utf8.h"

#include <cstddef>
#include <string>

// At most this many bytes of a quoted text are kept.
constexpr std::size_t quoted_text_limit = 200;

// The text itself when it is short; otherwise its first bytes up to the limit, never cut inside
// a UTF-8 sequence, followed by "..." and its whole length. A line feed or carriage return in
// it is written "\n" or "\r", so that it stays one line.
inline std::string quoted_text(const std::string& text, std::size_t limit = quoted_text_limit) {
  const std::size_t kept =
      text.size() <= limit ? text.size() : utf8::whole_characters(text.data(), text.size(), limit);
  std::string shown;
  shown.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) {
    if (text[i] == '\n')
      shown += "\\n";
    else if (text[i] == '\r')
      shown += "\\r";
    else
      shown += text[i];
  }
  if (kept < text.size()) shown += "... (" + std::to_string(text.size()) + " bytes)";
  return shown;
}
