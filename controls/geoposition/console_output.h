#pragma once
// The geoposition control's messages go to the process's standard output with the C runtime's
// formatted output, not to the log stream.
#include <string>

namespace corvin {

// Prints the text on standard output and flushes it.
void console_print(const std::string& text);

}  // namespace corvin
