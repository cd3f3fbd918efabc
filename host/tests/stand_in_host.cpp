// A stand-in for the renderer on a user's machine: a program named zel.exe that exports the host
// functions (each answers 0) and has its own C++ runtime linked in, so that nothing but the
// system's DLLs is around it. Each plug-in named on the command line is copied alone into an
// empty folder and loaded from there with LoadLibraryW, as the renderer loads its plug-ins; it
// must load and export PLUGIN_INIT. No entry point is called.
//
// Usage: zel.exe PLUGIN.tkp...   (exit status: the number of plug-ins that failed)
#include "sdk/zelapi.h"

#include <windows.h>

#include <cstdio>
#include <string>

extern "C" {
#define ZEL_FN(ret, name, params, args) \
  __declspec(dllexport) ret name params { return 0; }
#include "sdk/zelapi_table.h"
#undef ZEL_FN
}

namespace {

std::wstring wide(const std::string& text) {
  std::wstring out(text.size(), L'\0');
  out.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(),
                                                     static_cast<int>(text.size()), &out[0],
                                                     static_cast<int>(out.size()))));
  return out;
}

std::string base_name(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Copies the plug-in alone into a new, empty folder and loads it from there.
bool load_alone(const std::string& path, int round) {
  const std::string name = base_name(path);
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"zel-plugin-" +
                              std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(round);
  const std::wstring copy = folder + L"\\" + wide(name);
  if (!CreateDirectoryW(folder.c_str(), nullptr) ||
      !CopyFileW(wide(path).c_str(), copy.c_str(), TRUE)) {
    std::printf("%s: cannot copy it into an empty folder (error %lu)\n", name.c_str(),
                GetLastError());
    RemoveDirectoryW(folder.c_str());
    return false;
  }
  bool ok = false;
  HMODULE module = LoadLibraryW(copy.c_str());
  if (!module) {
    std::printf("%s: does not load (error %lu)\n", name.c_str(), GetLastError());
  } else if (!GetProcAddress(module, "PLUGIN_INIT")) {
    std::printf("%s: loads, but PLUGIN_INIT is not found\n", name.c_str());
  } else {
    ok = true;
  }
  if (module) FreeLibrary(module);
  DeleteFileW(copy.c_str());
  RemoveDirectoryW(folder.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // No error boxes for a DLL that is not found: the answer is the error code.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  int failed = 0;
  for (int i = 1; i < argc; ++i)
    if (!load_alone(argv[i], i)) ++failed;
  std::printf("%d loaded alone, %d failed\n", argc - 1 - failed, failed);
  return failed;
}
