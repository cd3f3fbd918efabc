// Windows: the process console, opened as "CONOUT$"; texts are converted from UTF-8 and written
// as UTF-16, so that they show whatever the console's code page. A process without a console
// (a host started as a service, or with its output taken into a file or pipe) gets the lines on
// its standard error instead, as UTF-8, rather than losing them.
#include "sdk/consolebuf_backend.h"
#include "sdk/utf8.h"

#include <windows.h>

#include <vector>

namespace qvell::console_backend {
namespace {

// A console's handle is a character device; GetConsoleMode would need read access, which the
// handle of "CONOUT$" opened for writing does not have.
bool is_console(console_handle handle) { return GetFileType(handle) == FILE_TYPE_CHAR; }

bool write_bytes(console_handle handle, const char* text, std::size_t n) {
  while (n > 0) {
    DWORD written = 0;
    const DWORD chunk = n > 0x10000000 ? 0x10000000 : static_cast<DWORD>(n);
    if (!WriteFile(handle, text, chunk, &written, nullptr) || written == 0) return false;
    text += written;
    n -= written;
  }
  return true;
}

}  // namespace

// The handle is never closed: the console outlives every plug-in file.
console_handle open_process_console(std::streambuf*) {
  HANDLE console = CreateFileA("CONOUT$", GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (console != INVALID_HANDLE_VALUE) return console;
  return GetStdHandle(STD_ERROR_HANDLE);
}

void set_attribute(console_handle handle, std::uint16_t attribute) {
  SetConsoleTextAttribute(handle, attribute);
}

void write_byte(console_handle handle, char c) {
  DWORD written = 0;
  if (is_console(handle))
    WriteConsoleA(handle, &c, 1, &written, nullptr);
  else
    write_bytes(handle, &c, 1);
}

bool write_text(console_handle handle, const char* text, std::size_t n) {
  if (!is_console(handle)) return write_bytes(handle, text, n);
  std::vector<char16_t> wide(utf8::count_utf16_units(text, text + n));
  char16_t* out = wide.data();
  utf8::decode_to_utf16(text, text + n, out);
  DWORD written = 0;
  return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
}

int flush(console_handle) { return 0; }

}  // namespace qvell::console_backend
