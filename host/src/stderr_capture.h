#pragma once
// What the process writes to its standard error, taken into the simulator's log stream. On
// Windows every plug-in file links its own C++ runtime and so has its own std::clog, which
// writes to the process's standard error (or the console): zel.exe takes standard error over.
// On POSIX systems the plug-ins share the simulator's std::clog and nothing is taken.
// CMake picks the backend (stderr_capture_posix.cpp or stderr_capture_win32.cpp).
#include <cstddef>
#include <string>

namespace zelhost::stderr_capture {

// Takes the process's standard error over; called once, before any plug-in loads.
void start();
// Appends to text what reached standard error since the last call.
void drain(std::string& text);
// Writes to the standard error the process had before start().
void write_original(const char* text, std::size_t n);
// That standard error's HANDLE (Windows only).
void* original_handle();

}  // namespace zelhost::stderr_capture
