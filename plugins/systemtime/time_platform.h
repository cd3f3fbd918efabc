#pragma once
// What the system time plug-in needs of the C runtime that POSIX and Windows offer in different
// forms: locales of their own for the time names, strftime in such a locale, the time zone
// variable and the local time. CMake picks the backend (time_platform_posix.cpp or
// time_platform_win32.cpp).
#include <cstddef>
#include <ctime>

namespace system_time {

// A locale with its time names; null stands for the process's locale.
struct locale_data;
using locale_handle = locale_data*;

namespace platform {

// The named locale ("" the user's default), or null when the runtime does not know the name.
locale_handle create_locale(const char* name);
void free_locale(locale_handle locale);
// strftime into buffer in that locale: the bytes written, 0 when the text is empty or too long.
std::size_t format(char* buffer, std::size_t size, const char* conversions, const std::tm& time,
                   locale_handle locale);
// Whether the locale's names come as UTF-8.
bool speaks_utf8(locale_handle locale);
// Puts the TZ text in force (null: none, the system's zone).
void set_zone(const char* zone);
// Reads the zone in force anew, should the process have changed it.
void reread_zone();
bool local_time(std::time_t t, std::tm& result);

}  // namespace platform
}  // namespace system_time
