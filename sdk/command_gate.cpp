#include "sdk/command_gate.h"

#include "sdk/system.h"

#include <cstdio>
#include <iostream>

namespace zelutil {

namespace {
// Enough of a refused command to tell where it came from, without a megabyte of request text.
constexpr std::size_t shown_command_length = 200;
}  // namespace

bool holds_control_character(const char* text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    if (*p < 0x20 && *p != '\t') return true;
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
