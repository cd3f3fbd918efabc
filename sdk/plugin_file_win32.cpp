// Windows: the DLL that holds this function.
#include "sdk/command_gate.h"

#include <windows.h>

namespace zelutil {

std::string plugin_file_name() {
  HMODULE module = nullptr;
  // Finds the module by the address of this very function; the unchanged-refcount flag leaves no
  // reference that has to be released.
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCSTR>(&plugin_file_name), &module))
    return "?";
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
  // A length of MAX_PATH means the path was cut short.
  if (length == 0 || length >= MAX_PATH) return "?";
  std::string name(path, length);
  name.erase(0, name.find_last_of("\\/") + 1);
  // Strips folder and extensions, e.g. "C:\x\text.fx.dll" → "text".
  return name.substr(0, name.find('.'));
}

}  // namespace zelutil
