#include "sdk/command_gate.h"

#include "sdk/system.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace zelutil {

namespace {
// Enough of a refused command to tell where it came from, without a megabyte of request text.
constexpr std::size_t shown_command_length = 200;
}  // namespace

bool holds_control_character(const char* text) {
  // Every host command passes here: eight bytes at a time, and only a word holding a byte below
  // 0x20 (a tab, mostly) is looked at byte by byte.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  const std::size_t n = std::strlen(text);
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, sizeof word);
    if (((word - 0x2020202020202020ull) & ~word & 0x8080808080808080ull) == 0) continue;
    for (std::size_t k = i; k < i + 8; ++k)
      if (p[k] < 0x20 && p[k] != '\t') return true;
  }
  for (; i < n; ++i)
    if (p[i] < 0x20 && p[i] != '\t') return true;
  return false;
}

std::string refused_command_line(const std::string& plugin, const char* command) {
  std::string shown;
  std::size_t n = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(command); *p; ++p, ++n) {
    if (n == shown_command_length) {
      shown += "...";
      break;
    }
    if (*p < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", *p);
      shown += escape;
    } else {
      shown += static_cast<char>(*p);
    }
  }
  return plugin + ": host command with a control character refused: '" + shown + "'\n";
}

}  // namespace zelutil

int TARNAK::send_command(const char* command, const char** answer) {
  if (command && zelutil::holds_control_character(command)) {
    std::clog << zelutil::refused_command_line(zelutil::plugin_file_name(), command);
    return 0;
  }
  return _api__tarnak_send_command(command, answer);
}
