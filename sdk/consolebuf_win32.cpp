// Windows: the process console, opened as "CONOUT$"; texts are converted from UTF-8 and written
// as UTF-16, so that they show whatever the console's code page.
#include "sdk/consolebuf_backend.h"
#include "sdk/utf8.h"

#include <windows.h>

#include <vector>

namespace qvell::console_backend {

// The handle is never closed: the console outlives every plug-in file.
console_handle open_process_console(std::streambuf*) {
  return CreateFileA("CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void set_attribute(console_handle handle, std::uint16_t attribute) {
  SetConsoleTextAttribute(handle, attribute);
}

void write_byte(console_handle handle, char c) {
  DWORD written = 0;
  WriteConsoleA(handle, &c, 1, &written, nullptr);
}

bool write_text(console_handle handle, const char* text, std::size_t n) {
  std::vector<char16_t> wide(utf8::count_utf16_units(text, text + n));
  char16_t* out = wide.data();
  utf8::decode_to_utf16(text, text + n, out);
  DWORD written = 0;
  return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
}

int flush(console_handle) { return 0; }

}  // namespace qvell::console_backend
