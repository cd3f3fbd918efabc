// On Windows the host is a window program: its standard output leads nowhere until it is
// reopened on the process's console, which happens once, before the first message. A process
// without a console keeps the standard output it has (a file or pipe it was given).
#include "controls/geoposition/console_output.h"

#include <windows.h>

#include <cstdio>

namespace corvin {

namespace {

void reopen_on_console() {
  HANDLE console = CreateFileA("CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (console == INVALID_HANDLE_VALUE) return;
  CloseHandle(console);
  std::freopen("CONOUT$", "w", stdout);
}

}  // namespace

void console_print(const std::string& text) {
  static const bool reopened = (reopen_on_console(), true);
  (void)reopened;
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace corvin
