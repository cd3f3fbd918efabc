#pragma once
// Windows error codes as text and as exceptions. Every part of the library reports a Windows
// failure as "description: (0x0000000c) system message".
#include "qvell/export.h"

#include <ostream>
#include <stdexcept>
#include <string>

namespace qvell {
namespace osutil {
namespace win32 {

// Codes are Windows DWORDs; unsigned long is the same 32-bit type there and keeps
// <windows.h> out of this header.
typedef unsigned long error_code;

// Writes "(0x" the code as eight hex digits ") " and the system's message for it, which keeps
// its own line end; the message is left out when the system has none.
QVELL_API std::ostream& error_text(std::ostream& out, error_code code);

// description + ": " + the error code text.
QVELL_API std::string error_message(std::string description, error_code code);

class QVELL_API win32_error : public std::runtime_error {
public:
  win32_error(const std::string& description, error_code code);
};

// Throws a plain std::runtime_error (not a win32_error) carrying the error message.
[[noreturn]] QVELL_API void throw_runtime_error(const char* description, error_code code);

}  // namespace win32
}  // namespace osutil
}  // namespace qvell
