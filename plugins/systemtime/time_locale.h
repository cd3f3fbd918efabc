#pragma once
// The locale one instance shows its month and day names in. Each instance keeps its own, so
// instances in different languages do not change each other's names, and the process's locale
// is never touched.
#include "plugins/systemtime/time_platform.h"

namespace system_time {

class time_locale {
 public:
  time_locale() = default;
  ~time_locale();
  time_locale(const time_locale&) = delete;
  time_locale& operator=(const time_locale&) = delete;

  // Takes the named locale ("" the user's default from the environment); false, and the
  // earlier choice kept, when the runtime does not know the name.
  bool select(const char* name);
  // Null until a locale was selected: the process's locale then.
  locale_handle get() const { return locale_; }

 private:
  locale_handle locale_ = nullptr;
};

}  // namespace system_time
