#pragma once
// UTF-8 <-> UTF-16 for the library's Windows calls. Invalid input is replaced, not refused:
// paths and names only ever come from the system or from the library's own callers.
#include <string>

namespace qvell {
namespace detail {

std::wstring to_wide(const std::string& utf8);
std::string to_utf8(const std::wstring& wide);

}  // namespace detail
}  // namespace qvell

namespace qvell {
namespace detail {

// Text in the system code page, as the ANSI registry functions give it.
std::wstring ansi_to_wide(const std::string& ansi);

}  // namespace detail
}  // namespace qvell
