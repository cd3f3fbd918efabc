#pragma once
// Facts about the running system and executable, and starting a program with elevated rights.
#include "qvell/export.h"

#include <string>

struct HINSTANCE__;

namespace qvell {
namespace osutil {
namespace win32 {

struct module_info {
  HINSTANCE__* module = nullptr;  // the executable's HMODULE
  std::wstring file_name;         // after the last backslash
  std::wstring directory;         // before it, without the backslash
};

// "major.minor.build" "sp" "spmajor.spminor" "(0x" suite mask in eight hex digits ","
// product type ")", or "[win32]" when the system will not tell.
QVELL_API std::string os_version_text();

// Throws win32_error "GetModuleFileName" when the path cannot be read.
QVELL_API module_info get_module_info();

// Starts the program with the "runas" verb, waits for it to end and answers its exit code.
// Throws win32_error "ShellExecuteEx" when it cannot be started (also when the user refuses
// the elevation) and "GetExitCodeProcess" when its exit code cannot be read.
QVELL_API unsigned long run_elevated(std::wstring file, std::wstring directory,
                                     std::wstring parameters);

QVELL_API bool is_vista_or_later();
QVELL_API bool is_safe_mode();

}  // namespace win32
}  // namespace osutil
}  // namespace qvell
