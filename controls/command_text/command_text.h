#pragma once
// Pieces of host command texts shared by several control plug-ins.
#include <string>

namespace command_text {

// What the plug-ins strip from both ends of a value before they use it.
constexpr char blanks_tabs_line_feeds[] = " \t\n";
constexpr char blanks_tabs_line_breaks[] = " \t\r\n";

// text without the given characters at either end.
std::string trim(const std::string& text, const char* characters);

// Sends a command that carries its own "-1 " prefix straight through the host's command call;
// the host's answer is not read.
void send_raw(const std::string& command);

}  // namespace command_text
