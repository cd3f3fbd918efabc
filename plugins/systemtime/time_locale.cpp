#include "plugins/systemtime/time_locale.h"

namespace system_time {

time_locale::~time_locale() {
  if (locale_) freelocale(locale_);
}

bool time_locale::select(const char* name) {
  // The character type comes along, so that the names' encoding is known.
  locale_t made = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name, nullptr);
  if (!made) return false;
  if (locale_) freelocale(locale_);
  locale_ = made;
  return true;
}

}  // namespace system_time
