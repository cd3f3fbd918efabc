#pragma once
// UTF-8 <-> UTF-16 for the library's Windows calls, and the system code page of the ANSI
// registry functions.
#include <istream>
#include <string>

namespace qvell {
namespace detail {

std::wstring to_wide(const std::string& utf8);
std::string to_utf8(const std::wstring& wide);
std::wstring ansi_to_wide(const std::string& ansi);

// Text files are opened in binary mode, where a 0x1A byte does not end the file as in text
// mode; what text mode would do to line ends is done here.
// getline without the carriage return of a CR LF line end.
std::istream& text_line(std::istream& in, std::string& line);
// CR LF pairs become LF.
std::string lf_line_ends(const std::string& text);

}  // namespace detail
}  // namespace qvell
