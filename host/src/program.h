#pragma once
// What zelsim's main needs of the platform: its command line in UTF-8, and on Windows a copy of
// itself without a console when it was started with one. CMake picks the backend
// (program_posix.cpp or program_win32.cpp).
#include <string>
#include <vector>

namespace zelhost::program {

// The command line's words in UTF-8, the program's name first. On Windows they are read from
// the UTF-16 command line, so that names outside the system's code page stay as they are.
std::vector<std::string> arguments(int argc, char** argv);

// Lines end in a line feed alone, as on POSIX systems, also on Windows (no carriage return in
// front), so that both builds print the same bytes.
void plain_line_ends();

// A Windows plug-in that carries the console stream buffer writes to the process's console
// whenever there is one, and a Windows program started from a console keeps it whatever is
// redirected, so those lines would never reach the log stream. Started with a console, the
// program therefore plays its command line again in a copy of itself that has none and passes
// that copy's output on: true, with the copy's exit status. False where there is no console
// (and on POSIX systems, where the plug-ins write to the simulator's std::clog).
bool played_without_console(int& status);

}  // namespace zelhost::program
