/*
 * Holds a trim by any given character set, and a send that passes a command to the host and
 * ignores the answer.
 */
#include "controls/command_text/command_text.h"

#include "sdk/system.h"

namespace command_text {

std::string trim(const std::string& text, const char* characters) {
  const size_t first = text.find_first_not_of(characters);
  if (first == std::string::npos) return std::string();
  // For " 12 ": first is 1 and the last kept index is 2, so the length is 2 - 1 + 1 = 2 and the
  // result is "12".
  return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

void send_raw(const std::string& command) {
  const char* answer = nullptr;
  TARNAK::send_command(command.c_str(), &answer);
}

}  // namespace command_text
