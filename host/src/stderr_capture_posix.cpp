// POSIX: the plug-ins write to the simulator's own std::clog; standard error stays as it is.
#include "stderr_capture.h"

#include <cstdio>

namespace zelhost::stderr_capture {

void start() {}

void drain(std::string&) {}

void write_original(const char* text, std::size_t n) { std::fwrite(text, 1, n, stderr); }

}  // namespace zelhost::stderr_capture
