// Windows: plug-in files are DLLs that import the host functions from zel.exe, this program.
#include "plugin_library.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace zelhost::plugin_library {
namespace {

std::wstring wide(const std::string& text) {
  std::wstring out(text.size(), L'\0');
  out.resize(static_cast<size_t>(MultiByteToWideChar(
      CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0],
      static_cast<int>(out.size()))));
  return out;
}

std::string utf8(const wchar_t* text, size_t n) {
  std::string out(n * 3, '\0');
  out.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n),
                                                     &out[0], static_cast<int>(out.size()),
                                                     nullptr, nullptr)));
  return out;
}

// The system's text for code, with the file's name where the text names one ("%1").
std::string system_text(DWORD code, const std::string& path) {
  const std::wstring name = wide(path);
  const DWORD_PTR inserts[] = {reinterpret_cast<DWORD_PTR>(name.c_str())};
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ARGUMENT_ARRAY,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0,
      reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(inserts)));
  std::string message = text ? utf8(text, n) : std::string();
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
    message.pop_back();
  return message;
}

std::uint32_t little_endian(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// What a file's headers say it is, where that is no 64-bit DLL: the reason it is no plug-in
// for this zel.exe. Empty for a file that cannot be read (the loader says why) and for a
// 64-bit image, which only the loader can tell damaged.
std::string not_a_plugin(const std::string& path) {
  HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  unsigned char head[4096];
  DWORD n = 0;
  LARGE_INTEGER size{};
  const bool read = ReadFile(file, head, sizeof head, &n, nullptr) && GetFileSizeEx(file, &size);
  CloseHandle(file);
  if (!read) return std::string();
  if (size.QuadPart == 0) return "an empty file, not a plug-in";
  if (n < 64 || head[0] != 'M' || head[1] != 'Z')
    return "not a Windows DLL (another kind of file, or a damaged plug-in)";
  const std::uint32_t pe = little_endian(head + 0x3C, 4);
  if (pe > n - 24 || head[pe] != 'P' || head[pe + 1] != 'E' || head[pe + 2] || head[pe + 3])
    return "a damaged plug-in: its headers are cut short or broken";
  const std::uint32_t machine = little_endian(head + pe + 4, 2);
  if (machine == IMAGE_FILE_MACHINE_AMD64) return std::string();
  if (machine == IMAGE_FILE_MACHINE_I386)
    return "a 32-bit plug-in; this zel.exe is 64-bit and loads 64-bit plug-ins only";
  char text[80];
  std::snprintf(text, sizeof text, "a DLL for another processor (machine 0x%04x)",
                static_cast<unsigned>(machine));
  return text;
}

}  // namespace

void* open(const std::string& path, std::string& error) {
  // What is no 64-bit DLL is not handed to the loader, which would say only "Bad EXE format"
  // (and wine takes some such files for DLLs of its own).
  const std::string what = not_a_plugin(path);
  if (!what.empty()) {
    error = "error " + std::to_string(ERROR_BAD_EXE_FORMAT) + ": the file is " + what;
    return nullptr;
  }
  // No message box for a file the loader cannot take: the reason goes into error.
  const UINT modes = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE module = LoadLibraryW(wide(path).c_str());
  const DWORD code = module ? 0 : GetLastError();
  SetErrorMode(modes);
  if (!module) {
    const std::string message =
        code == ERROR_BAD_EXE_FORMAT
            ? "the file is a damaged 64-bit plug-in (truncated, or its contents broken)"
            : system_text(code, path);
    error = "error " + std::to_string(code) + (message.empty() ? "" : ": " + message);
  }
  return module;
}

void* symbol(void* handle, const char* name) {
  FARPROC f = GetProcAddress(static_cast<HMODULE>(handle), name);
  return reinterpret_cast<void*>(f);
}

}  // namespace zelhost::plugin_library
