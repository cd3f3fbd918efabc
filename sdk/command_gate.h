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
// Whether the command sets an object by a name of more than one word: the value of a SET that
// names an object must be one word (no blank, tab or double quote) or one text in double quotes
// with nothing behind it. A value names an object when it starts with the kind the SET's
// property is, and "*" ("*MATERIAL SET MATERIAL*chrome", "*KEY SET KEY*k", "*GEOM SET
// BUILT_IN*GEOM*Rectangle"), for every kind of object the host has; and every value does where
// the property takes an image, a geometry, a material or a font also by a location in double
// quotes or a bare name (the path ends in "*IMAGE", "*GEOM", "*MATERIAL" or "*FONT":
// "\"C:\a b.tga\""). A plug-in's parameter that is named otherwise takes text, whatever it
// looks like ("*FUNCTION*Ulbrin*input SET IMAGE*a b"): the hub sends every control its value so.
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
