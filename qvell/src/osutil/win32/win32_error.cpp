/*
 * Turns a Windows error code into text: the code as eight hex digits in parentheses, then the
 * system's message for it. error_message puts a description and a colon in front, and both
 * win32_error and throw_runtime_error take their message from it, so each reads "description:
 * (0x...) message".
 */
#include "qvell/osutil/win32/win32_error.h"

#include <windows.h>

#include <iomanip>
#include <sstream>

namespace qvell {
namespace osutil {
namespace win32 {

namespace {
const DWORD message_capacity = 1024;
}

std::ostream& error_text(std::ostream& out, error_code code) {
  std::ostringstream number;
  // Code 5, for instance, becomes "(0x00000005) ", the fill keeping all eight digits.
  number << "0x" << std::hex << std::setw(8) << std::setfill('0') << static_cast<DWORD>(code);
  out << "(" << number.str() << ") ";
  char message[message_capacity];
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     static_cast<DWORD>(code), 0, message, message_capacity, nullptr);
  // When the system has no message for the code, length is 0 and only the number is written.
  if (length > 0) out.write(message, length);
  return out;
}

std::string error_message(std::string description, error_code code) {
  std::ostringstream text;
  text << description << ": ";
  error_text(text, code);
  return text.str();
}

win32_error::win32_error(const std::string& description, error_code code)
    : std::runtime_error(error_message(description, code)) {}

void throw_runtime_error(const char* description, error_code code) {
  throw std::runtime_error(error_message(description ? description : "", code));
}

}  // namespace win32
}  // namespace osutil
}  // namespace qvell
