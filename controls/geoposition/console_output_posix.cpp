// On Linux the process's standard output is the console already.
#include "controls/geoposition/console_output.h"

#include <cstdio>

namespace corvin {

void console_print(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace corvin
