// Windows: plug-in files are DLLs that import the host functions from zel.exe, this program.
#include "plugin_library.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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

// The whole file; false when it cannot be read (the loader then says why).
bool read_file(const std::string& path, std::vector<unsigned char>& bytes) {
  HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  bool read = GetFileSizeEx(file, &size) && size.QuadPart < (std::int64_t(1) << 31);
  if (read) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD n = 0;
    read = bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &n,
                                      nullptr) &&
                             n == bytes.size());
  }
  CloseHandle(file);
  return read;
}

// A DLL's headers as far as they are read here: where its sections lie in the file.
struct pe_image {
  std::uint32_t pe = 0, machine = 0, sections = 0, section_table = 0;
  bool pe32_plus = false;
};

// What a file's headers say it is, where that is no whole 64-bit DLL: the reason it is no
// plug-in for this zel.exe. Empty for a file that cannot be read (the loader says why) and for
// a 64-bit image whose headers hold, which only the loader can tell damaged beyond them.
std::string not_a_plugin(const std::vector<unsigned char>& f, pe_image& img) {
  const size_t n = f.size();
  if (n == 0) return "an empty file, not a plug-in";
  if (n < 64 || f[0] != 'M' || f[1] != 'Z')
    return "not a Windows DLL (another kind of file, or a damaged plug-in)";
  img.pe = little_endian(&f[0x3C], 4);
  if (img.pe > n - 24 || f[img.pe] != 'P' || f[img.pe + 1] != 'E' || f[img.pe + 2] ||
      f[img.pe + 3])
    return "a damaged plug-in: its headers are cut short or broken";
  img.machine = little_endian(&f[img.pe + 4], 2);
  if (img.machine == IMAGE_FILE_MACHINE_I386)
    return "a 32-bit plug-in; this zel.exe is 64-bit and loads 64-bit plug-ins only";
  if (img.machine != IMAGE_FILE_MACHINE_AMD64) {
    char text[80];
    std::snprintf(text, sizeof text, "a DLL for another processor (machine 0x%04x)",
                  static_cast<unsigned>(img.machine));
    return text;
  }
  // Everything the headers place in the file: the section table and each section's bytes. A
  // file cut short (an interrupted copy) lacks some.
  img.sections = little_endian(&f[img.pe + 6], 2);
  const std::uint32_t optional_size = little_endian(&f[img.pe + 20], 2);
  img.section_table = img.pe + 24 + optional_size;
  img.pe32_plus = optional_size >= 2 && img.pe + 26 <= n &&
                  little_endian(&f[img.pe + 24], 2) == 0x20b;
  std::uint64_t needed = std::uint64_t(img.section_table) + 40ull * img.sections;
  if (needed <= n) {
    for (std::uint32_t i = 0; i < img.sections; ++i) {
      const unsigned char* s = &f[img.section_table + 40 * i];
      needed = std::max<std::uint64_t>(
          needed, std::uint64_t(little_endian(s + 20, 4)) + little_endian(s + 16, 4));
    }
  }
  if (needed > n) {
    return "a damaged 64-bit plug-in: cut short at " + std::to_string(n) +
           " bytes, where its headers need " + std::to_string(needed) + " (an interrupted copy?)";
  }
  return std::string();
}

// The file offset of a relative virtual address; 0 when no section holds it.
size_t file_offset(const std::vector<unsigned char>& f, const pe_image& img, std::uint32_t rva) {
  for (std::uint32_t i = 0; i < img.sections; ++i) {
    const unsigned char* s = &f[img.section_table + 40 * i];
    const std::uint32_t address = little_endian(s + 12, 4), raw = little_endian(s + 20, 4);
    const std::uint32_t length = std::max(little_endian(s + 8, 4), little_endian(s + 16, 4));
    if (rva >= address && rva - address < length && std::uint64_t(raw) + (rva - address) < f.size())
      return raw + (rva - address);
  }
  return 0;
}

// The first DLL the file imports that the system does not find where it looks for a
// plug-in's DLLs (beside zel.exe, in the system folders, on PATH); empty when it finds every
// one (the missing one is then further down).
std::string missing_dll(const std::vector<unsigned char>& f, const pe_image& img) {
  if (!img.pe32_plus) return std::string();
  // The import directory is the second data directory of the PE32+ optional header.
  const size_t directory = img.pe + 24 + 112 + 8;
  if (directory + 8 > img.section_table) return std::string();
  size_t at = file_offset(f, img, little_endian(&f[directory], 4));
  for (; at && at + 20 <= f.size(); at += 20) {
    const std::uint32_t name_rva = little_endian(&f[at + 12], 4);
    if (!name_rva) break;
    const size_t name_at = file_offset(f, img, name_rva);
    if (!name_at) break;
    std::string name;
    for (size_t i = name_at; i < f.size() && f[i] && name.size() < 260; ++i)
      name += static_cast<char>(f[i]);
    if (GetModuleHandleA(name.c_str())) continue;
    HMODULE found = LoadLibraryExA(name.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!found) return name;
    FreeLibrary(found);
  }
  return std::string();
}

}  // namespace

void* open(const std::string& path, std::string& error) {
  // What is no 64-bit DLL is not handed to the loader, which would say only "Bad EXE format"
  // (and wine takes some such files for DLLs of its own).
  std::vector<unsigned char> file;
  pe_image img;
  const bool read = read_file(path, file);
  const std::string what = read ? not_a_plugin(file, img) : std::string();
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
    // The system's own text for a DLL it misses names none ("The specified module could not
    // be found"): the user must learn which one to put beside zel.exe.
    const std::string missing = code == ERROR_MOD_NOT_FOUND && read ? missing_dll(file, img)
                                                                   : std::string();
    const std::string message =
        code == ERROR_BAD_EXE_FORMAT
            ? "the file is a damaged 64-bit plug-in (truncated, or its contents broken)"
        : !missing.empty()
            ? "the plug-in needs " + missing +
                  ", which is neither beside zel.exe, nor in the system folder, nor on PATH"
            : system_text(code, path);
    error = "error " + std::to_string(code) + (message.empty() ? "" : ": " + message);
  }
  return module;
}

void* symbol(void* handle, const char* name) {
  FARPROC f = GetProcAddress(static_cast<HMODULE>(handle), name);
  return reinterpret_cast<void*>(f);
}

void close(void* handle) {
  if (handle) FreeLibrary(static_cast<HMODULE>(handle));
}

}  // namespace zelhost::plugin_library
