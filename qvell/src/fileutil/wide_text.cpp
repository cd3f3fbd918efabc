/*
 * Converts text between UTF-8 and UTF-16 with the bundled utf8 routines, and from the system ANSI
 * code page with MultiByteToWideChar. Each conversion sizes the output in a first pass and fills
 * it in a second. The file also gives the line-end handling that binary-mode reads need.
 */
#include "wide_text.h"

#include "sdk/utf8.h"

#include <windows.h>

namespace qvell {
namespace detail {

// wchar_t is a UTF-16 unit on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wide characters");

std::wstring to_wide(const std::string& utf8) {
  const char* begin = utf8.data();
  const char* end = begin + utf8.size();
  std::u16string wide(utf8::count_utf16_units(begin, end), u'\0');
  char16_t* out = &wide[0];
  utf8::decode_to_utf16(begin, end, out);
  // The output is cut back to where the decoder stopped.
  wide.resize(out - wide.data());
  return std::wstring(wide.begin(), wide.end());
}

std::string to_utf8(const std::wstring& wide) {
  const char16_t* begin = reinterpret_cast<const char16_t*>(wide.data());
  const char16_t* end = begin + wide.size();
  std::string text(utf8::encoded_size_of_utf16(begin, end), '\0');
  char* out = &text[0];
  utf8::encode_from_utf16(begin, end, out);
  text.resize(out - text.data());
  return text;
}

std::wstring ansi_to_wide(const std::string& ansi) {
  if (ansi.empty()) return std::wstring();
  const int size = static_cast<int>(ansi.size());
  // A null output buffer makes the call return only the needed length.
  const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, &wide[0], length);
  return wide;
}

std::istream& text_line(std::istream& in, std::string& line) {
  if (std::getline(in, line) && !line.empty() && line.back() == '\r') line.pop_back();
  return in;
}

std::string lf_line_ends(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') result += text[i];
  return result;
}

}  // namespace detail
}  // namespace qvell
