#pragma once
// UTF-8 <-> UTF-16 for the library's Windows calls, and the system code page of the ANSI
// registry functions.
#include <string>

namespace qvell {
namespace detail {

std::wstring to_wide(const std::string& utf8);
std::string to_utf8(const std::wstring& wide);
std::wstring ansi_to_wide(const std::string& ansi);

}  // namespace detail
}  // namespace qvell
