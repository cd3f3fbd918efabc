#include "wide_text.h"

#include <windows.h>

namespace qvell {
namespace detail {

namespace {
std::wstring widen(UINT code_page, const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(code_page, 0, text.data(), size, &wide[0], length);
  return wide;
}
}  // namespace

std::wstring to_wide(const std::string& utf8) { return widen(CP_UTF8, utf8); }
std::wstring ansi_to_wide(const std::string& ansi) { return widen(CP_ACP, ansi); }

std::string to_utf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr,
                                         nullptr);
  std::string utf8(length, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, &utf8[0], length, nullptr, nullptr);
  return utf8;
}

}  // namespace detail
}  // namespace qvell
