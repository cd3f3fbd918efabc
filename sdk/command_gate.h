#pragma once
// The outbound gate that every host command of a plug-in passes (TARNAK::send_command), and the
// one definition of a control character that every gate of outside data shares.
//
// A host that ends a command at a line break would run what follows one as a command of its
// own, so a command holding a control character never leaves the plug-in. A value that names an
// object (an image, a geometry, a material, ...) is read by the host up to its first blank, so
// such a value of more than one word would leave the rest to the host as command text: the gate
// refuses it too, for every plug-in, whoever made the command.
#include "sdk/control_characters.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zelutil {

// A text in the host's font code: whether it is read as Latin-1 (font code "DEFAULT"), asked of
// the host only where that changes what the text holds (a byte 0x85).
bool host_text_latin1(std::string_view text);

// Whether the command holds a control character other than the tab (a NUL ends the text). A tab
// stays: values that controls trim of blanks and tabs reach them inside the hub's commands, and
// no host reads it as a break.
bool holds_control_character(const char* text);
// Whether the command sets an object by a name of more than one word: the value of a SET whose
// property holds an object of the host (the path ends in "*IMAGE", "*GEOM", "*MATERIAL" or
// "*FONT": "IMAGE*logo", "GEOM*a/b", "BUILT_IN*GEOM*Rectangle", "\"C:\a b.tga\"") must be one
// word (no blank, tab or double quote) or one text in double quotes with nothing behind it.
bool sets_object_name_of_several_words(const char* command);

// The log line of a refused command: the plug-in, why and the command, its control bytes shown
// as escapes ("\x0a") and cut to a readable length.
std::string refused_command_line(const std::string& plugin, const char* command);
// Why the gate refused a command since the last call, as one error line that names the plug-in
// ("Ulbrin error. ..."); empty when it refused none. The control framework hands it to the
// hubs, so that the control application reads it in `error`.
std::string take_command_refusal();
// The name of the plug-in file this code is linked into, without folder and extension
// ("Ambrel" for .../Ambrel.tkp); the program's own name where the SDK is linked into one.
std::string plugin_file_name();

}  // namespace zelutil
