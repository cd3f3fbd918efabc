// POSIX: locale_t objects of the C library, strftime_l and the TZ variable.
#include "plugins/systemtime/time_platform.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace system_time::platform {

namespace {

constexpr char zone_variable[] = "TZ";
constexpr char utf8_codeset[] = "UTF-8";

locale_t of(locale_handle locale) { return reinterpret_cast<locale_t>(locale); }

}  // namespace

locale_handle create_locale(const char* name) {
  // The character type comes along, so that the names' encoding is known.
  return reinterpret_cast<locale_handle>(newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name, nullptr));
}

void free_locale(locale_handle locale) {
  if (locale) freelocale(of(locale));
}

std::size_t format(char* buffer, std::size_t size, const char* conversions, const std::tm& time,
                   locale_handle locale) {
  return locale ? strftime_l(buffer, size, conversions, &time, of(locale))
                : std::strftime(buffer, size, conversions, &time);
}

bool speaks_utf8(locale_handle locale) {
  const char* codeset = locale ? nl_langinfo_l(CODESET, of(locale)) : nl_langinfo(CODESET);
  return codeset && std::strcmp(codeset, utf8_codeset) == 0;
}

void set_zone(const char* zone) {
  if (zone)
    setenv(zone_variable, zone, 1);
  else
    unsetenv(zone_variable);
  tzset();
}

void reread_zone() { tzset(); }

bool local_time(std::time_t t, std::tm& result) { return localtime_r(&t, &result) != nullptr; }

}  // namespace system_time::platform
