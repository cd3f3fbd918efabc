// POSIX: plug-in files are shared objects, each with its own symbols (RTLD_LOCAL).
#include "plugin_library.h"

#include <dlfcn.h>

namespace zelhost::plugin_library {

void* open(const std::string& path, std::string& error) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) error = dlerror();
  return handle;
}

void* symbol(void* handle, const char* name) { return dlsym(handle, name); }

}  // namespace zelhost::plugin_library
