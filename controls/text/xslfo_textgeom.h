#pragma once
// Rich text in and out of the host's text geometry: the geometry's text with each character's
// own properties (letter spacing, transparency, colour, position, rotation, scale), reached one
// character at a time through the geometry parameter "character_property".
//
// Both directions work on one process-wide CHARACTER_PROPERTY record: the writer loads each
// character's properties into it, the reader overwrites the fields it sets and sends it, so a
// field the reader does not set keeps what the record last held.
#include "sdk/geometry.h"
#include "sdk/plugin_parameter.h"

#include <string>
#include <string_view>

namespace text_records {
// The text geometry's parameters, bound when the plug-in file is loaded.
PLUGIN_PARAMETER& text();
PLUGIN_PARAMETER& character_property();
// The shared per-character record; starts with the host's defaults.
CHARACTER_PROPERTY& shared_property();
// Binds both records (the character property again whenever it is not bound yet).
void bind();
}  // namespace text_records

// Whether the host's texts are UTF-8 (font code "UTF_8"); otherwise every byte is a character.
bool font_code_is_utf8();

// The mark-up of the geometry's current text and character properties.
std::string textgeom_to_xslfo(const GEOMETRY& geometry);

// Writes a mark-up text into the geometry: its plain text, then one property record per
// character read, characters counted as font_code_is_utf8 tells. Logs and writes nothing when
// the geometry is not valid.
void xslfo_to_textgeom(std::string_view markup, const GEOMETRY& geometry, bool utf8);
