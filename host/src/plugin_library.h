#pragma once
// Loading a plug-in file: dlopen on POSIX systems, LoadLibrary on Windows. CMake picks the
// backend (plugin_library_posix.cpp or plugin_library_win32.cpp).
#include <string>

namespace zelhost::plugin_library {

// The loaded file's handle, or null with the reason in error.
void* open(const std::string& path, std::string& error);
// An exported function of the file, or null.
void* symbol(void* handle, const char* name);
// Lets go of a file that turned out to be no plug-in.
void close(void* handle);

}  // namespace zelhost::plugin_library
