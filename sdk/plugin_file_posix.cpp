// POSIX: the shared object that holds this function, as the dynamic linker knows it.
#include "sdk/command_gate.h"

#include <dlfcn.h>

namespace zelutil {

std::string plugin_file_name() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&plugin_file_name), &info) || !info.dli_fname) return "?";
  std::string name = info.dli_fname;
  name.erase(0, name.find_last_of('/') + 1);
  return name.substr(0, name.find('.'));
}

}  // namespace zelutil
