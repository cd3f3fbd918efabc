#pragma once
// The texts of script lines: escapes, the "SCENE" reference and "PATH = TEXT".
#include <string>

namespace zelhost::script_text {

// "\n", "\t", "\s" and "\\" stand for a line feed, a tab, a blank and a backslash; "\s" lets a
// value end in a blank, since a line's trailing blanks are dropped.
std::string decode(const std::string& s);
// The other way round for what a line prints (a blank stays a blank); the other control bytes,
// the C1 controls and bytes that are no UTF-8 character are shown as "\x1b", "\xc2\x9b" and
// "\xff", so that what a line prints cannot rewrite the terminal that reads it.
std::string encode(const std::string& s);
// The same for a line's place and what it says: a backslash stays as it is, a line feed is
// shown as "\x0a".
std::string printable(const std::string& s);
// The same for log text, whose line feeds stay line feeds.
std::string printable_log(const std::string& s);
// How many bytes at the end of s begin a UTF-8 character whose other bytes are still missing.
size_t incomplete_utf8_tail(const std::string& s);
// "\x1b" for the byte 0x1b.
std::string hex_escape(unsigned char u);
// "SCENE" at the start of a path stands for the current scene's reference.
std::string expand(const std::string& path);
// Splits "PATH = TEXT" (or "PATH =" for an empty text).
bool split_assignment(const std::string& rest, std::string& path, std::string& text);
// The first word of s and the rest behind its blank.
void split_word(const std::string& s, std::string& first, std::string& tail);

}  // namespace zelhost::script_text
