#pragma once
// The outbound gate that every host command of a plug-in passes (TARNAK::send_command): a host
// that ends a command at a line break would run what follows one as a command of its own, so a
// command holding a control character never leaves the plug-in.
#include <string>

namespace zelutil {

// Whether the text holds a byte below 0x20 other than the tab: a line feed, a carriage return or
// any other C0 control character (a NUL ends the text). A tab stays: values that controls trim
// of blanks and tabs reach them inside the hub's commands, and no host reads it as a break.
bool holds_control_character(const char* text);
// The log line of a refused command: the plug-in and the command, its control bytes shown as
// escapes ("\x0a") and cut to a readable length.
std::string refused_command_line(const std::string& plugin, const char* command);
// The name of the plug-in file this code is linked into, without folder and extension
// ("Ambrel" for .../Ambrel.tkp); the program's own name where the SDK is linked into one.
std::string plugin_file_name();

}  // namespace zelutil
