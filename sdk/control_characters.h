#pragma once
// The one definition of a control character that every gate of outside data shares: the C0
// bytes, DEL, and every character Unicode counts as a line break (NEXT LINE U+0085, LINE
// SEPARATOR U+2028, PARAGRAPH SEPARATOR U+2029). Plain code, without the host, so that the
// hub's tables and their tests use it as the plug-ins do.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace zelutil {

// The control character that starts at p, in bytes: 1 for a C0 byte or DEL, 2 for NEXT LINE in
// UTF-8 (C2 85), 3 for U+2028 and U+2029 (E2 80 A8, E2 80 A9); with latin1 (the host's texts
// are Latin-1: each byte is a character) 1 for the byte 0x85, NEXT LINE itself. 0 otherwise.
inline std::size_t control_character_length(const char* p, const char* end, bool latin1) {
  const unsigned char c = static_cast<unsigned char>(*p);
  if (c < 0x20 || c == 0x7F) return 1;
  if (c < 0x80) return 0;
  if (latin1) return c == 0x85 ? 1 : 0;
  const std::size_t left = static_cast<std::size_t>(end - p);
  if (c == 0xC2 && left >= 2 && static_cast<unsigned char>(p[1]) == 0x85) return 2;
  if (c == 0xE2 && left >= 3 && static_cast<unsigned char>(p[1]) == 0x80 &&
      (static_cast<unsigned char>(p[2]) == 0xA8 || static_cast<unsigned char>(p[2]) == 0xA9))
    return 3;
  return 0;
}

// The first control character of text whose C0 byte is not among allowed (only C0 bytes may be
// there: "\t", "\t\n\r"), as a byte position, its length in length; npos when none. Eight bytes
// at a time where none can start one, as every host command and request passes here.
inline std::size_t find_control_character(std::string_view text, std::string_view allowed,
                                          bool latin1, std::size_t& length) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t highs = 0x8080808080808080ull;
  const char* p = text.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    if (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, p + i, sizeof word);
      const std::uint64_t del = word ^ (0x7F * ones);
      // No byte below 0x20, none of 0x7F and none of 0x80 or above.
      if ((((word - 0x20 * ones) & ~word) | word | ((del - ones) & ~del)) & highs) {
      } else {
        i += 8;
        continue;
      }
    }
    const std::size_t stop = i + 8 < n ? i + 8 : n;
    for (; i < stop; ++i) {
      const std::size_t k = control_character_length(p + i, p + n, latin1);
      if (k == 0 || (k == 1 && static_cast<unsigned char>(p[i]) < 0x20 &&
                     allowed.find(p[i]) != std::string_view::npos))
        continue;
      length = k;
      return i;
    }
  }
  length = 0;
  return std::string_view::npos;
}

// How a control character is named in an error: "0x0A", "U+2028".
inline std::string control_character_name(std::string_view text, std::size_t at,
                                          std::size_t length) {
  char name[12];
  if (length == 2)
    std::snprintf(name, sizeof name, "U+0085");
  else if (length == 3)
    std::snprintf(name, sizeof name, "U+%04X",
                  static_cast<unsigned char>(text[at + 2]) == 0xA8 ? 0x2028 : 0x2029);
  else
    std::snprintf(name, sizeof name, "0x%02X", static_cast<unsigned char>(text[at]));
  return name;
}

// Whether a text in the host's font code needs that code to be told apart: only a byte 0x85
// reads differently in Latin-1 (NEXT LINE) and in UTF-8 (a continuation byte).
inline bool reads_differently_in_latin1(std::string_view text) {
  return text.find('\x85') != std::string_view::npos;
}

}  // namespace zelutil
