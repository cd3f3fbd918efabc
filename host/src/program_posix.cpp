// POSIX: the command line is UTF-8 already, and the plug-ins' log lines reach the simulator's
// own std::clog whether or not there is a terminal.
#include "program.h"

namespace zelhost::program {

std::vector<std::string> arguments(int argc, char** argv) { return {argv, argv + argc}; }

void plain_line_ends() {}

bool played_without_console(int&) { return false; }

}  // namespace zelhost::program
