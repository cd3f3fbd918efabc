/*
 * Owns one runtime locale handle and frees it on destruction; select replaces it only once the new
 * one was made.
 */
#include "plugins/systemtime/time_locale.h"

namespace system_time {

time_locale::~time_locale() {
  platform::free_locale(locale_);
}

bool time_locale::select(const char* name) {
  locale_handle made = platform::create_locale(name);
  if (!made) return false;
  platform::free_locale(locale_);
  locale_ = made;
  return true;
}

}  // namespace system_time
