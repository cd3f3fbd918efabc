// Windows: the C runtime has no strftime for a locale of its own, so a locale here is its time
// names as the system's national language support gives them (in Latin-1, the text the plug-in
// hands on), put into the conversions before strftime runs; TZ is the runtime's variable.
#include "plugins/systemtime/time_platform.h"

#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace system_time {

struct locale_data {
  std::string days[7], short_days[7];  // Sunday first, as tm_wday counts
  std::string months[12], short_months[12];
  std::string am, pm;
};

namespace platform {

namespace {

constexpr char zone_variable[] = "TZ";
constexpr UINT latin1 = 28591;

// "de_DE.ISO-8859-1" names the system's locale "de-DE"; "" the user's own.
std::wstring system_name(const char* name) {
  std::wstring out;
  for (const char* p = name; *p && *p != '.' && *p != '@'; ++p)
    out += *p == '_' ? L'-' : static_cast<wchar_t>(static_cast<unsigned char>(*p));
  return out;
}

bool read(const wchar_t* locale, LCTYPE what, std::string& out) {
  wchar_t wide[128];
  int n = GetLocaleInfoEx(locale, what, wide, 128);
  if (n <= 1) return false;
  char narrow[256];
  int m = WideCharToMultiByte(latin1, 0, wide, n - 1, narrow, sizeof narrow, "?", nullptr);
  out.assign(narrow, static_cast<size_t>(m));
  return true;
}

// The name with every "%" doubled, so that strftime shows it as it is.
void append_literal(std::string& out, const std::string& name) {
  for (char c : name) {
    out += c;
    if (c == '%') out += '%';
  }
}

}  // namespace

locale_handle create_locale(const char* name) {
  const std::wstring wanted = system_name(name);
  const wchar_t* locale = wanted.empty() ? LOCALE_NAME_USER_DEFAULT : wanted.c_str();
  if (!wanted.empty() && !IsValidLocaleName(locale)) return nullptr;
  auto* made = new locale_data;
  bool ok = true;
  for (int i = 0; i < 7; ++i) {  // the system counts from Monday
    const int day = (i + 1) % 7;
    ok = read(locale, LOCALE_SDAYNAME1 + i, made->days[day]) && ok;
    ok = read(locale, LOCALE_SABBREVDAYNAME1 + i, made->short_days[day]) && ok;
  }
  for (int i = 0; i < 12; ++i) {
    ok = read(locale, LOCALE_SMONTHNAME1 + i, made->months[i]) && ok;
    ok = read(locale, LOCALE_SABBREVMONTHNAME1 + i, made->short_months[i]) && ok;
  }
  read(locale, LOCALE_S1159, made->am);
  read(locale, LOCALE_S2359, made->pm);
  if (!ok) {
    delete made;
    return nullptr;
  }
  return made;
}

void free_locale(locale_handle locale) { delete locale; }

std::size_t format(char* buffer, std::size_t size, const char* conversions, const std::tm& time,
                   locale_handle locale) {
  std::string local;
  for (const char* p = conversions; *p; ++p) {
    if (*p != '%' || !p[1] || !locale) {
      local += *p;
      continue;
    }
    const int day = time.tm_wday % 7, month = time.tm_mon % 12;
    switch (*++p) {
      case 'a': append_literal(local, locale->short_days[day]); break;
      case 'A': append_literal(local, locale->days[day]); break;
      case 'b': append_literal(local, locale->short_months[month]); break;
      case 'B': append_literal(local, locale->months[month]); break;
      case 'p': append_literal(local, time.tm_hour < 12 ? locale->am : locale->pm); break;
      default:
        local += '%';
        local += *p;
    }
  }
  return std::strftime(buffer, size, local.c_str(), &time);
}

bool speaks_utf8(locale_handle) { return false; }

void set_zone(const char* zone) {
  _putenv_s(zone_variable, zone ? zone : "");
  _tzset();
}

void reread_zone() { _tzset(); }

bool local_time(std::time_t t, std::tm& result) { return localtime_s(&result, &t) == 0; }

}  // namespace platform
}  // namespace system_time
