// Windows: plug-in files are DLLs that import the host functions from zel.exe, this program.
#include "plugin_library.h"

#include <windows.h>

#include <string>

namespace zelhost::plugin_library {

void* open(const std::string& path, std::string& error) {
  std::wstring wide(path.size(), L'\0');
  wide.resize(static_cast<size_t>(MultiByteToWideChar(
      CP_UTF8, 0, path.data(), static_cast<int>(path.size()), &wide[0],
      static_cast<int>(wide.size()))));
  HMODULE module = LoadLibraryW(wide.c_str());
  if (!module) {
    DWORD code = GetLastError();
    char text[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                   text, sizeof text, nullptr);
    std::string message = text;
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
      message.pop_back();
    error = "error " + std::to_string(code) + (message.empty() ? "" : ": " + message);
  }
  return module;
}

void* symbol(void* handle, const char* name) {
  FARPROC f = GetProcAddress(static_cast<HMODULE>(handle), name);
  return reinterpret_cast<void*>(f);
}

}  // namespace zelhost::plugin_library
